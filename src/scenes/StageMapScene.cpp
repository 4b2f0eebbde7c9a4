/*
 * Builds the two versions of the stage map page from one shared base of manager, background tiles
 * and icon list. The newer page lays out a full winding path of icons and roads under a camera
 * moved by TouchMove, with a cat, a mascot and a touch effect on top. The old page puts five icons
 * in a clipped panel and gives the manager a function that makes more. In both, the manager stays
 * inactive while its references are filled in, and activating it is the last step.
 */
#include "scenes/StageMapScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/CameraStack.h"
#include "engine/Engine.h"
#include "engine/ParticleEmitter.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "house/CatManager.h"
#include "shell/UiBuilder.h"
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

// The UI builders put this layer on the nodes they create and both page cameras draw only this
// layer, so the two uses have to agree.
constexpr const char* kLayer = "Map";
constexpr int kIconsPerPage = 200;
constexpr int kPerRow = 5;
// Five columns, their wave and the icons' width fit inside the narrowest view (540 x 960 shows
// 450 page units across).
constexpr float kColumnGap = 82;
constexpr float kRowGap = 100;

// The digits' pitch in a three-digit number.
constexpr float kHundredsGap = 18;

// One icon: the frame picture, four digits, the lock and three stars; the page numbers it.
StageIcon* MakeIcon(const shell::UiBuilder& ui, engine::Transform* parent, const std::string& name,
                    engine::Vector3 at) {
  engine::GameObject* o = ui.Node(parent, {.name = name, .pos = at});
  auto* icon = o->AddComponent<StageIcon>();
  // The pictures hang under a separate Body node, so the page can give Body to the culling while
  // the object that carries StageIcon stays out of it. The name is looked up again in
  // BuildStageMap and must match there.
  engine::Transform* t = &ui.Node(&o->transform(), {.name = "Body"})->transform();
  // The digits run from right to left: num1 is the ones at x = 18, num2 the tens at 0, num3 the
  // hundreds at -18 and num4 the thousands at -36.
  icon->sprite =
      ui.Sprite(t, {.name = "Sprite", .sprite = "frame_6_1", .size = {76, 76}, .depth = 10});
  // The three-digit layout is the icon's own: the digits close up so the hundreds and the ones
  // stay clear of the round frame's rim.
  icon->num1 = ui.Sprite(t, {.name = "Num1",
                             .sprite = "num_1",
                             .pos = {kHundredsGap, 0, 0},
                             .size = {22, 32},
                             .depth = 12});
  icon->num2 = ui.Sprite(t, {.name = "Num2", .sprite = "num_0", .size = {22, 32}, .depth = 12});
  icon->num3 = ui.Sprite(t, {.name = "Num3",
                             .sprite = "num_0",
                             .pos = {-kHundredsGap, 0, 0},
                             .size = {22, 32},
                             .depth = 12});
  icon->num4 = ui.Sprite(
      t, {.name = "Num4", .sprite = "num_0", .pos = {-36, 0, 0}, .size = {22, 32}, .depth = 12});
  icon->lockIcon =
      ui.Sprite(t, {.name = "Lock", .sprite = "map_lock", .size = {40, 46}, .depth = 13});
  // The slots let one loop fill three separate fields. The stars land at x = -24, 0 and 24, with
  // the middle one 5 units lower, at y = -45 instead of -40.
  engine::Handle<engine::UISprite>* slots[] = {&icon->star1, &icon->star2, &icon->star3};
  for (int k = 0; k < 3; ++k) {
    auto* star = ui.Sprite(t, {.name = "Star" + std::to_string(k + 1),
                               .sprite = "star_2",
                               .pos = {-24.0f + 24 * k, -40.0f + (k == 1 ? -5 : 0), 0},
                               .size = {24, 24},
                               .depth = 14});
    *slots[k] = star;
  }
  return icon;
}

// A road piece from one icon to the next, so the page reads as a path.
engine::GameObject* Road(const shell::UiBuilder& ui, engine::Transform* parent, engine::Vector3 a,
                         engine::Vector3 b) {
  // The piece is centred on the midpoint, stretched to the distance and turned to the slope. From
  // the first icon to the second the step is (82, 14), which gives a length of 83 after truncation
  // and an angle of about 9.7 degrees.
  engine::Vector3 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  auto* s = ui.Sprite(parent, {.name = "Road",
                               .sprite = "map_road",
                               .pos = (a + b) * 0.5f,
                               .size = {static_cast<int>(len), 26},
                               .depth = 2});
  s->transform().localEulerAngles.z = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
  return &s->gameObject();
}

// Shared look of the sparkle effects; callers vary just the burst size and how long a particle
// lives.
engine::ParticleEmitter* Emitter(const shell::UiBuilder& ui, engine::Transform* parent,
                                 const std::string& name, int burst, float lifetime) {
  auto* p = ui.Node(parent, {.name = name})->AddComponent<engine::ParticleEmitter>();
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

Page BuildPageBase(const shell::UiBuilder& ui, float height) {
  engine::GameObject* root = ui.Node(nullptr, {.name = "StageMap"});
  engine::GameObject* managerObject = ui.Node(&root->transform(), {.name = "StageMapManager"});
  // Switched off before the component is added, so the manager cannot start on a half-built page.
  // Both page builders switch it on at their very end, and any new reference has to be assigned
  // before that point.
  managerObject->SetActive(false);
  auto* manager = managerObject->AddComponent<StageMapManager>();
  manager->sizeExtra = 4;
  engine::GameObject* bg = ui.Node(&root->transform(), {.name = "Background Scale"});
  // The scale itself carries the page's size. BuildStageMap also gives this object to TouchMove as
  // its background, so the node must keep these dimensions.
  bg->transform().localScale = {kMapWidth, height, 1};
  manager->backgroundScale = bg;
  // Tiles 1 and 2 form the lower half and 3 and 4 the upper, the odd ones on the right. Each is a
  // 1 x 1 sprite scaled to half the page each way, so together they cover it exactly. The list
  // keeps this order.
  for (int k = 1; k <= 4; ++k) {
    float x = (k % 2 == 1 ? 1 : -1) * kMapWidth / 4;
    float y = (k <= 2 ? -1 : 1) * height / 4;
    engine::GameObject* tile =
        &ui.Sprite(&root->transform(), {.name = "Background " + std::to_string(k),
                                        .pos = {x, y, 0},
                                        .size = {1, 1},
                                        .depth = -10})
             ->gameObject();
    tile->transform().localScale = {kMapWidth / 2, height / 2, 1};
    manager->backgroundLoaderList.push_back(tile->AddComponent<BackgroundLoader>());
  }
  auto* icons =
      ui.Node(&root->transform(), {.name = "Stage Icons"})->AddComponent<StageIconManager>();
  manager->stageIconManager = icons;
  manager->stageParticle = Emitter(ui, &root->transform(), "Stage Particle", 24, 0.8f);
  return {manager, icons, root};
}

}  // namespace

// Turns a zero-based index into a place on the page, filling rows from the bottom up. The last of
// the 200 icons is in row 39, 180 + 39 * 100 = 4080 units above the bottom edge, so raising the
// icon count also needs enough kMapHeight.
engine::Vector3 MapIconPosition(int index) {
  int row = index / kPerRow;
  int column = index % kPerRow;
  // Odd rows run backwards so the path winds: indices 4 and 5 both get column 4, one above the
  // other. Without this, the road between them would cut across the whole page.
  if (row % 2 == 1) column = kPerRow - 1 - column;
  // A gentle wave keeps the rows from looking like a table.
  float wave = 18 * std::sin(static_cast<float>(row) * 0.9f);
  // Columns are centred on x = 0. The farthest icon centre is at most 2 * 82 + 18 = 182 out, and
  // half an icon adds 38, so 220 stays within the 225 units on each side of the narrowest view.
  // Odd columns sit 14 higher.
  return {(column - (kPerRow - 1) / 2.0f) * kColumnGap + wave,
          -kMapHeight / 2 + 180 + row * kRowGap + (column % 2) * 14, 0};
}

void BuildStageMap(engine::Engine& e) {
  const shell::UiBuilder ui{e, {.layer = kLayer}};
  Page page = BuildPageBase(ui, kMapHeight);
  StageMapManager* manager = page.manager;
  engine::Transform* root = &page.root->transform();

  engine::GameObject* camObject = ui.Node(root, {.name = "Map Camera"});
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->depth = engine::CameraDepth::kMapPage;
  // The background tiles cover the whole view: no clear needed under them.
  camera->clearColor = false;
  camera->backgroundColor = {0.55f, 0.8f, 0.5f, 1};
  camera->cullingMask = {kLayer};
  // The orthographic size is half the visible height, hence the division.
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
    // The first icon has no predecessor, so 200 icons get 199 roads. Roads and icon bodies go to
    // the culling as separate items.
    if (i > 0) culling->items.emplace_back(Road(ui, iconRoot, previous, at));
    previous = at;
    StageIcon* icon = MakeIcon(ui, iconRoot, std::to_string(i + 1), at);
    culling->items.emplace_back(&icon->transform().Find("Body")->gameObject());
    // The list follows the path, so position i holds the icon named i + 1.
    page.icons->stageIconList.push_back(icon);
  }

  // One of the house's cats lives on the map: the page places it and walks it to the stages.
  CatManager* mapCat = CatManager::Create(e, root, "Map Cat", 60, 30);
  // With its collider off the cat takes no touches, so it does not block the icons it stands on.
  mapCat->moveIconFlag = true;
  mapCat->boxCollider->setEnabled(false);
  mapCat->gameObject().SetActive(true);
  manager->catIcon = &mapCat->gameObject();
  // Depths set what covers what: roads 2, icons 10 to 14, the cat 30, this finger 31, the mascot
  // 32 and the touch ring 40. The finger starts hidden beside the first icon.
  auto* finger = ui.Sprite(root, {.name = "Finger",
                                  .sprite = "finger",
                                  .pos = MapIconPosition(0) + engine::Vector3{40, 50, 0},
                                  .size = {48, 48},
                                  .depth = 31});
  finger->gameObject().SetActive(false);
  manager->finger = finger;

  // The mascot walks to the selected stage.
  engine::GameObject* dogObject = ui.Node(root, {.name = "Dog"});
  // The extra layer separates two movements: the outer object can travel over the map while the
  // layer is animated inside it. The sprite is raised by 20, so most of the picture stands above
  // the dog's position.
  engine::GameObject* layer = ui.Node(&dogObject->transform(), {.name = "Animation Layer"});
  auto* dog = dogObject->AddComponent<Dog>();
  dog->animationLayer = layer;
  dog->sprite = ui.Sprite(
      &layer->transform(),
      {.name = "Dog Sprite", .sprite = "dog_1", .pos = {0, 20, 0}, .size = {56, 56}, .depth = 32});
  dog->stageIconCamera = camera;

  // The touch effect: a ring and a burst where a finger goes down, a trail while it is held.
  engine::GameObject* effect = ui.Node(root, {.name = "Touch Particle"});
  auto* touch = effect->AddComponent<TouchParticle>();
  // TouchParticle sits on the outer object and this child holds what is seen, so hiding the child
  // does not deactivate the component that has to show it again.
  engine::GameObject* shown = ui.Node(&effect->transform(), {.name = "Active False"});
  engine::GameObject* at = ui.Node(&shown->transform(), {.name = "Move"});
  touch->activeFalse = shown;
  touch->move = at;
  touch->sprite = ui.Sprite(
      &at->transform(), {.name = "Ring", .sprite = "touch_ring", .size = {90, 90}, .depth = 40});
  touch->particle = Emitter(ui, &at->transform(), "Burst", 12, 0.5f);
  // This emitter hangs beside the Move node, not under it, so moving that node carries the ring
  // and the burst but not this one.
  touch->particleBase = Emitter(ui, &shown->transform(), "Particle_0", 2, 0.6f);
  touch->touchCamera = camera;
  shown->SetActive(false);

  manager->gameObject().SetActive(true);
}

void BuildStageMapOld(engine::Engine& e) {
  const shell::UiBuilder ui{e, {.layer = kLayer}};
  Page page = BuildPageBase(ui, kMapHeight);
  StageMapManager* manager = page.manager;
  auto* camera =
      ui.Node(&page.root->transform(), {.name = "Map Camera"})->AddComponent<engine::Camera>();
  camera->depth = engine::CameraDepth::kMapPage;
  camera->clearColor = true;
  camera->backgroundColor = {0.6f, 0.75f, 0.95f, 1};
  camera->cullingMask = {kLayer};
  camera->gameObject().AddComponent<MapCameraGuard>();
  engine::GameObject* panel = ui.Node(&page.root->transform(), {.name = "Draggable Panel"});
  auto* clip = panel->AddComponent<engine::UIPanel>();
  clip->clipping = true;
  clip->clipSize = {540, 960};
  manager->oldDraggablePanel = panel;
  manager->oldDragUpper = ui.Node(&panel->transform(), {.name = "Upper"});
  // The icon list was created under the page root; moving it under the panel puts the icons inside
  // the clipped area and makes them follow the panel.
  page.icons->transform().SetParent(&panel->transform());
  for (int i = 0; i < 5; ++i) {
    engine::Vector3 at{-160.0f + 80 * i, -300.0f + 100 * i, 0};
    page.icons->stageIconList.push_back(
        MakeIcon(ui, &page.icons->transform(), std::to_string(i + 1), at));
  }
  engine::Transform* iconParent = &page.icons->transform();
  // The builder is captured by value because the local one is gone when the manager calls this
  // later. The parent is a plain pointer, so the icon list must outlive the function. The copy
  // takes over name, local position and scale but not the pictures shown, and it lands exactly on
  // its model if that has the same parent.
  manager->copyIcon = [ui, iconParent](StageIcon& t) {
    StageIcon* c = MakeIcon(ui, iconParent, t.gameObject().name, t.transform().localPosition);
    c->transform().localScale = t.transform().localScale;
    return c;
  };
  manager->gameObject().SetActive(true);
}

}  // namespace scenes
