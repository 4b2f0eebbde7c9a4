// What lies under opaque pixels painted over it is not handed to the back end, and the picture is
// the one painted with everything handed over: a see-through cover, a picture's transparent
// corner, a cover beneath or a part-filled one lets the picture under it be drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "support/SidePictures.h"

using namespace engine;

namespace {

// Counts the sprites it is handed, by name.
struct CountingRenderer : SdlRenderer {
  using SdlRenderer::SdlRenderer;
  void DrawSprite(const UISprite& s, const WidgetDraw& d) override {
    if (s.spriteName == counted) ++drawn;
    SdlRenderer::DrawSprite(s, d);
  }
  std::string counted;
  int drawn = 0;
};

// Knows no opaque pixels, so everything is handed over.
struct UncoveredRenderer : SdlRenderer {
  using SdlRenderer::SdlRenderer;
  ScreenRect OpaqueArea(const DrawItem&) override { return {}; }
  std::array<ScreenRect, 2> OpaqueAreas(const DrawItem&) override { return {}; }
};

struct Cover {
  const char* what;
  std::function<void(UISprite& cover, UISprite& under)> set;
  bool hidden;  // whether the picture under it is painted at all
};

TEST(CoverDraw, WhatOpaquePixelsHideIsNotDrawnAndThePictureStaysTheSame) {
  InitHeadlessVideo();
  const std::vector<Cover> covers = {
      {"an opaque fill", [](UISprite&, UISprite&) {}, true},
      {"an opaque fill tinted",
       [](UISprite& c, UISprite&) {
         c.color = {0.4f, 0.7f, 1, 1};
       },
       true},
      {"a fill seen through", [](UISprite& c, UISprite&) { c.setAlpha(0.5f); }, false},
      {"a see-through fill's art", [](UISprite& c, UISprite&) { c.spriteName = "line_release"; },
       false},
      {"a rounded panel over the middle",
       [](UISprite& c, UISprite&) { c.spriteName = "board_back"; }, true},
      {"a rounded panel's corner",
       [](UISprite& c, UISprite& u) {
         c.spriteName = "board_back";
         u.SetDimensions(20, 20);
         u.transform().localPosition = {-138, 138, 0};
       },
       false},
      {"two halves together",
       [](UISprite& c, UISprite&) {
         c.SetDimensions(150, 300);
         c.transform().localPosition = {-75, 0, 0};
         GameObject* o = c.engine().CreateObject("other half", c.transform().parent());
         auto* half = o->AddComponent<UISprite>();
         half->spriteName = c.spriteName;
         half->SetDimensions(150, 300);
         half->depth = c.depth;
         o->transform().localPosition = {75, 0, 0};
       },
       true},
      {"a cover beneath it", [](UISprite& c, UISprite&) { c.depth = -5; }, false},
      {"a part-filled cover",
       [](UISprite& c, UISprite&) {
         c.type = UISprite::Type::Filled;
         c.fillAmount = 0.5f;
       },
       false},
  };
  for (const Cover& cover : covers) {
    SCOPED_TRACE(cover.what);
    Engine engine;
    UIRoot* root = UIRoot::Create(engine);
    OffscreenTarget coveredTarget{540, 960}, wholeTarget{540, 960};
    CountingRenderer covered{coveredTarget.renderer(), FindJapaneseFont()};
    UncoveredRenderer whole{wholeTarget.renderer(), FindJapaneseFont()};
    covered.counted = "cat_1";
    SceneRenderer a(engine, covered), b(engine, whole);
    GameObject* uo = engine.CreateObject("under", &root->transform());
    auto* under = uo->AddComponent<UISprite>();
    under->spriteName = "cat_1";
    under->SetDimensions(120, 120);
    GameObject* co = engine.CreateObject("cover", &root->transform());
    auto* top = co->AddComponent<UISprite>();
    top->spriteName = "screen_bg";
    top->SetDimensions(300, 300);
    top->depth = 5;
    cover.set(*top, *under);
    engine.Frame();
    SDL_RenderFlush(coveredTarget.renderer());
    SDL_RenderFlush(wholeTarget.renderer());
    EXPECT_EQ(covered.drawn == 0, cover.hidden);
    EXPECT_EQ(testsupport::DifferentPixels(coveredTarget.surface(), wholeTarget.surface()), 0);
  }
}

}  // namespace
