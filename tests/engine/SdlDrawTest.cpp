// Drawing through SDL into an offscreen software surface, and the window's input mapping.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/ArtRules.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/StandInArt.h"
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
  // Draws `frames` frames with a dot that moves in each, so they go on being drawn while the rest
  // stands still.
  void DrawWhileSomethingElseMoves(uint64_t frames) {
    if (!ticker_) {
      ticker_ = engine.CreateObject("ticker", &root->transform())->AddComponent<UISprite>();
      ticker_->spriteName = "unlisted_dot";
      ticker_->SetDimensions(8, 8);
    }
    for (uint64_t i = 0; i < frames; ++i) {
      ticker_->transform().localPosition = {-250.0f + static_cast<float>(i % 2), -450, 0};
      engine.Frame();
    }
  }

 private:
  UISprite* ticker_ = nullptr;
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
  DrawWhileSomethingElseMoves(200);
  auto names = backend.cachedPictureNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "dialog_frame"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "button_small"), 2);
  // Kept: the 500 x 400 frame, the two buttons and the dot.
  EXPECT_LT(backend.pictureBytes(), size_t{500 * 400 * 4 + 200 * 60 * 4 + 100 * 40 * 4 + 1024});
  EXPECT_LE(backend.pictureBytes(), scaling);
}

// The cells of a window scaling in share their names, and each leaves a size behind every frame:
// those go as any passed size does, though another cell drew the latest one.
TEST_F(Offscreen, CellsOfOneNameScalingTogetherKeepOnlyTheirSizes) {
  std::vector<UISprite*> cells;
  for (int k = 0; k < 5; ++k) {
    auto* cell = engine.CreateObject("cell", &root->transform())->AddComponent<UISprite>();
    cell->spriteName = "login_bonus_frame_1";
    cell->transform().localPosition = {-200.0f + 100 * k, 0, 0};
    cells.push_back(cell);
  }
  // Each cell at sizes of its own, between 20 and 64 KiB.
  for (int size = 70; size <= 100; size += 2) {
    for (size_t k = 0; k < cells.size(); ++k)
      cells[k]->SetDimensions(static_cast<float>(size + 30 * static_cast<int>(k)), 72);
    engine.Frame();
  }
  // Long enough for the painted pictures they were fitted from to go too.
  DrawWhileSomethingElseMoves(SdlRenderer::kUnusedSourceFrames + 1);
  auto names = backend.cachedPictureNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "login_bonus_frame_1"), 5);
}

// On the day's first start a window scales in over the map about a second after the map's first
// frame: by then the painted pictures its still sprites were fitted from are gone, and only what
// is shown stays.
TEST_F(Offscreen, StillPicturesLetTheirPaintedSourcesGoWithinASecond) {
  const std::vector<std::string> still = {"header_bar", "cat2_1", "gift_button"};
  for (size_t k = 0; k < still.size(); ++k) {
    auto* s = engine.CreateObject("still", &root->transform())->AddComponent<UISprite>();
    s->spriteName = still[k];
    s->SetDimensions(150, 90);
    s->transform().localPosition = {0, -300.0f + 200 * static_cast<float>(k), 0};
  }
  DrawWhileSomethingElseMoves(60);
  auto names = backend.cachedPictureNames();
  for (const auto& name : still) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

// A screen's first frame fits several large pictures (a background, a frame, a page): each
// painted source goes once its copy is made, so the frame never holds them all beside their
// copies, and a later scale-in of one of them still finds its source from frame to frame.
TEST_F(Offscreen, LargeStillPicturesLetTheirSourcesGoAfterTheFirstFit) {
  const std::vector<std::pair<std::string, int>> large = {
      {"help_frame", 480}, {"help_page_panel", 420}, {"dialog_frame", 400}};
  std::vector<UISprite*> sprites;
  size_t copies = 0;
  for (const auto& [name, w] : large) {
    auto* s = engine.CreateObject(name, &root->transform())->AddComponent<UISprite>();
    s->spriteName = name;
    s->SetDimensions(static_cast<float>(w), static_cast<float>(w) * 1.5f);
    sprites.push_back(s);
    copies += static_cast<size_t>(w) * static_cast<size_t>(w * 3 / 2) * 4;
  }
  engine.Frame();
  EXPECT_LE(backend.pictureBytes(), copies);
  auto names = backend.cachedPictureNames();
  for (const auto& [name, w] : large)
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  // Scaling one of them: its source is painted again once, then kept while it scales.
  const uint64_t before = backend.picturesMade();
  for (int step = 1; step <= 10; ++step) {
    sprites[0]->SetDimensions(480.0f + static_cast<float>(step), 720);
    engine.Frame();
  }
  EXPECT_EQ(backend.picturesMade(), before + 10 + 1);
}

// The map's road pieces share one name at many angles, and a frame repaints only the few that a
// changed region reaches: each angle is fitted once, however long the others go undrawn.
TEST_F(Offscreen, PiecesOfOneNameAtManyAnglesAreFittedOnceEach) {
  std::vector<UISprite*> pieces;
  for (int k = 0; k < 6; ++k) {
    auto* piece = engine.CreateObject("road", &root->transform())->AddComponent<UISprite>();
    piece->spriteName = "map_road";
    piece->SetDimensions(90, 24);
    piece->transform().localPosition = {-200.0f + 80 * k, 0, 0};
    piece->transform().localEulerAngles.z = 10.0f + 20 * k;
    pieces.push_back(piece);
  }
  engine.Frame();
  const size_t made = backend.picturesMade();
  for (int i = 0; i < 480; ++i) {
    UISprite* touched = pieces[static_cast<size_t>(i / 40) % pieces.size()];
    touched->transform().localPosition.y = static_cast<float>(i % 2);
    engine.Frame();
  }
  EXPECT_EQ(backend.picturesMade(), made);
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

namespace {

// Inked pixels of the whole target.
int Inked(SDL_Surface* s) {
  int n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) n += PixelAt(s, x, y) != 0;
  return n;
}

// An underscore sits on the line's floor, below most glyphs: it is drawn at every size, alone
// and between words, and not cut off with the line.
TEST_F(Offscreen, AnUnderscoreIsDrawnInEveryLabel) {
  if (!backend.hasFont()) GTEST_SKIP() << "no Japanese font installed";
  GameObject* o = engine.CreateObject("tag", &root->transform());
  auto* l = o->AddComponent<UILabel>();
  l->color = {1, 1, 1, 1};
  for (int size : {14, 18, 24, 30}) {
    SCOPED_TRACE(size);
    l->fontSize = size;
    l->SetDimensions(400, size + 16);
    l->setText("#drimmoss game");
    engine.RunFrames(2);
    const int spaced = Inked(target.surface());
    l->setText("#drimmoss_game");
    engine.RunFrames(2);
    EXPECT_GT(Inked(target.surface()), spaced + size / 3);
    // Several lines, the tag on the last.
    l->SetDimensions(400, 4 * (size + 16));
    l->setText("Android\nhttps://fizzmelt.example/app\n\n#drimmoss game");
    engine.RunFrames(2);
    const int linesSpaced = Inked(target.surface());
    l->setText("Android\nhttps://fizzmelt.example/app\n\n#drimmoss_game");
    engine.RunFrames(2);
    EXPECT_GT(Inked(target.surface()), linesSpaced + size / 3);
  }
}

}  // namespace

namespace {

// The pieces of ink (4-connected pixels of at least half cover) of a picture.
int InkPieces(SDL_Surface* s) {
  std::vector<int> seen(static_cast<size_t>(s->w * s->h), 0);
  auto inked = [s](int x, int y) {
    return (static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] >> 24) >= 128;
  };
  int pieces = 0;
  for (int y0 = 0; y0 < s->h; ++y0)
    for (int x0 = 0; x0 < s->w; ++x0) {
      if (seen[y0 * s->w + x0] || !inked(x0, y0)) continue;
      ++pieces;
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      seen[y0 * s->w + x0] = 1;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        for (auto [dx, dy] :
             {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= s->w || ny >= s->h || seen[ny * s->w + nx]) continue;
          if (!inked(nx, ny)) continue;
          seen[ny * s->w + nx] = 1;
          todo.push_back({nx, ny});
        }
      }
    }
  return pieces;
}

// A picture's lettering keeps its letters apart: "Life Notice" is twelve pieces of ink (each
// "i" a stem and a dot), not letters run into one another by a thickening outline.
TEST(Lettering, ThePicturesWordsKeepTheirLettersApart) {
  InitHeadlessVideo();
  OffscreenTarget target{64, 64};
  SdlRenderer backend{target.renderer(), FindJapaneseFont()};  // starts the text rendering
  const std::string regular = FindJapaneseFont(), heavy = FindHeavyFont();
  if (!backend.hasFont() || heavy.empty()) GTEST_SKIP() << "no fonts installed";
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  auto at = [&open](const std::string& file) {
    return [&open, file](int px) {
      TTF_Font*& f = open[{file, px}];
      if (!f) f = TTF_OpenFont(file.c_str(), px);
      if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      return f;
    };
  };
  SDL_Surface* s = PaintStandIn(ArtRules::Shared().Resolve("tx_setting_3"), "tx_setting_3", 220, 40,
                                at(regular), at(heavy));
  ASSERT_TRUE(s);
  EXPECT_EQ(InkPieces(s), 12);
  SDL_FreeSurface(s);
  for (auto& [k, f] : open)
    if (f) TTF_CloseFont(f);
}

}  // namespace
