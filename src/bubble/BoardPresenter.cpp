/*
 * Turns the board's events into timed pop and fall animations, with one display copy per grid
 * cell. Present first advances the copies already running, then lets the step's events start new
 * ones, and last updates the slide clock and the launcher. Particle requests, including those of
 * landing falls, gather in a list that lasts until the next Present. Nothing here writes to the
 * board logic.
 */
#include "bubble/BoardPresenter.h"

#include <cmath>

namespace bubble {

namespace {

// Both halves meet at t 0.5, where each gives 0.5.
float InOutCubic(float t) {
  return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

// The comma operator shifts t first and then yields the value after it. The last arc ends on 1: at
// t 1 it gives about 0.0156 + 0.9844.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// A copy that is reused drops whatever it was still playing.
void Reset(DisplayCopy& c) {
  c = DisplayCopy{};
}

}  // namespace

bool BoardPresenter::Moving() const {
  if (archery_.animeFlag || archery_.stockAnimeFlag || swapElapsed_ < metrics::kSwapTime)
    return true;
  for (const DisplayCopy& copy : fallBubbles_) {
    if (copy.shown) return true;
  }
  return false;
}

BoardPresenter::BoardPresenter(uint64_t seed) : random(seed) {}

void BoardPresenter::StartPop(DisplayCopy& c, const BoardEvent& e) {
  Reset(c);
  c.shown = true;
  c.kind = e.kind;
  c.position = e.position;
  c.soundFlag = e.sound;
  c.duration = metrics::kReleaseTime;
  c.toRotation = static_cast<float>(random.Range(-180, 180));
}

void BoardPresenter::StartFall(DisplayCopy& c, const BoardEvent& e) {
  Reset(c);
  c.shown = true;
  c.status = Status::Fall;
  c.kind = e.kind;
  c.overlayShown = e.diamond;
  c.position = e.position;
  c.soundFlag = e.sound;
  // The offset is relative to the cell, and the time follows from the distance: from y 145 the
  // picture moves -450 units, which takes 3 seconds at speed 150.
  c.toY = metrics::kFallFloorY - e.position.y;
  c.duration = std::fabs(c.toY) / metrics::kFallSpeed;
}

void BoardPresenter::Advance(DisplayCopy& c, int index, float dt) {
  if (!c.shown) return;
  c.elapsed += dt;
  // A zero duration counts as finished, which avoids a division by zero.
  float t = c.duration > 0 ? std::fmin(c.elapsed / c.duration, 1.0f) : 1.0f;
  if (c.status == Status::Fall) {
    c.spriteOffset.y = c.fromY + (c.toY - c.fromY) * OutBounce(t);
    if (t >= 1) {
      // The landing effect needs the picture's final place and kind, so it is built before Reset
      // wipes the copy.
      BoardEvent landed{EventType::Particle,
                        index % metrics::kColumns,
                        index / metrics::kColumns,
                        c.kind,
                        false,
                        c.position + c.spriteOffset,
                        true};
      particles_.push_back(landed);
      Reset(c);
    }
    return;
  }
  c.scale = 1.0f - 0.5f * InOutCubic(t);
  // The spin runs on a shorter clock than the shrink: it is complete after 0.1 of the pop's 0.2
  // seconds.
  float rt = std::fmin(c.elapsed / (metrics::kReleaseTime - 0.1f), 1.0f);
  c.rotation = c.toRotation * InOutCubic(rt);
  if (t >= 1) Reset(c);
}

void BoardPresenter::Present(const BoardLogic& logic, const BoardEvents& events, float dt,
                             double timeSinceStart) {
  time_ = timeSinceStart;
  // Must come before the Advance calls, since a fall that lands there adds its particle to this
  // list.
  particles_.clear();
  for (auto& copy : fallBubbles_) Advance(copy, static_cast<int>(&copy - fallBubbles_.data()), dt);
  for (const BoardEvent& e : events) {
    switch (e.type) {
      case EventType::Pop:
        // A copy still playing for this cell is overwritten, so the newest event wins.
        StartPop(fallBubbles_[CellIndex(e.x, e.y)], e);
        particles_.push_back(e);
        break;
      case EventType::Fall:
        StartFall(fallBubbles_[CellIndex(e.x, e.y)], e);
        break;
      case EventType::Particle:
      case EventType::StarParticle:
        particles_.push_back(e);
        break;
      case EventType::Fired:
        archery_.StartAnimation();
        archery_.StartstockAnimation();
        break;
      case EventType::Swapped:
        swapElapsed_ = 0;
        archery_.StartstockAnimation();
        break;
      case EventType::Supplemented:
        swapElapsed_ = 0;
        break;
      case EventType::Reloaded:
        // Setting the clock to its full length ends a running slide at once.
        swapElapsed_ = metrics::kSwapTime;
        break;
    }
  }
  if (swapElapsed_ < metrics::kSwapTime) swapElapsed_ += dt;
  archery_.Update(logic.angleArchery, dt);
}

float BoardPresenter::RayDotScale(int i) const {
  // Even dots follow the sine and odd dots the cosine, so neighbours pulse out of step; the scale
  // stays between 0.25 and 0.40.
  float f = i % 2 == 0 ? std::sin(static_cast<float>(time_)) : std::cos(static_cast<float>(time_));
  return std::fabs(f) * metrics::kRayBubbleScaleMaxMin + metrics::kRayBubbleScaleMin;
}

}  // namespace bubble
