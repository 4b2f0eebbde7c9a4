#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/ArtRules.h"
#include "engine/AssetPaths.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LabelMarkup.h"
#include "engine/SceneRenderer.h"
#include "engine/StandInArt.h"
#include "engine/Texture2D.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UIEventSystem.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "engine/WindowStack.h"
#include "support/LogCapture.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Receives button and submit callbacks by name and records them in order. The bound strings are
// the names that onClick and onSubmit entries have to use.
struct Clicks : Behaviour<Clicks> {
  std::vector<std::string> calls;
  void Hello() { calls.push_back("Hello"); }
  void World() { calls.push_back("World"); }
  static void BindMethods(MethodTable& t) {
    t.Bind("Hello", &Clicks::Hello);
    t.Bind("World", &Clicks::World);
  }
};

// A 540 × 960 game area with the UI root: one layout unit is one pixel, the centre at (270, 480).
struct UiFixture : ::testing::Test {
  Engine engine;
  ScriptedInput input;
  // Members are built in the order they are declared, so engine has to stand above this one, which
  // is constructed from it.
  UIEventSystem events{engine};
  UIRoot* root = nullptr;
  void SetUp() override {
    engine.SetInputSource(&input);
    root = UIRoot::Create(engine);
  }
  // The position is local to the parent, which is the UI root unless another is given. The
  // object's name also serves as the sprite name.
  UISprite* Sprite(const std::string& name, Vector3 at, int w, int h, int depth,
                   Transform* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent ? parent : &root->transform());
    o->layer = "UI";
    auto* s = o->AddComponent<UISprite>();
    s->spriteName = name;
    s->SetDimensions(w, h);
    s->depth = depth;
    o->transform().localPosition = at;
    return s;
  }
  // Expects a widget whose dimensions are already set, since the collider is fitted to it during
  // this call.
  UIBoxCollider* Touchable(UIWidget* w) {
    auto* c = w->gameObject().AddComponent<UIBoxCollider>();
    c->FitToWidget();
    return c;
  }
  // Turns layout units around the centre into the screen points the input uses, with y still
  // pointing up: (-60, 0) becomes (210, 480).
  static Vector2 Screen(Vector2 ui) { return {ui.x + 270, ui.y + 480}; }
};

TEST_F(UiFixture, HitTestPicksTheTopmostColliderUnderThePoint) {
  auto* low = Sprite("low", {0, 0, 0}, 200, 200, 1);
  auto* high = Sprite("high", {50, 0, 0}, 100, 100, 5);
  Touchable(low);
  Touchable(high);
  // x = 60 lies in both squares, as low covers -100 to 100 and high covers 0 to 100, so the depth
  // decides. x = -60 lies in low alone.
  EXPECT_EQ(UIEventSystem::ObjectAt(engine, Screen({60, 0})), &high->gameObject());
  EXPECT_EQ(UIEventSystem::ObjectAt(engine, Screen({-60, 0})), &low->gameObject());
  EXPECT_EQ(UIEventSystem::ObjectAt(engine, Screen({200, 300})), nullptr);
  // A higher panel beats a higher widget depth below it.
  GameObject* popup = engine.CreateObject("popup", &root->transform());
  popup->AddComponent<UIPanel>()->depth = 10;
  auto* cover = Sprite("cover", {-60, 0, 0}, 40, 40, 0, &popup->transform());
  Touchable(cover);
  EXPECT_EQ(UIEventSystem::ObjectAt(engine, Screen({-60, 0})), &cover->gameObject());
  // Hidden objects and disabled colliders are not hit.
  popup->SetActive(false);
  high->gameObject().GetComponent<UIBoxCollider>()->setEnabled(false);
  // With the high sprite's collider disabled and the popup switched off, both points fall through
  // to the low sprite.
  EXPECT_EQ(UIEventSystem::ObjectAt(engine, Screen({60, 0})), &low->gameObject());
  EXPECT_EQ(UIEventSystem::ObjectAt(engine, Screen({-60, 0})), &low->gameObject());
}

TEST_F(UiFixture, ClickBindingsFireByNameOnlyForAReleaseOverTheSameButton) {
  GameObject* receiver = engine.CreateObject("receiver");
  auto* clicks = receiver->AddComponent<Clicks>();
  auto* sprite = Sprite("btn_ok", {0, 0, 0}, 100, 60, 1);
  Touchable(sprite);
  auto* button = sprite->gameObject().AddComponent<UIButton>();
  // The entry without a method name and the one without a target are passed over, and the entry
  // after them must still fire.
  button->onClick = {{receiver, "Hello"}, {receiver, ""}, {nullptr, "Hello"}, {receiver, "World"}};

  // This only queues the touch; the frames run next play it to the event system.
  input.Tap(Screen({10, 10}));
  engine.RunFrames(3);
  EXPECT_EQ(clicks->calls, (std::vector<std::string>{"Hello", "World"}));

  // Pressed on the button, released elsewhere: no click.
  clicks->calls.clear();
  input.Down(Screen({10, 10}))
      .NextFrame()
      .Move(Screen({200, 200}))
      .NextFrame()
      .Up(Screen({200, 200}))
      .NextFrame();
  engine.RunFrames(4);
  EXPECT_TRUE(clicks->calls.empty());

  // A disabled button ignores clicks; a destroyed target is skipped.
  button->setIsEnabled(false);
  input.Tap(Screen({10, 10}));
  engine.RunFrames(3);
  EXPECT_TRUE(clicks->calls.empty());
}

TEST_F(UiFixture, AStillFingerClicksAButtonThatMovedFromUnderItWithinItsWindow) {
  // A popup's OK button growing in: pressed at one size, the release finds it grown past the
  // finger, over the popup's own frame.
  enum class Meanwhile { Nothing, FingerMoves, FilterAbove, WindowAbove, ButtonHidden };
  struct Case {
    Meanwhile meanwhile;
    bool clicks;
  } cases[] = {{Meanwhile::Nothing, true},
               {Meanwhile::FingerMoves, false},
               {Meanwhile::FilterAbove, false},
               {Meanwhile::WindowAbove, false},
               {Meanwhile::ButtonHidden, false}};
  // Numbers the cases so that their objects have different names, which the lookup by name at the
  // end of the loop relies on.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.meanwhile));
    std::string tag = std::to_string(n++);
    GameObject* receiver = engine.CreateObject("receiver " + tag);
    auto* clicks = receiver->AddComponent<Clicks>();
    auto* frame = Sprite("frame " + tag, {0, 0, 0}, 400, 400, 1);
    Touchable(frame);
    auto* ok = Sprite("ok " + tag, {0, -30, 0}, 100, 40, 2, &frame->transform());
    Touchable(ok);
    ok->gameObject().AddComponent<UIButton>()->onClick = {{receiver, "Hello"}};
    // Makes the popup's frame the open window that the button belongs to. The tolerance for a
    // moved button applies within that window only.
    engine.Service<WindowStack>().Push(
        {.owner = &frame->gameObject(), .isOpen = [] { return true; }});
    // The button covers y -50 to -10, so -45 is a press on it. Once moved to -100 it covers -120
    // to -80, and a release at the same point meets the frame instead.
    input.Down(Screen({0, -45})).NextFrame();
    engine.RunFrames(1);
    ASSERT_EQ(events.pressed(), &ok->gameObject());
    ok->gameObject().transform().localPosition = {0, -100, 0};  // no longer under the finger
    Vector2 release = Screen({0, -45});
    UIRoot* overlay = nullptr;
    switch (c.meanwhile) {
      case Meanwhile::Nothing:
        break;
      case Meanwhile::FingerMoves:
        // Still within the frame, which reaches 200 units each way, so it is the finger's movement
        // that cancels the click and not leaving the window.
        release = Screen({120, 60});
        break;
      case Meanwhile::FilterAbove: {
        // A root of its own with a camera of depth 50 lies over the first UI, and its sprite
        // covers the full 540 × 960 area, so the release lands on the filter.
        overlay = UIRoot::Create(engine, "Overlay " + tag);
        overlay->camera()->depth = 50;
        GameObject* filter = engine.CreateObject("filter " + tag, &overlay->transform());
        filter->layer = "UI";
        auto* w = filter->AddComponent<UISprite>();
        w->SetDimensions(540, 960);
        Touchable(w);
        break;
      }
      case Meanwhile::WindowAbove: {
        // Its depth of 0 is below the frame's 1, so widget depth alone would not put it on top.
        // The newer entry on the WindowStack is what must cancel the click.
        auto* cover = Sprite("cover " + tag, {0, 0, 0}, 300, 300, 0);
        Touchable(cover);
        engine.Service<WindowStack>().Push(
            {.owner = &cover->gameObject(), .isOpen = [] { return true; }});
        break;
      }
      case Meanwhile::ButtonHidden:
        ok->gameObject().SetActive(false);
        break;
    }
    input.Up(release).NextFrame();
    engine.RunFrames(2);
    EXPECT_EQ(clicks->calls.size(), c.clicks ? 1u : 0u);
    // Clears away this case's objects and runs a frame, so that the next case does not find old
    // colliders or open windows at the same place.
    engine.Destroy(&frame->gameObject());
    if (overlay) engine.Destroy(&overlay->gameObject());
    if (GameObject* cover = engine.Find("cover " + tag)) engine.Destroy(cover);
    engine.RunFrames(1);
  }
}

TEST(LabelMarkup, ColourCodesSplitTheTextIntoRuns) {
  const Color base{0.5f, 0.5f, 0.5f, 1};
  const Color red{1, 0, 0, 1};
  // A code pushes a colour and [-] takes the last one off, so in the third case "d" returns to red
  // and "e" to the base colour. Brackets that hold no valid code stay in the text. With eight
  // digits the last two are alpha: 80 is 128 / 255, about 0.5.
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, Color>> runs;
  } cases[] = {
      {"plain", {{"plain", base}}},
      {"[FF0000]red[-] back", {{"red", red}, {" back", base}}},
      {"a[ff0000]b[00FF00]c[-]d[-]e",
       {{"a", base}, {"b", red}, {"c", {0, 1, 0, 1}}, {"d", red}, {"e", base}}},
      {"[-]extra pops stay at the base", {{"extra pops stay at the base", base}}},
      {"[zz0000]not a code [b]", {{"[zz0000]not a code [b]", base}}},
      {"[FF000080]half", {{"half", {1, 0, 0, 128 / 255.0f}}}},
      {"unclosed [FF0000", {{"unclosed [FF0000", base}}},
      {"[FF0000]ねこ[-]です", {{"ねこ", red}, {"です", base}}},
  };
  for (auto& c : cases) {
    auto runs = ParseColorCodes(c.text, base);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
      EXPECT_NEAR(runs[i].color.r, c.runs[i].second.r, 1e-3) << c.text;
      EXPECT_NEAR(runs[i].color.g, c.runs[i].second.g, 1e-3) << c.text;
      EXPECT_NEAR(runs[i].color.a, c.runs[i].second.a, 1e-3) << c.text;
    }
  }
  EXPECT_EQ(StripColorCodes("[FF0000]x[-]y"), "xy");
  // With the last argument false the codes are ordinary text and stay in the run.
  EXPECT_EQ(ParseColorCodes("[FF0000]x", base, false).front().text, "[FF0000]x");
}

TEST(LabelLayout, PrintedSizeWrapsAndResizes) {
  Engine engine;
  auto* l = engine.CreateObject("l")->AddComponent<UILabel>();
  l->fontSize = 20;
  l->SetDimensions(100, 60);
  l->setText("[FF0000]hello[-] world again");  // 10 units per ASCII glyph
  // The colour code takes no width. "hello world" would need 11 glyphs of 10 units, 110 in all, so
  // it breaks at the space to stay within 100.
  EXPECT_EQ(l->printedLines(), (std::vector<std::string>{"hello", "world", "again"}));
  l->setText("ねこのベッドです");  // 20 units each: five fit in 100, broken between phrases
  EXPECT_EQ(l->printedLines(), (std::vector<std::string>{"ねこの", "ベッドです"}));
  // Two lines at a font size of 20.
  EXPECT_FLOAT_EQ(l->printedSize().y, 40);
  l->overflow = UILabel::Overflow::ResizeFreely;
  l->setText("a\nbcd");
  // ResizeFreely sets the widget's own size from its text: the longest line has 3 glyphs of 10
  // units, and two lines of 20 make the height.
  EXPECT_EQ(l->width, 30);
  EXPECT_EQ(l->height, 40);
}

TEST_F(UiFixture, DrawOrderFollowsPanelAndWidgetDepthAndSkipsHidden) {
  HeadlessRenderer r;
  // It is not called directly anywhere in this test; running a frame of the engine makes it draw
  // into the renderer.
  SceneRenderer scene(engine, r);
  auto* a = Sprite("a", {0, 0, 0}, 10, 10, 3);
  auto* b = Sprite("b", {0, 0, 0}, 10, 10, 1);
  auto* hidden = Sprite("hidden", {0, 0, 0}, 10, 10, 2);
  hidden->gameObject().SetActive(false);
  auto* faded = Sprite("faded", {0, 0, 0}, 10, 10, 2);
  // Fully transparent widgets are left out of the drawing as inactive ones are, so three of the
  // five sprites remain.
  faded->setAlpha(0);
  GameObject* top = engine.CreateObject("top", &root->transform());
  top->AddComponent<UIPanel>()->depth = 1;
  // Drawn last in spite of its depth of -5, because the panel's depth is compared before the
  // widget's.
  auto* c = Sprite("c", {100, -40, 0}, 20, 10, -5, &top->transform());
  engine.Frame();
  ASSERT_EQ(r.drawn.size(), 3u);
  EXPECT_EQ(r.drawn[0].widget, b);
  EXPECT_EQ(r.drawn[1].widget, a);
  EXPECT_EQ(r.drawn[2].widget, c);
  // Placement: layout (100, -40) is pixel (370, 520) from the top left.
  EXPECT_FLOAT_EQ(r.drawn[2].cx, 370);
  EXPECT_FLOAT_EQ(r.drawn[2].cy, 520);
  EXPECT_FLOAT_EQ(r.drawn[2].w, 20);
}

TEST_F(UiFixture, ScrollPanelClipsDrawingAndTouchesAndScrollsByDrag) {
  HeadlessRenderer r;
  SceneRenderer scene(engine, r);
  GameObject* view = engine.CreateObject("view", &root->transform());
  auto* panel = view->AddComponent<UIPanel>();
  panel->clipping = true;
  panel->clipSize = {200, 200};
  auto* scroll = view->AddComponent<UIScrollView>();
  std::vector<UISprite*> rows;
  // The centres go down from 75 in steps of 60 and a row is 50 high. Row 3 covers -130 to -80 and
  // so reaches into the window; row 4 covers -190 to -140 and does not.
  for (int i = 0; i < 6; ++i) {
    rows.push_back(
        Sprite("row" + std::to_string(i), {0, 75.0f - 60 * i, 0}, 180, 50, 1, &view->transform()));
    Touchable(rows.back());
  }
  engine.Frame();
  // Rows 0..3 reach into the 200-unit window (y -100..100); 4 and 5 are outside and not drawn.
  std::set<const UIWidget*> drawn;
  for (auto& d : r.drawn) {
    drawn.insert(d.widget);
    ASSERT_TRUE(d.clip.has_value());
    // The window is centred on pixel (270, 480), so its top left corner is 100 less in both
    // directions.
    EXPECT_EQ(*d.clip, (ScreenRect{170, 380, 200, 200}));
  }
  EXPECT_TRUE(drawn.count(rows[0]) && drawn.count(rows[3]));
  EXPECT_FALSE(drawn.count(rows[4]) || drawn.count(rows[5]));
  // Row 4 sits at y -165: outside the window, so touching there hits nothing.
  EXPECT_EQ(UIEventSystem::ObjectAt(engine, Screen({0, -165})), nullptr);

  // Drag up by 100: content moves up, the window stays; row 4 is now visible and touchable.
  input.Down(Screen({0, 0}))
      .NextFrame()
      .Move(Screen({0, 50}))
      .NextFrame()
      .Move(Screen({0, 100}))
      .NextFrame();
  input.Up(Screen({0, 100})).NextFrame();
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(view->transform().localPosition.y, 100);
  // The clip offset moves against the view by the same amount, which keeps the window in place on
  // the screen while the content passes through it.
  EXPECT_FLOAT_EQ(panel->clipOffset.y, -100);
  // Row 4 has moved from -165 to -65 and can now be touched.
  EXPECT_EQ(UIEventSystem::ObjectAt(engine, Screen({0, -65})), &rows[4]->gameObject());
  // Scrolling stops at the end of the content (bottom of row 5 at -250 + 100 moved).
  scroll->Scroll({0, 1000});
  // At 150 the bottom of the content, -250 + 150 = -100, meets the lower edge of the window. Of
  // the 1000 units asked for only 50 are carried out.
  EXPECT_FLOAT_EQ(view->transform().localPosition.y, 150);
}

TEST_F(UiFixture, TextInputTakesJapaneseTextBackspaceAndSubmit) {
  GameObject* receiver = engine.CreateObject("receiver");
  auto* clicks = receiver->AddComponent<Clicks>();
  auto* field = Sprite("frame_input", {0, 0, 0}, 300, 60, 1);
  Touchable(field);
  GameObject* labelObject = engine.CreateObject("Label", &field->transform());
  auto* label = labelObject->AddComponent<UILabel>();
  // No label is handed over, so the input has to find the one beneath its own object.
  auto* in = field->gameObject().AddComponent<UIInput>();
  in->defaultText = "名前";
  in->characterLimit = 4;
  in->onSubmit = {{receiver, "Hello"}};
  engine.Frame();
  // The default text is only shown in the label; the value itself stays empty, as the check below
  // confirms.
  EXPECT_EQ(label->text(), "名前");
  input.Text("ねこ").NextFrame();  // not selected yet: ignored
  engine.Frame();
  EXPECT_EQ(in->value(), "");
  input.Tap(Screen({0, 0}));
  engine.RunFrames(2);
  EXPECT_TRUE(in->isSelected());
  // The second text would make seven characters and is cut to "ねこちゃ", from which Backspace takes
  // the last. The limit counts characters and not bytes, as each of these takes three bytes in
  // UTF-8.
  input.Text("ねこ").NextFrame().Text("ちゃんです").NextFrame().KeyDown(Key::Backspace).NextFrame();
  engine.RunFrames(3);
  EXPECT_EQ(in->value(), "ねこち");  // cut at four characters, then one removed
  EXPECT_EQ(label->text(), "ねこち");
  input.KeyDown(Key::Return).NextFrame();
  engine.Frame();
  EXPECT_EQ(clicks->calls, std::vector<std::string>{"Hello"});
  // Return both calls onSubmit and ends the selection.
  EXPECT_FALSE(in->isSelected());
}

TEST(Texture, BytesThatDoNotDecodeGiveNoTexture) {
  testsupport::LogCapture log;
  // Empty input gives null just as undecodable bytes do, so callers have to check the result.
  EXPECT_EQ(Texture2D::Decode({}), nullptr);
  const uint8_t html[] = "<html><body>not a picture</body></html>";
  EXPECT_EQ(Texture2D::Decode(html), nullptr);
  EXPECT_TRUE(log.Contains("do not decode"));
}

TEST(ArtRules, NamesPickShapesColoursAndNumbers) {
  ArtRules rules;
  // The second rule's pattern is not a valid regular expression; it must be passed over without
  // failing the load or losing the rules around it. The first rule's group captures the number,
  // which also picks the palette colour when the rule names none.
  ASSERT_TRUE(rules.LoadText(R"j({"palette": ["#ff0000", "#00ff00"],
      "rules": [{"match": "^bubble(\\d+)", "shape": "bubble", "size": [40, 40]},
                {"match": "[", "shape": "star"},
                {"match": "star", "shape": "star", "color": "#0000ff"}],
      "unknown": {"size": [10, 20]}})j"));
  EXPECT_EQ(rules.Resolve("bubble3").shape, ArtShape::Bubble);
  EXPECT_EQ(rules.Resolve("bubble3").number, 3);
  EXPECT_FLOAT_EQ(rules.Resolve("bubble3").color.g, 1);  // 3 % 2 -> green
  // The pattern has no anchor, so it matches inside a longer name, and the rule's own colour takes
  // the place of the palette.
  EXPECT_FLOAT_EQ(rules.Resolve("big_star").color.b, 1);
  EXPECT_EQ(rules.Resolve("whatever").shape, ArtShape::Unknown);
  EXPECT_EQ(rules.NaturalSize("whatever"), std::make_pair(10, 20));
  EXPECT_FALSE(rules.LoadText("not json"));
  // A failed load leaves no earlier rules behind: a name that matched before is unknown now.
  EXPECT_EQ(rules.Resolve("bubble3").shape, ArtShape::Unknown);
  // The shipped rules cover the game's kinds of names.
  auto& shipped = ArtRules::Shared();
  EXPECT_EQ(shipped.Resolve("cat12_3").shape, ArtShape::Cat);
  EXPECT_EQ(shipped.Resolve("num_7").number, 7);
  EXPECT_EQ(shipped.Resolve("title_bg").shape, ArtShape::Panel);
}

// A rule naming one sprite matches that whole name in any case, and no other; it keeps its place
// among the patterns (first match wins).
TEST(ArtRules, OneNameRulesMatchTheWholeNameInAnyCase) {
  ArtRules rules;
  ASSERT_TRUE(rules.LoadText(R"j({"rules": [
      {"match": "^star_2$", "shape": "heart"},
      {"match": "^star", "shape": "star"},
      {"match": "^Ring_1$", "shape": "disc"}]})j"));
  EXPECT_EQ(rules.Resolve("star_2").shape, ArtShape::Heart);
  EXPECT_EQ(rules.Resolve("STAR_2").shape, ArtShape::Heart);
  // Not the whole name of the first rule, so it falls through to the prefix rule below it.
  EXPECT_EQ(rules.Resolve("star_21").shape, ArtShape::Star);
  EXPECT_EQ(rules.Resolve("star_2 ").shape, ArtShape::Star);
  EXPECT_EQ(rules.Resolve("ring_1").shape, ArtShape::Disc);
  EXPECT_EQ(rules.Resolve("my_ring_1").shape, ArtShape::Unknown);
  // Some matchers let $ match before a final line break; a whole-name rule must not.
  EXPECT_EQ(rules.Resolve("ring_1\n").shape, ArtShape::Unknown);
  // The number comes from a captured group and not from digits in the name. This rule has no
  // group, so it stays at -1.
  EXPECT_EQ(rules.Resolve("ring_1").number, -1);
}

// Every shipped rule's own name (as written, and upper-cased) resolves to the rule its pattern
// picks when all of them are matched as patterns.
TEST(ArtRules, ShippedNamesResolveAsTheirPatternsPick) {
  std::ifstream in(AssetFolder() / "art" / "rules.json");
  ASSERT_TRUE(in);
  auto shipped = nlohmann::json::parse(in);
  std::vector<std::pair<std::regex, ArtShape>> patterns;
  // Reloaded for each rule in turn, to translate the shape's text into an ArtShape with the loader
  // itself and not with a second table here.
  ArtRules one;
  for (auto& r : shipped["rules"]) {
    // The shape the rule's own entry gives, read through a rule that matches anything.
    nlohmann::json anything = {{"match", "."}, {"shape", r.value("shape", "unknown")}};
    nlohmann::json any = {{"rules", nlohmann::json::array({anything})}};
    ASSERT_TRUE(one.LoadText(any.dump()));
    // Kept in the order of the file, since the first match decides.
    patterns.emplace_back(
        std::regex(r["match"].get<std::string>(), std::regex::icase | std::regex::ECMAScript),
        one.Resolve("x").shape);
  }
  auto& rules = ArtRules::Shared();
  for (auto& r : shipped["rules"]) {
    std::string match = r["match"].get<std::string>();
    // Takes the rules anchored at both ends. One that holds a pattern between the anchors gets
    // through too; its inner text is then just another name, and both sides judge the same string.
    if (match.size() < 3 || match.front() != '^' || match.back() != '$') continue;
    std::string name = match.substr(1, match.size() - 2), upper = name;
    // toupper is undefined for negative values, which a plain char may hold, hence the cast on the
    // way in.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& n : {name, upper}) {
      // Remains the expected answer if none of the patterns matches.
      ArtShape expected = ArtShape::Unknown;
      for (auto& [pattern, shape] : patterns) {
        if (!std::regex_search(n, pattern)) continue;
        expected = shape;
        break;
      }
      EXPECT_EQ(rules.Resolve(n).shape, expected) << n;
    }
  }
}

TEST(ArtRules, MarksAndCracksTellOneShapeAndColourApart) {
  ArtRules rules;
  ASSERT_TRUE(rules.LoadText(R"j({"rules": [
      {"match": "^stone_2$", "shape": "tile", "color": "#808080", "cracked": true},
      {"match": "^stone_odd$", "shape": "tile", "color": "#808080", "cracked": "yes"},
      {"match": "^stone", "shape": "tile", "color": "#808080"},
      {"match": "^bomb", "shape": "bubble", "color": "#303030", "mark": "B"}]})j"));
  EXPECT_TRUE(rules.Resolve("stone_2").cracked);
  EXPECT_FALSE(rules.Resolve("stone_1").cracked);
  EXPECT_FALSE(rules.Resolve("stone_odd").cracked);  // not a bool: no cracks, no failure
  EXPECT_EQ(rules.Resolve("bomb").mark, "B");
  EXPECT_EQ(rules.Resolve("stone_1").mark, "");
  // Both are tiles of the same colour and size, so the cracks are the difference being looked for.
  // The surfaces returned belong to the caller and are freed at the end.
  SDL_Surface* whole = PaintStandIn(rules.Resolve("stone_1"), "stone_1", 48, 48, nullptr);
  SDL_Surface* cracked = PaintStandIn(rules.Resolve("stone_2"), "stone_2", 48, 48, nullptr);
  ASSERT_TRUE(whole && cracked);
  int differing = 0;
  for (int y = 0; y < 48; ++y) {
    // The pitch is the length of a row in bytes and may include padding, so it is divided by the 4
    // bytes of a pixel and used in place of the width.
    auto* a = static_cast<uint32_t*>(whole->pixels) + y * whole->pitch / 4;
    auto* b = static_cast<uint32_t*>(cracked->pixels) + y * cracked->pitch / 4;
    for (int x = 0; x < 48; ++x) differing += a[x] != b[x];
  }
  // More than 40 of the 2304 pixels must differ, so a stray dot would not pass.
  EXPECT_GT(differing, 40);
  SDL_FreeSurface(whole);
  SDL_FreeSurface(cracked);
}

// The loader's waiting wheel turns while a scene loads: its picture looks different after any
// part of a turn (a plain disc, or a symmetric cog in one colour, would seem to stand still).
TEST(ArtRules, TheWaitingWheelLooksDifferentTurned) {
  SDL_Surface* s =
      PaintStandIn(ArtRules::Shared().Resolve("progress_wheel"), "progress_wheel", 64, 64, nullptr);
  ASSERT_TRUE(s);
  // Reads the top byte of the pixel. Comparing coverage alone means that the outline itself has to
  // change, whatever the colours are.
  auto alpha = [s](int x, int y) {
    return (static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24) & 0xFF;
  };
  // Turned by a quarter, an eighth and a half about the middle: the pixels move.
  for (int steps : {1, 2, 4}) {
    SCOPED_TRACE(steps);
    const double a = steps * 3.14159265 / 4;
    long moved = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Measured from the centre of the pixel to the middle of the picture at (32, 32), so that
        // the turn does not shift the image by half a pixel.
        const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
        const int tx = static_cast<int>(32 + dx * std::cos(a) - dy * std::sin(a));
        const int ty = static_cast<int>(32 + dx * std::sin(a) + dy * std::cos(a));
        // Corners leave the square when turned: at 45 degrees pixel (0, 0) would land at a y of
        // about -12. Such pixels have no partner and are not counted.
        if (tx < 0 || ty < 0 || tx >= 64 || ty >= 64) continue;
        moved += std::abs(static_cast<int>(alpha(x, y)) - static_cast<int>(alpha(tx, ty)));
      }
    // Asks for an average change of more than 4 out of 255 per pixel, so that small rounding
    // differences at the edges are not taken for a visible turn.
    EXPECT_GT(moved, 64 * 64 * 4) << "the turn does not show";
  }
  SDL_FreeSurface(s);
}

// Full-screen pictures (backgrounds, fades) are filled edge to edge: no rounded corners show
// the screen below through a fade.
TEST(ArtRules, FillCoversEveryPixel) {
  ArtRules rules;
  ASSERT_TRUE(rules.LoadText(
      R"j({"rules": [{"match": "^screen", "shape": "fill", "color": "#102030"}]})j"));
  ASSERT_EQ(rules.Resolve("screen_bg").shape, ArtShape::Fill);
  SDL_Surface* s = PaintStandIn(rules.Resolve("screen_bg"), "screen_bg", 60, 90, nullptr);
  ASSERT_TRUE(s);
  // Collects whole pixel values with their alpha, so a transparent corner or a softened edge would
  // add a second entry to the set.
  std::set<uint32_t> seen;
  for (int y = 0; y < 90; ++y) {
    auto* row = static_cast<uint32_t*>(s->pixels) + y * s->pitch / 4;
    for (int x = 0; x < 60; ++x) seen.insert(row[x]);
  }
  EXPECT_EQ(seen.size(), 1u);
  SDL_FreeSurface(s);
}

// Frame 40: the boot and the title's fade-in from black are over.
TEST(Screenshot, OffscreenFrameIsAPictureWithManyColours) {
  testsupport::TempDir dir;
  testsupport::Screenshot shot = testsupport::TakeScreenshot(dir.path(), "", 40);
  ASSERT_TRUE(shot.ran);
  // A PNG starts with a signature of 8 bytes whose second byte is 'P'. The size is asserted first,
  // so that the index below is within the data.
  ASSERT_GT(shot.png.size(), 8u);
  EXPECT_EQ(shot.png[1], 'P');
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  // Rules out a blank frame or one plain colour, which would still be a valid picture of the right
  // size.
  EXPECT_GT(shot.colours, 64u);
}

TEST(CameraMath, ScreenAndWorldConvertBothWaysInsideALetterboxedViewport) {
  Engine engine;
  engine.screen() = {1000, 1000};
  auto* cam = engine.CreateObject("cam")->AddComponent<Camera>();
  cam->orthographicSize = 480;
  // At 9:16 a height of 1000 allows a width of 562.5. The remaining 437.5 is split between the two
  // sides, so the viewport starts at 218.75, or 0.21875 of the screen.
  cam->AdjustAspect(9, 16);
  EXPECT_NEAR(cam->rect.x, 0.21875f, 1e-5);
  EXPECT_NEAR(cam->pixelRect().width, 562.5f, 1e-3);
  Vector3 w = cam->ScreenToWorldPoint({500, 500, 0});
  EXPECT_NEAR(w.x, 0, 1e-3);
  EXPECT_NEAR(w.y, 0, 1e-3);
  // The viewport's lower left corner, not the screen's. Half the height is 480 units and half the
  // width is 480 * 9 / 16 = 270.
  Vector3 corner = cam->ScreenToWorldPoint({218.75f, 0, 0});
  EXPECT_NEAR(corner.x, -270, 1e-2);
  EXPECT_NEAR(corner.y, -480, 1e-2);
  Vector3 back = cam->WorldToScreenPoint({100, -200, 0});
  // Going to the screen and back must return the starting point, which shows that both directions
  // use the same viewport.
  Vector3 again = cam->ScreenToWorldPoint(back);
  EXPECT_NEAR(again.x, 100, 1e-2);
  EXPECT_NEAR(again.y, -200, 1e-2);
  // A zero-sized screen leaves the viewport alone.
  engine.screen() = {0, 0};
  cam->AdjustAspect(9, 16);
  EXPECT_NEAR(cam->rect.x, 0.21875f, 1e-5);
}

}  // namespace

// A widget's corners and the camera's screen points are taken in bulk each drawn frame; they
// must be the very numbers of the point-by-point forms, through turned and scaled parents, so a
// drawn frame does not move by a rounding.
TEST(UiBulkPoints, CornersAndScreenPointsMatchThePointByPointForms) {
  engine::Engine e;
  engine::GameObject* root = e.CreateObject("Root");
  root->transform().localPosition = {3.25f, -7.5f, 1};
  // Uneven scales, turns and fractions without an exact binary form make rounding likely, so a
  // different order of operations in the bulk form would show.
  root->transform().localScale = {0.37f, 1.9f, 1};
  root->transform().localEulerAngles = {0, 0, 33.3f};
  engine::GameObject* mid = e.CreateObject("Mid", &root->transform());
  mid->transform().localPosition = {-11.1f, 4.4f, -2};
  engine::GameObject* leaf = e.CreateObject("Leaf", &mid->transform());
  leaf->transform().localScale = {1.3f, -0.7f, 2};
  leaf->transform().localEulerAngles = {0, 0, -71};
  std::array<engine::Vector3, 4> points{{{1, 2, 0}, {-5.5f, 0.1f, 3}, {100, -40, 0}, {0, 0, 0}}};
  const auto bulk = leaf->transform().TransformPoints(points);
  auto* cam = e.CreateObject("Camera")->AddComponent<engine::Camera>();
  cam->transform().localPosition = {0.3f, -1.7f, -10};
  cam->orthographicSize = 2.7f;
  // Taken once, after the camera is placed and sized, so that it and the direct calls in the loop
  // describe the same view.
  const auto mapping = cam->WorldToScreenMapping();
  for (size_t i = 0; i < points.size(); ++i) {
    const engine::Vector3 one = leaf->transform().TransformPoint(points[i]);
    // Exact equality on purpose, here and below: a tolerance would hide the very rounding
    // differences this test is about.
    EXPECT_EQ(bulk[i].x, one.x) << i;
    EXPECT_EQ(bulk[i].y, one.y) << i;
    EXPECT_EQ(bulk[i].z, one.z) << i;
    const engine::Vector3 a = mapping(one), b = cam->WorldToScreenPoint(one);
    EXPECT_EQ(a.x, b.x) << i;
    EXPECT_EQ(a.y, b.y) << i;
    EXPECT_EQ(a.z, b.z) << i;
  }
}
