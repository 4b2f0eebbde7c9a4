/*
 * Plays a board without any scene. PlayBoard steps the logic at 60 frames a second and, whenever
 * it is idle, asks SimPlayer for a direction and fires it by touch. The player traces a fan of
 * angles, drops those whose OutcomeKey was already seen, and tries the others on copies of the
 * board. SimHooks carries the board's callbacks to the rules, whose result ends the loop.
 */
#include "SimPlayer.h"

#include <cmath>
#include <vector>

namespace sim {

using bubble::BoardLogic;
using bubble::HitType;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kFrameTime = 1.0f / 60.0f;

struct OutcomeKey {
  HitType type;
  int a, b, c;
  bool operator==(const OutcomeKey&) const = default;
};

// Shots with equal keys are taken to land alike. A bubble hit is told apart by cell, side and
// height of contact; other ends by strips 4 units wide. The floor matters: x = -1 falls in strip
// -1, where truncation would merge it with x = 1.
OutcomeKey KeyOf(const bubble::ShotPath& path) {
  const auto& e = path.end;
  if (e.type == HitType::Bubble) {
    Vector2 b = bubble::metrics::CellPosition(e.cellX, e.cellY);
    bool right = e.contact.x > b.x;
    bool same = e.contact.y > b.y - 0.25f * bubble::metrics::kPitchY;
    return {e.type, bubble::CellIndex(e.cellX, e.cellY), right, same};
  }
  return {e.type, static_cast<int>(std::floor(e.centre.x / 4.0f)), 0, 0};
}

int LowestRow(const BoardLogic& board) {
  for (int y = bubble::metrics::kRows - 1; y >= 0; --y) {
    for (int x = 0; x < bubble::metrics::kColumns; ++x) {
      if (board.cell(x, y).shown) return y;
    }
  }
  return -1;
}

class SimHooks : public bubble::BoardHooks {
 public:
  SimHooks(bubble::PlayRules& rules, BoardLogic& board) : rules_(rules), board_(board) {}
  void ShootSuccess() override { rules_.RestTouchDecrement(); }
  void DiamondEnd() override {
    // PlayBoard's loop watches the rules' result, which these checks have to settle; the flag is
    // for the board.
    if (rules_.CheckClear(board_.diamondNum)) board_.stopFlag = true;
    if (rules_.CheckGameOver(board_.ballUnderMaxFlag)) board_.stopFlag = true;
  }

 private:
  bubble::PlayRules& rules_;
  BoardLogic& board_;
};

}  // namespace

double SimPlayer::Evaluate(const BoardLogic& before, BoardLogic& probe) const {
  // Steps of a whole second settle a copy quickly; after 16 it is judged as it stands.
  for (int i = 0; i < 16 && !probe.Idle(); ++i) probe.Step(1.0f);
  // Two targets gone and 300 points gained give 2300; a lowest row of 8 takes off 24, leaving
  // 2276. The 1e7 penalty outweighs any such gain.
  double v = (before.diamondNum - probe.diamondNum) * 1000.0 + (probe.score() - before.score());
  if (probe.ballUnderMaxFlag) v -= 1e7;
  v -= 3.0 * LowestRow(probe);
  return v;
}

// Builds towards groups of the loaded colour and towards the targets.
double SimPlayer::Shape(const BoardLogic& board, Vector2 end) const {
  double v = 0, nearestTarget = 1e9;
  for (int y = 0; y < bubble::metrics::kRows; ++y) {
    for (int x = 0; x < bubble::metrics::kColumns; ++x) {
      const auto& c = board.cell(x, y);
      if (!c.shown) continue;
      double d = (bubble::metrics::CellPosition(x, y) - end).Length();
      if (d < bubble::metrics::kPitchX * 1.2 && c.bubbleColor == board.nextBubble.bubbleColor) {
        v += 20;
      }
      if (c.diamondFlag && d < nearestTarget) nearestTarget = d;
    }
  }
  // Two matching neighbours and a target 50 units away give 40 - 10 = 30. Without a target the
  // distance stays at 1e9 and costs nothing.
  if (nearestTarget < 1e9) v -= 0.2 * nearestTarget;
  return v;
}

Vector2 SimPlayer::ChooseDirection(const BoardLogic& board) {
  const float lo = bubble::metrics::kUnforgiveAngle * kPi;
  const float hi = (1.0f - bubble::metrics::kUnforgiveAngle) * kPi;
  std::vector<OutcomeKey> seen;
  seen.reserve(kCandidates);
  bubble::ShotPath path;
  Vector2 best{0, 1};
  // Far below the 1e7 penalty, so a direction is chosen even when every shot loses.
  double bestValue = -1e18;
  for (int i = 0; i < kCandidates; ++i) {
    float a = lo + (hi - lo) * (i + 0.5f) / kCandidates;
    Vector2 dir{std::cos(a), std::sin(a)};
    bubble::TracePath(board.bubbles, bubble::metrics::kNextBubblePos, dir, path);
    OutcomeKey key = KeyOf(path);
    bool known = false;
    for (const auto& k : seen) known = known || k == key;
    if (known) continue;
    seen.push_back(key);
    BoardLogic probe = board.Probe();
    probe.FireDirection(dir);
    // One random value is drawn per distinct outcome, so a change to KeyOf shifts the later
    // choices of the same seed.
    double v = Evaluate(board, probe) + Shape(board, path.end.centre) + random_.Value() * 0.5;
    if (v > bestValue) bestValue = v, best = dir;
  }
  return best;
}

SimResult PlayBoard(const bubble::BoardSetup& setup, uint64_t seed, int maxShots) {
  SimResult out;
  bubble::PlayRules rules;
  rules.Start(setup.moves);
  BoardLogic board;
  bubble::MemoryWallet wallet;
  SimHooks hooks(rules, board);
  board.SetHooks(&hooks);
  board.SetWallet(&wallet);
  bubble::BoardSetup s = setup;
  s.seed = seed;
  board.CreateBubbles(s);
  SimPlayer player(seed);
  auto step = [&]() {
    board.Step(kFrameTime);
    // Nothing here reads the events, so they are dropped each step instead of piling up.
    board.events().clear();
    ++out.frames;
  };
  while (rules.result == bubble::PlayResult::None) {
    if (!board.Idle()) {
      step();
      continue;
    }
    if (out.shots >= maxShots) {
      rules.result = bubble::PlayResult::GameOver;
      break;
    }
    Vector2 dir = player.ChooseDirection(board);
    Vector2 at = bubble::metrics::kNextBubblePos + dir * 200.0f;
    board.SetTouch({true, engine::TouchPhase::Began, at});
    step();
    board.SetTouch({true, engine::TouchPhase::Ended, at});
    step();
    // A release that fired nothing is not a shot.
    if (board.bShoot) ++out.shots;
  }
  out.result = rules.result;
  out.score = board.score();
  return out;
}

}  // namespace sim
