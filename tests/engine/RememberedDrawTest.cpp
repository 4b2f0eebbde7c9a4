// The scene renderer remembers between frames which widgets are live, the panels above each
// object, each sprite name's hash and each widget's place in the world. The game writes widget and
// panel fields directly, so none of that may hide a change: after each change written straight into
// a field, the next frame is handed over and lists exactly what a renderer that remembers nothing
// lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneRenderer.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"

using namespace engine;

namespace {

// Compares place by place, so the drawing order counts as much as the content. Widgets are matched
// by address, so both lists must describe objects of the same engine. Positions, sizes and angles
// must be exactly equal: a stale value has no tolerance to hide in.
bool SameDraws(const std::vector<WidgetDraw>& a, const std::vector<WidgetDraw>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const WidgetDraw &x = a[i], &y = b[i];
    if (x.widget != y.widget || x.cx != y.cx || x.cy != y.cy || x.w != y.w || x.h != y.h ||
        x.angle != y.angle || !(x.color == y.color) || x.pixelsPerUnit != y.pixelsPerUnit ||
        x.clip != y.clip)
      return false;
  }
  return true;
}

// Two panels side by side under the root, each with a sprite and a label, and a sprite outside
// every panel.
struct Remembered : ::testing::Test {
  Engine engine;
  UIRoot* root = nullptr;
  UIPanel *left = nullptr, *right = nullptr;
  UISprite *a = nullptr, *b = nullptr, *loose = nullptr;
  // The object of la is destroyed near the end of the test's list of changes; a step placed after
  // that one must not use this pointer.
  UILabel *la = nullptr, *lb = nullptr;
  // Positions are relative to the parent: left stands at x -120 and its sprite at {0, 40, 0}, so
  // the sprite lies at (-120, 40) under the root. Raising left by 13 takes it to y 53 with no
  // write to the sprite itself.
  void SetUp() override {
    root = UIRoot::Create(engine);
    left = Panel("left", {-120, 0, 0}, 1);
    right = Panel("right", {120, 0, 0}, 2);
    a = Sprite("bubble_1", &left->transform(), {0, 40, 0});
    la = Label("left text", &left->transform());
    b = Sprite("bubble_2", &right->transform(), {0, 40, 0});
    lb = Label("right text", &right->transform());
    loose = Sprite("star", &root->transform(), {0, -300, 0});
  }
  UIPanel* Panel(const std::string& name, Vector3 at, int depth) {
    GameObject* o = engine.CreateObject(name, &root->transform());
    o->transform().localPosition = at;
    auto* p = o->AddComponent<UIPanel>();
    p->depth = depth;
    return p;
  }
  UISprite* Sprite(const std::string& name, Transform* parent, Vector3 at) {
    GameObject* o = engine.CreateObject(name, parent);
    o->transform().localPosition = at;
    auto* s = o->AddComponent<UISprite>();
    s->spriteName = name;
    s->SetDimensions(60, 60);
    return s;
  }
  UILabel* Label(const std::string& text, Transform* parent) {
    GameObject* o = engine.CreateObject(text, parent);
    auto* l = o->AddComponent<UILabel>();
    l->setText(text);
    l->SetDimensions(160, 30);
    return l;
  }
  // What a renderer that has seen no frame before lists now.
  std::vector<WidgetDraw> Fresh() {
    HeadlessRenderer r;
    SceneRenderer once(engine, r);
    // Draws directly instead of through engine.Frame(), which would also run the renderer under
    // test and use up the change it is being checked for.
    once.DrawFrame();
    return r.drawn;
  }
};

TEST_F(Remembered, AFieldWrittenDirectlyIsDrawnTheNextFrame) {
  HeadlessRenderer r;
  SceneRenderer scene(engine, r);
  // The first of these frames paints and the others find nothing changed, so the renderer has a
  // filled memory before the first write.
  engine.RunFrames(3);
  ASSERT_EQ(r.drawn.size(), 5u);
  // The changes add up: each step starts from what the earlier ones left, so the order matters.
  // "Width back" needs the zero width before it, and "layer seen again" needs the hidden layer.
  std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"colour",
       [&] {
         a->color = Color{0.2f, 0.4f, 0.6f, 1};
       }},
      {"alpha to nothing", [&] { b->color.a = 0; }},
      {"alpha back", [&] { b->color.a = 0.5f; }},
      {"depth", [&] { a->depth = 7; }},
      {"width", [&] { loose->width = 90; }},
      {"width to nothing", [&] { loose->width = 0; }},
      {"width back", [&] { loose->width = 30; }},
      {"pivot", [&] { la->pivot = Pivot::Left; }},
      {"sprite name", [&] { a->spriteName = "bubble_3"; }},
      {"sprite name back", [&] { a->spriteName = "bubble_1"; }},
      {"empty sprite name", [&] { b->spriteName.clear(); }},
      {"label text", [&] { lb->setText("another text"); }},
      {"position", [&] { left->transform().localPosition.y += 13; }},
      {"scale",
       [&] {
         // Written on the panel alone, yet the remembered places of its sprite and label depend on
         // it and must be worked out anew.
         right->transform().localScale = {2, 2, 1};
       }},
      {"turn", [&] { la->transform().localEulerAngles.z = 15; }},
      {"parent turned", [&] { left->transform().localEulerAngles.z = 10; }},
      {"parent moved by a fraction", [&] { left->transform().localPosition.x += 0.25f; }},
      {"widget scaled", [&] { b->transform().localScale.y = 0.5f; }},
      {"height", [&] { b->height = 20; }},
      {"object hidden", [&] { a->gameObject().SetActive(false); }},
      {"object shown", [&] { a->gameObject().SetActive(true); }},
      {"panel hidden", [&] { right->gameObject().SetActive(false); }},
      {"panel shown", [&] { right->gameObject().SetActive(true); }},
      {"widget disabled", [&] { la->setEnabled(false); }},
      {"widget enabled", [&] { la->setEnabled(true); }},
      {"panel alpha", [&] { left->alpha = 0.25f; }},
      {"panel alpha to nothing", [&] { right->alpha = 0; }},
      {"panel alpha back", [&] { right->alpha = 1; }},
      {"panel depth", [&] { left->depth = 5; }},
      {"panel clip",
       [&] {
         // The clip is part of what SameDraws compares, so a stale one shows even where a widget's
         // place and size stay the same.
         right->clipping = true;
         right->clipSize = {40, 40};
       }},
      {"panel clip moved",
       [&] {
         right->clipOffset = {10, 5};
       }},
      {"reparented into the other panel", [&] { a->transform().SetParent(&right->transform()); }},
      {"reparented out of every panel", [&] { lb->transform().SetParent(&root->transform()); }},
      {"panel added", [&] { loose->gameObject().AddComponent<UIPanel>()->alpha = 0.5f; }},
      {"layer no camera sees",
       [&] {
         // Leaves the cameras just the layer that loose is on, so "Hidden" is in none of their
         // masks. The next step can then bring the label back by its layer alone.
         for (Camera* c : engine.AllComponentsOfType<Camera>())
           c->cullingMask = {loose->gameObject().layer};
         lb->gameObject().layer = "Hidden";
       }},
      {"layer seen again", [&] { lb->gameObject().layer = loose->gameObject().layer; }},
      {"destroyed", [&] { engine.Destroy(&la->gameObject()); }},
      {"widget added",
       [&] {
         // A widget born after many frames is missing from the remembered live ones until the
         // renderer notices it.
         Sprite("new", &left->transform(), {20, 20, 0});
       }},
  };
  for (auto& [what, change] : changes) {
    // Counted afresh for each step, so one missed frame fails its own step and not those after it.
    const int frames = r.frames;
    change();
    engine.Frame();
    EXPECT_EQ(r.frames, frames + 1) << what;
    // Fresh counts its frame in a renderer of its own, so r.frames stays untouched here.
    EXPECT_TRUE(SameDraws(r.drawn, Fresh())) << what;
    // And it stays drawn as it is.
    engine.RunFrames(2);
    // Two idle frames must add nothing: a renderer that repainted every frame would pass the
    // checks above but fail here.
    EXPECT_EQ(r.frames, frames + 1) << what;
  }
}

}  // namespace
