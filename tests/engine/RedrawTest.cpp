// Frames repaint only what changed: a static screen draws nothing, a changed widget repaints its
// region only, and the picture after any run of partial repaints equals a full repaint.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <set>
#include <string>

#include "engine/CameraStack.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "support/SidePictures.h"

using namespace engine;

namespace {

// Keeps its pixels, like a window surface, and records what it is handed.
struct RecordingRenderer : HeadlessRenderer {
  bool keepsPicture() const override { return true; }
  void ClearViewport(ScreenRect r, Color) override { clears.push_back(r); }
  void BeginFrame(int w, int h, ScreenRect a) override {
    HeadlessRenderer::BeginFrame(w, h, a);
    clears.clear();
  }
  std::vector<ScreenRect> clears;
};

struct Scene : ::testing::Test {
  Engine engine;
  UIRoot* root = nullptr;
  void SetUp() override { root = UIRoot::Create(engine); }
  UISprite* Sprite(const std::string& name, Vector3 at, int w, int h, int depth = 0,
                   Transform* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent ? parent : &root->transform());
    auto* s = o->AddComponent<UISprite>();
    s->spriteName = name;
    s->SetDimensions(w, h);
    s->depth = depth;
    o->transform().localPosition = at;
    return s;
  }
};

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

TEST_F(Scene, AStaticScreenDrawsNoFrameAndAChangeDrawsOne) {
  HeadlessRenderer r;
  SceneRenderer scene(engine, r);
  auto* a = Sprite("bubble_1", {0, 0, 0}, 40, 40);
  Sprite("label_frame", {0, 200, 0}, 300, 80);
  engine.Frame();
  EXPECT_EQ(r.frames, 1);
  engine.RunFrames(30);
  EXPECT_EQ(r.frames, 1);
  EXPECT_EQ(scene.framesSkipped(), 30u);
  EXPECT_EQ(r.drawn.size(), 2u);  // the last painted frame stays as it was

  // Each kind of change draws exactly one more frame.
  std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"move", [&] { a->transform().localPosition.x += 1; }},
      {"colour", [&] { a->color.g = 0.5f; }},
      {"name", [&] { a->spriteName = "bubble_2"; }},
      {"fill", [&] { a->type = UISprite::Type::Filled, a->fillAmount = 0.5f; }},
      {"turn", [&] { a->transform().localEulerAngles.z = 30; }},
      {"hide", [&] { a->gameObject().SetActive(false); }},
      {"show", [&] { a->gameObject().SetActive(true); }},
      {"new widget",
       [&] {
         Sprite("star", {100, 0, 0}, 20, 20);
       }},
  };
  int frames = r.frames;
  for (auto& [what, change] : changes) {
    change();
    engine.RunFrames(3);
    EXPECT_EQ(r.frames, ++frames) << what;
  }
}

// A screen, the fade overlay and the dialogs each have a camera on the same layers: each draws
// its own hierarchy, so a popup's see-through dimmer is laid on once, not once per camera. What
// lies in no camera's hierarchy is drawn by every camera that sees its layer.
TEST_F(Scene, EachPictureIsLaidOnOnceAndALooseDrawableIsFound) {
  HeadlessRenderer r;
  SceneRenderer scene(engine, r);
  UIRoot* overlay = UIRoot::Create(engine, "Overlay");
  overlay->camera()->depth = CameraDepth::kShellOverlay;
  UISprite* screen = Sprite("bubble_1", {0, 0, 0}, 40, 40);
  UISprite* dimmer = Sprite("label_frame", {0, 0, 0}, 540, 960, 0, &overlay->transform());
  dimmer->color.a = 0.45f;
  GameObject* loose = engine.CreateObject("Loose");
  loose->layer = "UI";
  auto* outside = loose->AddComponent<UISprite>();
  outside->spriteName = "bubble_2";
  outside->SetDimensions(20, 20);
  engine.Frame();
  // The see-through dimmer darkens the screen once; the sprite outside every camera's hierarchy
  // is drawn once, by the lowest camera, under the overlay, and named as a builder's mistake.
  std::vector<const UIWidget*> order;
  for (const WidgetDraw& d : r.drawn) order.push_back(d.widget);
  EXPECT_EQ(order, (std::vector<const UIWidget*>{screen, outside, dimmer}));
  EXPECT_EQ(scene.DrawnAt(270, 480), &dimmer->gameObject());
  EXPECT_EQ(scene.looseDrawables(), (std::vector<const GameObject*>{loose}));
  // Once it belongs to the screen, nothing is loose.
  loose->transform().SetParent(&root->transform());
  engine.Frame();
  EXPECT_TRUE(scene.looseDrawables().empty());
}

TEST_F(Scene, AChangedWidgetRepaintsOnlyWhereItWasAndIs) {
  RecordingRenderer r;
  SceneRenderer scene(engine, r);
  auto* moving = Sprite("bubble_1", {-150, 300, 0}, 40, 40);
  auto* still = Sprite("bubble_2", {150, -300, 0}, 40, 40);
  auto* under = Sprite("frame", {-140, 300, 0}, 120, 120, -1);
  engine.Frame();
  ASSERT_EQ(scene.changedRegions().size(), 1u);
  EXPECT_EQ(scene.changedRegions()[0], (ScreenRect{0, 0, 540, 960}));  // the first frame is whole

  moving->transform().localPosition.x += 20;
  engine.Frame();
  ASSERT_TRUE(scene.drewLastFrame());
  ASSERT_EQ(scene.changedRegions().size(), 1u);
  ScreenRect region = scene.changedRegions()[0];
  // Old box 100..140 × 160..200, new box 120..160: one region round both, and little more.
  EXPECT_TRUE(Inside({100, 160, 60, 40}, region));
  EXPECT_LE(Area(region), 64 * 44);
  // Handed over: the widgets under the region, clipped to it; the far one is not.
  std::set<const UIWidget*> drawn;
  for (auto& d : r.drawn) {
    drawn.insert(d.widget);
    ASSERT_TRUE(d.clip && Inside(*d.clip, region));
  }
  EXPECT_EQ(drawn, (std::set<const UIWidget*>{moving, under}));
  for (auto& c : r.clears) EXPECT_TRUE(Inside(c, region));

  // Two widgets that change places in the order repaint where they overlap.
  under->depth = 5;
  engine.Frame();
  ASSERT_TRUE(scene.drewLastFrame());
  bool covered = false;
  for (auto& reg : scene.changedRegions()) covered |= Inside({120, 160, 40, 40}, reg);
  EXPECT_TRUE(covered);
  EXPECT_FALSE(std::any_of(r.drawn.begin(), r.drawn.end(),
                           [&](const WidgetDraw& d) { return d.widget == still; }));

  // A widget that goes repaints where it was.
  Engine::Current().Destroy(&moving->gameObject());
  engine.Frame();
  ASSERT_TRUE(scene.drewLastFrame());
  for (auto& d : r.drawn) EXPECT_NE(d.widget, still);
}

TEST_F(Scene, PartialRepaintsGiveThePictureOfAFullRepaint) {
  InitHeadlessVideo();
  testsupport::SidePictures pictures(engine);
  GameObject* list = engine.CreateObject("list", &root->transform());
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = true;
  panel->clipSize = {300, 200};
  panel->depth = 2;
  auto* bg = Sprite("bg_stage", {0, 0, 0}, 540, 960, -10);
  auto* a = Sprite("bubble_1", {-100, 200, 0}, 48, 48, 1);
  auto* b = Sprite("bubble_2", {-80, 210, 0}, 48, 48, 2);
  auto* cat = Sprite("cat_1", {120, 100, 0}, 90, 90, 1);
  auto* gauge = Sprite("gauge_bar", {0, -250, 0}, 300, 30, 1);
  gauge->type = UISprite::Type::Filled;
  auto* clock = Sprite("clock_fill", {150, -350, 0}, 80, 80, 1);
  clock->type = UISprite::Type::Filled;
  clock->fillDirection = FillDirection::Radial360;
  auto* row = Sprite("list_row", {-20, 90, 0}, 260, 60, 1, &list->transform());
  GameObject* lo = engine.CreateObject("score", &root->transform());
  auto* label = lo->AddComponent<UILabel>();
  label->SetDimensions(200, 40);
  label->depth = 3;
  label->setText("スコア 100");
  lo->transform().localPosition = {0, 380, 0};
  pictures.Frame(engine);

  std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"move by a fraction",
       [&] {
         a->transform().localPosition += {7.3f, -3.6f, 0};
       }},
      {"move over another", [&] { a->transform().localPosition.x = -75.5f; }},
      {"order swap", [&] { a->depth = 3; }},
      {"turn", [&] { cat->transform().localEulerAngles.z = 33; }},
      {"turn more", [&] { cat->transform().localEulerAngles.z = 71.6f; }},
      {"flip", [&] { cat->flip = Flip::Horizontally; }},
      {"scale",
       [&] {
         cat->transform().localScale = {1.37f, 1.37f, 1};
       }},
      {"fill", [&] { gauge->fillAmount = 0.35f; }},
      {"radial fill", [&] { clock->fillAmount = 0.6f; }},
      {"fade", [&] { b->setAlpha(0.4f); }},
      {"scroll in the clip", [&] { row->transform().localPosition.y += 55; }},
      {"text", [&] { label->setText("スコア 12345"); }},
      {"hide", [&] { a->gameObject().SetActive(false); }},
      {"background colour",
       [&] {
         bg->color = {0.8f, 0.9f, 1, 1};
       }},
  };
  size_t partialFrames = 0;
  for (auto& [what, step] : steps) {
    step();
    pictures.Frame(engine);
    int64_t painted = 0;
    for (auto& r : pictures.partial.changedRegions()) painted += Area(r);
    partialFrames += painted < 540 * 960 / 4;
    std::string first;
    EXPECT_EQ(pictures.Differences(first), 0) << what << ", first at " << first;
  }
  // Every step drew a frame, nearly all of them a small part only.
  EXPECT_EQ(pictures.partial.framesDrawn(), 1 + steps.size());
  EXPECT_GE(partialFrames, steps.size() - 2);
}

// A list scrolled inside its clip by whole pixels moves the pixels already painted; with a bar
// reaching over its top edge, a badge over its side, a label and a turned picture in its rows
// and steps by fractions between, every frame equals a full repaint.
TEST_F(Scene, AScrolledListMovesItsPixelsAndLooksAsRepaintedWhole) {
  InitHeadlessVideo();
  testsupport::SidePictures pictures(engine);
  GameObject* list = engine.CreateObject("list", &root->transform());
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = true;
  panel->clipSize = {300, 300};
  panel->depth = 1;
  GameObject* content = engine.CreateObject("content", &list->transform());
  std::vector<UISprite*> rows;
  for (int k = 0; k < 10; ++k) {
    rows.push_back(Sprite("list_row", {0, 150.0f - 60 * k, 0}, 260, 50, 1, &content->transform()));
    Sprite("bubble_" + std::to_string(k % 5 + 1), {-100, 150.0f - 60 * k, 0}, 36, 36, 2,
           &content->transform())
        ->transform()
        .localEulerAngles.z = 20.0f * k;
  }
  GameObject* lo = engine.CreateObject("name", &content->transform());
  auto* label = lo->AddComponent<UILabel>();
  label->SetDimensions(160, 40);
  label->depth = 3;
  label->setText("ねこ 1");
  lo->transform().localPosition = {30, 90, 0};
  GameObject* bar = engine.CreateObject("bar", &root->transform());
  bar->AddComponent<UIPanel>()->depth = 5;
  UISprite* barSprite = Sprite("header_bar", {0, 160, 0}, 400, 60, 1, &bar->transform());
  UISprite* badge = Sprite("badge", {150, 0, 0}, 50, 50, 2, &bar->transform());
  // An opaque plate that stays put over the middle of the list.
  UISprite* plate = Sprite("header_bar", {0, -60, 0}, 160, 80, 1, &bar->transform());
  // A glow over the list, under the bar: it stays put while the rows move under it.
  Sprite("glow", {-90, 135, 0}, 70, 40, 2, &list->transform());
  pictures.Frame(engine);

  // What stays over the moving rows (the bar, its badge) is painted on the rows' own pixels,
  // kept from the frame before and moved with them: a row changing under the bar, the badge
  // changing over it, and a row coming to lie over the bar's layer must all show; so must the
  // bar and the plate changing while the rows move under them, and the badge coming onto the
  // opaque plate, changing there and going.
  struct Step {
    const char* what;
    Vector2 by;
    std::function<void()> also = nullptr;
  };
  const std::vector<Step> steps = {
      {"down", {0, -12}},
      {"down", {0, -12}},
      {"up", {0, 30}},
      {"a fraction", {0, 7.5f}},
      {"back", {0, -4}},
      {"sideways", {-6, 0}},
      {"aslant", {3, 5}},
      {"down", {0, -6}},
      {"up, the row under the bar turning red",
       {0, 6},
       [&] {
         rows[0]->color = {1, 0, 0, 1};
       }},
      {"down, the badge changing", {0, -6}, [&] { badge->spriteName = "badge_new"; }},
      {"up, the badge going", {0, 6}, [&] { badge->gameObject().SetActive(false); }},
      {"down, the badge back", {0, -6}, [&] { badge->gameObject().SetActive(true); }},
      {"up, a row brought over the glow", {0, 6}, [&] { rows[1]->depth = 3; }},
      {"down, the row under it again", {0, -6}, [&] { rows[1]->depth = 1; }},
      {"up, the bar turning green",
       {0, 6},
       [&] {
         barSprite->color = {0.5f, 1, 0.5f, 1};
       }},
      {"down, the plate turning green",
       {0, -6},
       [&] {
         plate->color = {0.5f, 1, 0.5f, 1};
       }},
      {"up, the badge coming onto the plate",
       {0, 6},
       [&] {
         badge->transform().localPosition = {0, -60, 0};
       }},
      {"down", {0, -6}},
      {"up, the badge changing on the plate", {0, 6}, [&] { badge->spriteName = "badge"; }},
      {"down, the badge going from the plate",
       {0, -6},
       [&] { badge->gameObject().SetActive(false); }},
      {"up", {0, 6}},
      {"far", {0, -200}},
      {"up", {0, 18}},
      {"up", {0, 18}},
      {"down", {0, -1}},
  };
  for (const Step& step : steps) {
    content->transform().localPosition += {step.by.x, step.by.y, 0};
    if (step.also) step.also();
    pictures.Frame(engine);
    std::string first;
    EXPECT_EQ(pictures.Differences(first), 0) << step.what << ", first at " << first;
  }
  EXPECT_GE(pictures.partial.framesMoved(), 12u);
  EXPECT_GE(pictures.partial.framesLifted(), 6u);
}

// A radial fill turns with its object: the quarter from the top turns a quarter clockwise.
TEST_F(Scene, ATurnedRadialFillIsDrawnTurned) {
  InitHeadlessVideo();
  testsupport::SidePictures pictures(engine);
  auto* wedge = Sprite("roulette_wedge", {0, 0, 0}, 200, 200, 1);
  wedge->type = UISprite::Type::Filled;
  wedge->fillDirection = FillDirection::Radial360;
  wedge->fillAmount = 0.25f;
  auto pixel = [&](int x, int y) {
    SDL_Surface* s = pictures.fullTarget.surface();
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return row[x] & 0xFFFFFF;
  };
  pictures.Frame(engine);
  const uint32_t empty = pixel(20, 20);
  // The middle of the screen is (270, 480); the points lie 40 pixels off it diagonally.
  EXPECT_NE(pixel(310, 440), empty);  // top right: filled
  EXPECT_EQ(pixel(310, 520), empty);
  EXPECT_EQ(pixel(230, 440), empty);
  wedge->transform().localEulerAngles.z = -90;  // a quarter clockwise on screen
  pictures.Frame(engine);
  EXPECT_NE(pixel(310, 520), empty);  // bottom right now
  EXPECT_EQ(pixel(310, 440), empty);
}

}  // namespace
