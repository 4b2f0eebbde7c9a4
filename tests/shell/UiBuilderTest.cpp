/*
 * Builds nodes, sprites, labels, buttons and popups through shell::UiBuilder on a running engine
 * and checks their layer, style, click delivery and open state. The fixture owns the engine, the
 * scripted input and the event system, and SetUp connects the input and creates the root before a
 * test builds anything. Clicks travel from TapAt through the event system to a receiver that
 * counts them, so the counter can be read as soon as TapAt returns.
 */
#include "shell/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/UIEventSystem.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "shell/MessageWindow.h"

namespace {

// The button knows its receiver only as an object and a method name, so "OnPlay" has to be bound
// here for a click to find the method.
struct Clicks : engine::Behaviour<Clicks> {
  int count = 0;
  void OnPlay() { ++count; }
  static void BindMethods(engine::MethodTable& t) { t.Bind("OnPlay", &Clicks::OnPlay); }
};

// A 540 × 960 game area with the UI root: one layout unit is one pixel, the centre at (270, 480).
struct UiBuilderTest : ::testing::Test {
  engine::Engine engine;
  engine::ScriptedInput input;
  engine::UIEventSystem events{engine};
  engine::UIRoot* root = nullptr;
  void SetUp() override {
    engine.SetInputSource(&input);
    root = engine::UIRoot::Create(engine);
  }
  // A 200 × 100 button at the centre that counts its clicks.
  Clicks* PlayButton(const shell::UiBuilder& ui) {
    engine::GameObject* receiver = engine.CreateObject("Receiver");
    ui.Button(&root->transform(), {.name = "Play",
                                   .sprite = "button_play",
                                   .size = {200, 100},
                                   .depth = 1,
                                   .target = receiver,
                                   .method = "OnPlay"});
    // The counter joins the receiver after the button is built, so the method name can only be
    // resolved later than the build.
    return receiver->AddComponent<Clicks>();
  }
  void TapAt(engine::Vector2 ui) {
    // Moves a point measured from the centre to one measured from the corner: {90, 40} becomes
    // (360, 520). The tap is only scripted here and takes effect in the frames that follow.
    input.Tap({ui.x + 270, ui.y + 480});
    engine.RunFrames(3);
  }
};

TEST_F(UiBuilderTest, EveryPieceIsOnTheBuildersLayerInItsStyle) {
  const engine::Color ink{0.1f, 0.2f, 0.3f, 1};
  const shell::UiBuilder ui{engine, {.layer = "Map", .ink = ink, .leading = 12}};
  engine::Transform* t = &ui.Node(nullptr, {.name = "Page"})->transform();
  ui.Sprite(t, {.name = "Sprite", .sprite = "dog_1", .size = {10, 10}});
  engine::UILabel* plain = ui.Label(t, {.name = "Plain", .text = "a", .fontSize = 20});
  engine::UILabel* red =
      ui.Label(t, {.name = "Red", .text = "b", .color = engine::Color{1, 0, 0, 1}});
  engine::GameObject* button =
      ui.Button(t, {.name = "Play", .sprite = "button_play", .size = {100, 80}, .caption = "Go"});
  ui.Blocker(t, {.name = "Blocker"});
  ui.Popup(t, {.name = "Popup"});
  ui.TextPopup(t, {.name = "Text", .size = {200, 100}});

  // Walks the whole tree from the page down, the page included, so parts nested inside a button or
  // popup are checked for the layer too.
  for (std::vector<engine::Transform*> todo{t}; !todo.empty();) {
    engine::Transform* at = todo.back();
    todo.pop_back();
    EXPECT_EQ(at->gameObject().layer, "Map") << at->gameObject().name;
    todo.insert(todo.end(), at->children().begin(), at->children().end());
  }
  // The font size and the style's leading make the height: 20 + 12 = 32.
  EXPECT_EQ(plain->height, 32);
  EXPECT_EQ(plain->color, ink);
  EXPECT_EQ(red->color, (engine::Color{1, 0, 0, 1}));
  auto* caption =
      button->transform().Find("Play Label")->gameObject().GetComponent<engine::UILabel>();
  EXPECT_EQ(caption->text(), "Go");
  EXPECT_EQ(caption->color, ink);
}

TEST_F(UiBuilderTest, AButtonCallsItsTargetByNameAndOneWithoutOnlyCatchesTouches) {
  const shell::UiBuilder ui{engine};
  Clicks* clicks = PlayButton(ui);
  // The button reaches 100 to each side and 50 up and down, so (90, 40) is just inside and (110,
  // 0) is 10 units past its edge.
  TapAt({90, 40});
  EXPECT_EQ(clicks->count, 1);
  TapAt({110, 0});  // beside it
  EXPECT_EQ(clicks->count, 1);

  // The cover has no target but a greater depth. It spans -50 to 50, so it takes the tap at the
  // centre while x = 80 still reaches the button below.
  ui.Button(&root->transform(),
            {.name = "Cover", .sprite = "button_small", .size = {100, 100}, .depth = 2});
  TapAt({0, 0});
  EXPECT_EQ(clicks->count, 1);
  TapAt({80, 0});  // the part the cover leaves free
  EXPECT_EQ(clicks->count, 2);
}

TEST_F(UiBuilderTest, PopupsStartClosedAndAnOpenTextPopupSwallowsTouches) {
  const shell::UiBuilder ui{engine};
  MessageWindow* popup = ui.Popup(&root->transform(), {.name = "Popup", .depth = 10});
  // A plain popup keeps its own object active and switches off its window and fillter, whereas a
  // text popup starts with its whole object inactive.
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(shell::PopupContent(popup), popup->transform().Find("Window"));
  EXPECT_FALSE(popup->window.Get()->activeSelf());
  EXPECT_FALSE(popup->fillter.Get()->activeSelf());

  Clicks* clicks = PlayButton(ui);
  MessageWindow* text =
      ui.TextPopup(&root->transform(), {.name = "Notice", .size = {300, 200}, .depth = 20});
  EXPECT_FALSE(text->gameObject().activeSelf());
  text->setText("Not enough diamonds");
  EXPECT_EQ(
      text->transform().Find("NoticeText")->gameObject().GetComponent<engine::UILabel>()->text(),
      "Not enough diamonds");
  // This point lies in the button and in the 300 × 200 popup alike, so the same tap counts while
  // the popup is inactive and is swallowed once it is active.
  TapAt({0, -40});
  EXPECT_EQ(clicks->count, 1);
  text->gameObject().SetActive(true);
  TapAt({0, -40});
  EXPECT_EQ(clicks->count, 1);
}

}  // namespace
