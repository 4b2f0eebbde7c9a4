/*
 * Steps a sprite through pictures by adding up frame time and changing the sprite name when the
 * current picture's time is over. In the pattern player, Start picks the first pattern, Update
 * advances the frame, and the end of a pattern leads to a loop, the next pattern or End. The
 * simple player walks a list of entries with their own times and restarts it whenever it is
 * enabled again after Start.
 */
#include "foundation/WidgetSpriteAnimation.h"

#include "engine/Engine.h"

namespace Zorvan {

void WidgetSpriteAnimation::Pattern::FinishSendMessage() const {
  if (engine::GameObject* o = finishSceneNode.Get()) o->SendMessage(finishSendMessage);
}

int WidgetSpriteAnimation::ChangeAnimation(const std::string& patternName) {
  for (size_t i = 0; i < patternList.size(); ++i) {
    if (patternList[i] && patternList[i]->patternName == patternName) {
      ChangeAnimation(static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  // An unknown name changes nothing and returns 0, which is also the result for a match on the
  // first entry.
  return 0;
}

void WidgetSpriteAnimation::ChangeAnimation(int index) {
  // A bad index or an empty slot leaves the current pattern running, so current_ points only at
  // filled entries when it is set.
  if (index < 0 || index >= static_cast<int>(patternList.size()) || !patternList[index]) return;
  animationCount = 0;
  animationSpeed = 0;
  current_ = index;
  Show();
}

void WidgetSpriteAnimation::Play() {
  stop = false;
  pause = false;
  play = true;
}

void WidgetSpriteAnimation::Stop() {
  // The counters go back to zero but the picture is not redrawn, so the sprite keeps its last
  // frame until Show runs again.
  animationCount = 0;
  animationSpeed = 0;
  stop = true;
}

void WidgetSpriteAnimation::SetRandomAnimationSpeed() {
  // The member animationSpeed is the time already spent on the frame, while the pattern's is the
  // time per frame; a random start shortens the current wait.
  if (const Pattern* p = currentPattern())
    animationSpeed = engine().random().Range(0.0f, p->animationSpeed);
}

void WidgetSpriteAnimation::Show() {
  const Pattern* p = currentPattern();
  engine::UISprite* s = sprite.Get();
  // The count starts at 0 and picture names at 1, so count 2 shows the name ending in 3.
  if (p && s) s->spriteName = p->spriteName + std::to_string(animationCount + 1);
}

void WidgetSpriteAnimation::End() {
  // The series is over: the last frame stays shown and the end is told once.
  play = false;
  // The count has just run one past the end; with 4 frames it goes from 4 back to 3, and the Show
  // that follows in Update draws picture 4.
  animationCount = currentPattern()->animationCount - 1;
  if (finish) finish();
  if (engine::GameObject* o = finishSceneNode.Get(); o && !finishSendMessage.empty())
    o->SendMessage(finishSendMessage);
}

void WidgetSpriteAnimation::Start() {
  if (!sprite) sprite = gameObject().GetComponent<engine::UISprite>();
  orderCount = ChangeAnimation(initAnimation);
}

void WidgetSpriteAnimation::Update() {
  const Pattern* p = currentPattern();
  if (!play || pause || stop || !p) return;
  animationSpeed += engine().time().deltaTime();
  if (animationSpeed < p->animationSpeed) return;
  ++animationCount;
  // Extra time is dropped: a 0.25 s step with 0.1 s frames moves on by one picture, not two.
  animationSpeed = 0;
  if (animationCount >= p->animationCount) {
    // The pattern's own loop is tested first, so a looping pattern never hands over to the next
    // one in order.
    if (p->roop) {
      animationCount = 0;
    } else if (order && orderCount + 1 < static_cast<int>(patternList.size())) {
      ++orderCount;
      p->FinishSendMessage();
      ChangeAnimation(orderCount);
    } else if (order && roop) {
      orderCount = 0;
      ChangeAnimation(0);
    } else {
      End();
    }
  }
  Show();
}

void WidgetSpriteAnimation::BindMethods(engine::MethodTable& t) {
  t.Bind("Play", &WidgetSpriteAnimation::Play);
  t.Bind("Pause", &WidgetSpriteAnimation::Pause);
  t.Bind("Stop", &WidgetSpriteAnimation::Stop);
  t.Bind("SetRandomAnimationSpeed", &WidgetSpriteAnimation::SetRandomAnimationSpeed);
}

void WidgetSpriteSimpleAnimation::Begin() {
  for (size_t i = 0; i < statusList.size(); ++i) {
    if (statusList[i]) {
      currentIndex = static_cast<int>(i);
      ShowCurrent();
      return;
    }
  }
}

void WidgetSpriteSimpleAnimation::ShowCurrent() {
  auto& st = statusList[currentIndex];
  st->Init();
  engine::UISprite* s = sprite.Get();
  if (!s) return;
  s->spriteName = st->spriteName;
  if (makePixelPerfect) s->MakePixelPerfect();
}

void WidgetSpriteSimpleAnimation::Start() {
  if (!sprite) sprite = gameObject().GetComponent<engine::UISprite>();
  started_ = true;
  Begin();
}

void WidgetSpriteSimpleAnimation::OnEnable() {
  // Enabling before Start is ignored because the sprite may not have been looked up yet; Start
  // calls Begin itself.
  if (started_) Begin();
}

void WidgetSpriteSimpleAnimation::Update() {
  int n = static_cast<int>(statusList.size());
  if (!play || !sprite || n == 0 || currentIndex < 0 || currentIndex >= n ||
      !statusList[currentIndex])
    return;
  auto& shown = *statusList[currentIndex];
  if (!shown.TimeLimit(engine().time().deltaTime())) return;
  int next = currentIndex + 1;
  if (next >= n) {
    // Time keeps adding up on the last entry, but nothing changes.
    if (!roop) return;  // the last picture stays
    next = 0;
  }
  while (next < n && !statusList[next]) ++next;
  currentIndex = next;
  if (next < n) ShowCurrent();
}

}  // namespace Zorvan
