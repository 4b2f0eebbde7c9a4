#include "scenes/StageMapScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "stage/BackgroundLoader.h"
#include "stage/Dog.h"
#include "stage/MapCameraCulling.h"
#include "stage/MapCameraGuard.h"
#include "stage/StageIcon.h"
#include "stage/StageIconManager.h"
#include "stage/StageMapManager.h"
#include "stage/TouchMove.h"
#include "stage/TouchParticle.h"

namespace scenes {
namespace {

constexpr const char* kLayer = "Map";
constexpr int kIconsPerPage = 200;
constexpr int kPerRow = 5;
constexpr float kColumnGap = 100;
constexpr float kRowGap = 100;

engine::GameObject* Node(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         engine::Vector3 at = {}) {
  engine::GameObject* o = e.CreateObject(name, parent);
  o->layer = kLayer;
  o->transform().localPosition = at;
  return o;
}

engine::UISprite* Sprite(engine::Engine& e, engine::Transform* parent, const std::string& name,
                         const std::string& spriteName, engine::Vector3 at, int w, int h,
                         int depth) {
  auto* s = Node(e, parent, name, at)->AddComponent<engine::UISprite>();
  s->spriteName = spriteName;
  s->SetDimensions(w, h);
  s->depth = depth;
  return s;
}

// One icon: the frame picture, four digits, the lock and three stars; the page numbers it.
StageIcon* MakeIcon(engine::Engine& e, engine::Transform* parent, const std::string& name,
                    engine::Vector3 at) {
  engine::GameObject* o = Node(e, parent, name, at);
  auto* icon = o->AddComponent<StageIcon>();
  engine::Transform* t = &Node(e, &o->transform(), "Body")->transform();
  icon->sprite = Sprite(e, t, "Sprite", "frame_6_1", {}, 76, 76, 10);
  icon->num1 = Sprite(e, t, "Num1", "num_1", {24, 0, 0}, 22, 32, 12);
  icon->num2 = Sprite(e, t, "Num2", "num_0", {0, 0, 0}, 22, 32, 12);
  icon->num3 = Sprite(e, t, "Num3", "num_0", {-24, 0, 0}, 22, 32, 12);
  icon->num4 = Sprite(e, t, "Num4", "num_0", {-36, 0, 0}, 22, 32, 12);
  icon->lockIcon = Sprite(e, t, "Lock", "map_lock", {0, 0, 0}, 40, 46, 13);
  for (int k = 0; k < 3; ++k) {
    auto* star = Sprite(e, t, "Star" + std::to_string(k + 1), "star_2",
                        {-24.0f + 24 * k, -40.0f + (k == 1 ? -5 : 0), 0}, 24, 24, 14);
    (k == 0 ? icon->star1 : k == 1 ? icon->star2 : icon->star3) = star;
  }
  return icon;
}

// A road piece from one icon to the next, so the page reads as a path.
engine::GameObject* Road(engine::Engine& e, engine::Transform* parent, engine::Vector3 a,
                         engine::Vector3 b) {
  engine::Vector3 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  auto* s = Sprite(e, parent, "Road", "map_road", (a + b) * 0.5f, static_cast<int>(len), 26, 2);
  s->transform().localEulerAngles.z = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
  return &s->gameObject();
}

engine::ParticleEmitter* Emitter(engine::Engine& e, engine::Transform* parent,
                                 const std::string& name, int burst, float lifetime) {
  auto* p = Node(e, parent, name)->AddComponent<engine::ParticleEmitter>();
  p->material = "sparkle";
  p->burstCount = burst;
  p->lifetime = lifetime;
  p->duration = 0.1f;
  p->speed = 160;
  p->speedJitter = 80;
  p->size = 10;
  p->color = {1, 0.9f, 0.4f, 1};
  return p;
}

// What both kinds of page share: the manager (inactive until every reference is set), the
// background with its four tiles and the icon list.
struct Page {
  StageMapManager* manager;
  StageIconManager* icons;
  engine::GameObject* root;
};

Page BuildPageBase(engine::Engine& e, float height) {
  engine::GameObject* root = Node(e, nullptr, "StageMap");
  engine::GameObject* managerObject = Node(e, &root->transform(), "StageMapManager");
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<StageMapManager>();
  manager->sizeExtra = 4;
  engine::GameObject* bg = Node(e, &root->transform(), "Background Scale");
  bg->transform().localScale = {kMapWidth, height, 1};
  manager->backgroundScale = bg;
  for (int k = 1; k <= 4; ++k) {
    float x = (k % 2 == 1 ? 1 : -1) * kMapWidth / 4;
    float y = (k <= 2 ? -1 : 1) * height / 4;
    engine::GameObject* tile =
        Node(e, &root->transform(), "Background " + std::to_string(k), {x, y, 0});
    tile->transform().localScale = {kMapWidth / 2, height / 2, 1};
    auto* sprite = tile->AddComponent<engine::UISprite>();
    sprite->SetDimensions(1, 1);
    sprite->depth = -10;
    manager->backgroundLoaderList.push_back(tile->AddComponent<BackgroundLoader>());
  }
  auto* icons = Node(e, &root->transform(), "Stage Icons")->AddComponent<StageIconManager>();
  manager->stageIconManager = icons;
  manager->stageParticle = Emitter(e, &root->transform(), "Stage Particle", 24, 0.8f);
  return {manager, icons, root};
}

}  // namespace

engine::Vector3 MapIconPosition(int index) {
  int row = index / kPerRow;
  int column = index % kPerRow;
  if (row % 2 == 1) column = kPerRow - 1 - column;
  // A gentle wave keeps the rows from looking like a table.
  float wave = 18 * std::sin(static_cast<float>(row) * 0.9f);
  return {(column - (kPerRow - 1) / 2.0f) * kColumnGap + wave,
          -kMapHeight / 2 + 180 + row * kRowGap + (column % 2) * 14, 0};
}

void BuildStageMap(engine::Engine& e) {
  Page page = BuildPageBase(e, kMapHeight);
  StageMapManager* manager = page.manager;
  engine::Transform* root = &page.root->transform();

  engine::GameObject* camObject = Node(e, root, "Map Camera");
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->depth = -1;
  // The background tiles cover the whole view: no clear needed under them.
  camera->clearColor = false;
  camera->backgroundColor = {0.55f, 0.8f, 0.5f, 1};
  camera->cullingMask = {kLayer};
  camera->orthographicSize = TouchMove::DisplaySizeY / 2;
  camObject->AddComponent<MapCameraGuard>();
  auto* move = camObject->AddComponent<TouchMove>();
  move->camera = camera;
  move->background = manager->backgroundScale;
  manager->touchMove = move;

  engine::Transform* iconRoot = &page.icons->transform();
  auto* culling = camObject->AddComponent<MapCameraCulling>();
  culling->camera = camera;
  engine::Vector3 previous;
  for (int i = 0; i < kIconsPerPage; ++i) {
    engine::Vector3 at = MapIconPosition(i);
    if (i > 0) culling->items.emplace_back(Road(e, iconRoot, previous, at));
    previous = at;
    StageIcon* icon = MakeIcon(e, iconRoot, std::to_string(i + 1), at);
    culling->items.emplace_back(&icon->transform().Find("Body")->gameObject());
    page.icons->stageIconList.push_back(icon);
  }

  engine::GameObject* cat = Node(e, root, "Map Cat", {0, 0, 0});
  Sprite(e, &cat->transform(), "Cat Sprite", "cat1_1", {}, 60, 60, 30);
  manager->catIcon = cat;
  auto* finger = Sprite(e, root, "Finger", "finger",
                        MapIconPosition(0) + engine::Vector3{40, 50, 0}, 48, 48, 31);
  finger->gameObject().SetActive(false);
  manager->finger = finger;

  // The mascot walks to the selected stage.
  engine::GameObject* dogObject = Node(e, root, "Dog");
  engine::GameObject* layer = Node(e, &dogObject->transform(), "Animation Layer");
  auto* dog = dogObject->AddComponent<Dog>();
  dog->animationLayer = layer;
  dog->sprite = Sprite(e, &layer->transform(), "Dog Sprite", "dog_1", {0, 20, 0}, 56, 56, 32);
  dog->stageIconCamera = camera;

  // The touch effect: a ring and a burst where a finger goes down, a trail while it is held.
  engine::GameObject* effect = Node(e, root, "Touch Particle");
  auto* touch = effect->AddComponent<TouchParticle>();
  engine::GameObject* shown = Node(e, &effect->transform(), "Active False");
  engine::GameObject* at = Node(e, &shown->transform(), "Move");
  touch->activeFalse = shown;
  touch->move = at;
  touch->sprite = Sprite(e, &at->transform(), "Ring", "touch_ring", {}, 90, 90, 40);
  touch->particle = Emitter(e, &at->transform(), "Burst", 12, 0.5f);
  touch->particleBase = Emitter(e, &shown->transform(), "Particle_0", 2, 0.6f);
  touch->touchCamera = camera;
  shown->SetActive(false);

  manager->gameObject().SetActive(true);
}

void BuildStageMapOld(engine::Engine& e) {
  Page page = BuildPageBase(e, kMapHeight);
  StageMapManager* manager = page.manager;
  auto* camera = Node(e, &page.root->transform(), "Map Camera")->AddComponent<engine::Camera>();
  camera->depth = -1;
  camera->clearColor = true;
  camera->backgroundColor = {0.6f, 0.75f, 0.95f, 1};
  camera->cullingMask = {kLayer};
  camera->gameObject().AddComponent<MapCameraGuard>();
  engine::GameObject* panel = Node(e, &page.root->transform(), "Draggable Panel");
  auto* clip = panel->AddComponent<engine::UIPanel>();
  clip->clipping = true;
  clip->clipSize = {540, 960};
  manager->oldDraggablePanel = panel;
  manager->oldDragUpper = Node(e, &panel->transform(), "Upper");
  page.icons->transform().SetParent(&panel->transform());
  for (int i = 0; i < 5; ++i) {
    engine::Vector3 at{-160.0f + 80 * i, -300.0f + 100 * i, 0};
    page.icons->stageIconList.push_back(
        MakeIcon(e, &page.icons->transform(), std::to_string(i + 1), at));
  }
  engine::Transform* iconParent = &page.icons->transform();
  manager->copyIcon = [&e, iconParent](StageIcon& t) {
    StageIcon* c = MakeIcon(e, iconParent, t.gameObject().name, t.transform().localPosition);
    c->transform().localScale = t.transform().localScale;
    return c;
  };
  manager->gameObject().SetActive(true);
}

}  // namespace scenes
