#include "stage/MapNeeds.h"

#include "engine/Engine.h"
#include "engine/Tween.h"

void MapNeeds::MapMusicOnAppManager() {
  if (MainManager* m = MainManager::instance()) m->SetBGM(MainManager::BgmType::BgmMap);
}

bool MapNeeds::CatFeaturesOfAppManager() {
  MainManager* m = MainManager::instance();
  return !m || m->catFlag;
}

// Without the lives display a heart sprite flies over the map and the call comes back at its
// end, so the road into the stage keeps its timing.
void MapNeeds::FlyStandInHeart(engine::GameObject* manager, engine::GameObject* to, bool) {
  if (!manager) return;
  engine::Handle<engine::GameObject> target(manager);
  engine::TweenParams p;
  p.kind = engine::TweenKind::Value;
  p.time = 0.6f;
  p.onCompleteCall = [target] {
    if (engine::GameObject* m = target.Get()) m->SendMessage("PlayStage");
  };
  engine::Tween::Start(to ? to : manager, p);
}

void MapNeeds::WalkCatByTween(engine::GameObject* cat, engine::Vector3 to) {
  if (!cat) return;
  engine::TweenParams walk;
  walk.kind = engine::TweenKind::Move;
  walk.isLocal = true;
  walk.vector = engine::Vector3{to.x, to.y, cat->transform().localPosition.z};
  walk.speed = 400;
  walk.ease = engine::EaseType::linear;
  engine::Tween::Start(cat, walk);
}
