// Drawing through SDL into an offscreen software surface, and the window's input mapping.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"

using namespace engine;

namespace {

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
  return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
}

struct Offscreen : ::testing::Test {
  Engine engine;
  OffscreenTarget target{540, 960};
  SdlRenderer backend{target.renderer(), FindJapaneseFont()};
  SceneRenderer scene{engine, backend};
  UIRoot* root = nullptr;
  void SetUp() override {
    InitHeadlessVideo();
    root = UIRoot::Create(engine);
  }
};

TEST_F(Offscreen, HorizontalFillDrawsOnlyItsShareAndTheRestStaysBackground) {
  GameObject* o = engine.CreateObject("bar", &root->transform());
  auto* s = o->AddComponent<UISprite>();
  s->spriteName = "unlisted_gauge";
  s->SetDimensions(200, 40);
  s->type = UISprite::Type::Filled;
  s->fillAmount = 0.5f;
  engine.Frame();
  // The bar spans pixels 170..370 across at row 480; half filled from the left.
  EXPECT_NE(PixelAt(target.surface(), 200, 480), 0u);
  EXPECT_EQ(PixelAt(target.surface(), 340, 480), 0u);
  s->invert = true;
  engine.Frame();
  EXPECT_EQ(PixelAt(target.surface(), 200, 480), 0u);
  EXPECT_NE(PixelAt(target.surface(), 340, 480), 0u);
}

// A sprite with no picture chosen (a clear touch area, a tile whose image is still loading)
// shows nothing and costs no picture, however large it is.
TEST_F(Offscreen, ASpriteWithoutAPictureDrawsNothing) {
  GameObject* o = engine.CreateObject("tile", &root->transform());
  auto* s = o->AddComponent<UISprite>();
  s->SetDimensions(540, 960);
  engine.Frame();
  EXPECT_EQ(backend.picturesMade(), 0u);
  EXPECT_EQ(PixelAt(target.surface(), 270, 480), 0u);
  s->spriteName = "unlisted_tile";
  engine.Frame();
  EXPECT_GT(backend.picturesMade(), 0u);
  EXPECT_NE(PixelAt(target.surface(), 270, 480), 0u);
}

// A panel scaling in is fitted at each size it passes through and shows each once: what stays is
// the size it stands at (and its painted picture, until no new size is asked of it), while two
// sprites of one name at two sizes keep both.
TEST_F(Offscreen, APanelScalingInKeepsOnlyTheSizeItStandsAt) {
  auto* panel = engine.CreateObject("panel", &root->transform())->AddComponent<UISprite>();
  panel->spriteName = "dialog_frame";
  auto* small = engine.CreateObject("small", &root->transform())->AddComponent<UISprite>();
  small->spriteName = "button_small";
  small->SetDimensions(100, 40);
  small->transform().localPosition = {0, -300, 0};
  auto* wide = engine.CreateObject("wide", &root->transform())->AddComponent<UISprite>();
  wide->spriteName = "button_small";
  wide->SetDimensions(200, 60);
  wide->transform().localPosition = {0, 300, 0};
  for (int size = 100; size <= 500; size += 20) {
    panel->SetDimensions(size, size * 4 / 5);
    engine.Frame();
  }
  const size_t scaling = backend.pictureBytes();
  // Something else on the screen keeps moving, so frames go on being drawn.
  auto* ticker = engine.CreateObject("ticker", &root->transform())->AddComponent<UISprite>();
  ticker->spriteName = "unlisted_dot";
  ticker->SetDimensions(8, 8);
  for (int i = 0; i < 200; ++i) {
    ticker->transform().localPosition = {-250.0f + static_cast<float>(i % 2), -450, 0};
    engine.Frame();
  }
  auto names = backend.cachedPictureNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "dialog_frame"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "button_small"), 2);
  // Kept: the 500 x 400 frame, the two buttons and the dot.
  EXPECT_LT(backend.pictureBytes(), size_t{500 * 400 * 4 + 200 * 60 * 4 + 100 * 40 * 4 + 1024});
  EXPECT_LE(backend.pictureBytes(), scaling);
}

TEST_F(Offscreen, LabelsKeepTheirRasterUntilTheTextChanges) {
  if (!backend.hasFont()) GTEST_SKIP() << "no Japanese font installed";
  GameObject* o = engine.CreateObject("score", &root->transform());
  auto* l = o->AddComponent<UILabel>();
  l->SetDimensions(300, 40);
  l->setText("スコア [ff0000]100[-]");
  engine.RunFrames(5);
  EXPECT_EQ(backend.labelRasterisations(), 1u);
  l->setText("スコア [ff0000]200[-]");
  engine.RunFrames(3);
  EXPECT_EQ(backend.labelRasterisations(), 2u);
  l->color = {0, 0, 1, 1};
  engine.Frame();
  EXPECT_EQ(backend.labelRasterisations(), 3u);
  l->setAlpha(0.5f);  // a fade does not rasterise again
  engine.Frame();
  EXPECT_EQ(backend.labelRasterisations(), 3u);
}

TEST(WindowMapping, LetterboxAndMousePixels) {
  struct Case {
    int w, h;
    ScreenRect area;
  } cases[] = {{540, 960, {0, 0, 540, 960}},
               {1000, 1000, {218, 0, 563, 1000}},
               {540, 1200, {0, 120, 540, 960}},
               {0, 0, {0, 0, 0, 0}}};
  for (auto& c : cases) EXPECT_EQ(GameWindow::LetterboxArea(c.w, c.h), c.area) << c.w << "x" << c.h;
  // Window pixels (top-left origin) to game-area pixels (bottom-left origin).
  ScreenRect area{218, 0, 563, 1000};
  EXPECT_EQ(GameWindow::ToGamePixels(218, 1000, area), (Vector2{0, 0}));
  EXPECT_EQ(GameWindow::ToGamePixels(500, 0, area), (Vector2{282, 1000}));
}

TEST(Window, MouseFocusAndCloseReachTheEngine) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine engine;
  GameWindow window(engine, {});
  if (!window.ok()) GTEST_SKIP() << "no offscreen video driver";
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 900;
  SDL_PushEvent(&e);
  engine.Frame();
  ASSERT_EQ(engine.input().touchCount(), 1);
  EXPECT_EQ(engine.input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(engine.input().GetTouch(0).position, (Vector2{100, 60}));

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  engine.Frame();
  EXPECT_TRUE(engine.input().GetKeyDown(Key::Escape));

  SDL_Event f{};
  f.type = SDL_WINDOWEVENT;
  f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&f);
  engine.Frame();
  EXPECT_TRUE(engine.paused());
  f.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&f);
  engine.Frame();
  EXPECT_FALSE(engine.paused());

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  window.Run(100);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
