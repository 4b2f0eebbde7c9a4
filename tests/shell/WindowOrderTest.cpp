// The window opened last is drawn above every open one and takes the touches; nothing under it
// does, whatever depths their builders gave them. A plain pair of popups, the transfer window's
// "Invalid code." over its text boxes, and the map's level popup over the stage icons.
#include <gtest/gtest.h>

#include "engine/CameraStack.h"
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/UIButton.h"
#include "engine/UIEventSystem.h"
#include "engine/UIInput.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/WindowStack.h"
#include "scenes/SceneList.h"
#include "shell/DeviceChangeCode.h"
#include "shell/Header.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"
#include "shell/SettingWindow.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "shell/UiBuilder.h"
#include "stage/MapWindow.h"
#include "stage/StageIcon.h"
#include "stage/StageSelectManager.h"
#include "support/OnTop.h"

using namespace shelltest;

namespace {

// Buttons of either popup can point at one counter, so a tap that reached two of them would show
// as a count of two.
struct Clicks : engine::Behaviour<Clicks> {
  int n = 0;
  void Hit() { ++n; }
  static void BindMethods(engine::MethodTable& t) { t.Bind("Hit", &Clicks::Hit); }
};

class WindowOrderTest : public ShellTest {
 protected:
  WindowOrderTest() {
    // The engine comes from the base fixture, which is complete by the time this constructor body
    // runs.
    events = std::make_unique<engine::UIEventSystem>(engine());
    engine().SetInputSource(&input);
  }
  // Drops the event system first, while the scripted input and the base's engine still exist.
  ~WindowOrderTest() override { events.reset(); }
  // Where each widget came in the last drawn frame (later is above).
  int DrawnAt(const engine::UIWidget* w) {
    for (size_t i = 0; i < renderer.drawn.size(); ++i)
      if (renderer.drawn[i].widget == w) return static_cast<int>(i);
    // A widget that was not drawn gets -1, which compares as below every drawn one. A test that
    // needs the widget on screen has to check for that itself.
    return -1;
  }
  // Projects through the last listed camera that sees the object's layer. At least one camera must
  // see it, since the result is used without a null check.
  engine::Vector2 ScreenOf(engine::GameObject& o) {
    engine::Camera* best = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->SeesLayer(o.layer)) best = c;
    engine::Vector3 p = best->WorldToScreenPoint(o.transform().position());
    return {p.x, p.y};
  }
  engine::HeadlessRenderer renderer;
  engine::ScriptedInput input;
  std::unique_ptr<engine::UIEventSystem> events;
};

TEST_F(WindowOrderTest, ALaterPopupIsDrawnAboveAndAloneTakesTouches) {
  // Ties the engine's drawing to the fixture's renderer, whose list DrawnAt searches. It has to
  // exist before the frames that are to be inspected.
  engine::SceneRenderer drawing(engine(), renderer);
  engine::UIRoot* root = engine::UIRoot::Create(engine());
  const shell::UiBuilder ui{engine()};
  auto* clicks = engine().CreateObject("Clicks")->AddComponent<Clicks>();
  // The first popup was built with the higher depths; the second opens over it.
  MessageWindow* first = ui.Popup(&root->transform(), {.name = "First", .depth = 500});
  engine::GameObject* firstButton =
      ui.Button(shell::PopupContent(first), {.name = "First Button",
                                             .sprite = "button_small",
                                             .pos = {0, 300, 0},
                                             .size = {200, 80},
                                             .depth = 510,
                                             .target = &clicks->gameObject(),
                                             .method = "Hit"});
  MessageWindow* second = ui.Popup(&root->transform(), {.name = "Second", .depth = 100});
  // The frame reaches only 100 units up from the centre and the first popup's button sits at 300,
  // so the frame itself does not cover the button. A refused tap there must come from the later
  // popup blocking touches beyond its frame.
  engine::UISprite* secondFrame = ui.Sprite(
      shell::PopupContent(second),
      {.name = "Second Frame", .sprite = "popup_frame", .size = {300, 200}, .depth = 101});
  first->Open();
  Frames(30);
  input.Tap(ScreenOf(*firstButton));
  Frames(3);
  // Proves that the button works and is hit at this point. Without it the unchanged count further
  // down would say nothing.
  ASSERT_EQ(clicks->n, 1) << "the first popup alone takes its button's tap";

  second->Open();
  Frames(30);
  // By the builders' depths, 101 against 510, the frame would lie below the button. Only the order
  // of opening can put it above.
  EXPECT_GT(DrawnAt(secondFrame), DrawnAt(firstButton->GetComponent<engine::UISprite>()));
  input.Tap(ScreenOf(*firstButton));
  Frames(3);
  EXPECT_EQ(clicks->n, 1) << "a button under the later popup took a tap";

  second->Close();
  Frames(30);
  input.Tap(ScreenOf(*firstButton));
  Frames(3);
  EXPECT_EQ(clicks->n, 2) << "with the later popup gone the first takes touches again";
}

// A window of the shell's overlay (a camera above the screen's) stays on top of a screen's window
// opened after it: it is drawn last at its centre, alone takes the tap there, and the back key
// closes it first, as the player sees them stacked.
TEST_F(WindowOrderTest, AWindowOfAHigherCameraStaysOnTopOfALaterOneBelow) {
  engine::SceneRenderer drawing(engine(), renderer);
  engine::UIRoot* screen = engine::UIRoot::Create(engine());
  engine::UIRoot* overlay = engine::UIRoot::Create(engine(), "Overlay");
  // Both roots live in one engine, and it is this camera depth that ranks the overlay above the
  // screen.
  overlay->camera()->depth = engine::CameraDepth::kShellOverlay;
  const shell::UiBuilder ui{engine()};
  auto* clicks = engine().CreateObject("Clicks")->AddComponent<Clicks>();
  MessageWindow* high = ui.Popup(&overlay->transform(), {.name = "High", .depth = 10});
  engine::GameObject* highButton =
      ui.Button(shell::PopupContent(high), {.name = "High Button",
                                            .sprite = "button_small",
                                            .size = {200, 80},
                                            .depth = 11,
                                            .target = &clicks->gameObject(),
                                            .method = "Hit"});
  // The lower window has every other advantage: it opens later, its depths are 500 and 510 against
  // 10 and 11, and its 300 × 120 button surrounds the other's 200 × 80. Only the camera can decide
  // for the upper one.
  MessageWindow* low = ui.Popup(&screen->transform(), {.name = "Low", .depth = 500});
  ui.Button(shell::PopupContent(low), {.name = "Low Button",
                                       .sprite = "button_small",
                                       .size = {300, 120},
                                       .depth = 510,
                                       .target = &clicks->gameObject(),
                                       .method = "Hit"});
  high->Open();
  Frames(30);
  low->Open();
  Frames(30);
  EXPECT_EQ(testsupport::NotOnTop(engine(), drawing, high->gameObject()), "");
  auto shown = engine().Service<engine::WindowStack>().Shown();
  ASSERT_EQ(shown.size(), 2u);
  // The stack lists its windows from bottom to top, so the last entry is the one the player sees
  // in front, even though it was opened first.
  EXPECT_EQ(shown.back(), &high->gameObject());
  input.Tap(*testsupport::CentreOf(engine(), *highButton));
  Frames(3);
  // Both buttons call the same counter, so 1 means that a single button received the tap.
  EXPECT_EQ(clicks->n, 1);
  // The call reports that a window was closed, and the two flags below show which one: the upper
  // is shut and the lower still open.
  EXPECT_TRUE(engine().Service<engine::WindowStack>().CloseTopmost());
  Frames(30);
  EXPECT_FALSE(high->openFlag());
  EXPECT_TRUE(low->openFlag());
}

// Enter with a field left empty says so, in the player's language, above the text boxes.
TEST_F(WindowOrderTest, TheTransferWindowSaysAFieldIsEmptyAboveItsTextBoxes) {
  engine::SceneRenderer drawing(engine(), renderer);
  engine::UIRoot* root = engine::UIRoot::Create(engine());
  DeviceChangeCode* code = shell::AddDeviceChangeCode(engine(), &root->transform());
  Frames(2);
  // Both rounds use the same window, which shows that the message follows the language at the time
  // of opening and is not fixed when the window is built.
  for (bool english : {false, true}) {
    int language = english ? MainManager::languageEnglish : MainManager::languageJapanese;
    engine().preferences().SetInt(MainManager::settingLanguageKey, language);
    engine().preferences().SetInt(MainManager::settingButtonLanguageKey, language);
    code->OpenCodeWindow();
    Frames(30);
    // Only one of the two fields is empty, which is already enough for the message.
    code->uiInputChangeCode->setValue("123456789");
    code->uiInputInvitationCode->setValue("");
    code->DeviceExecuteDeviceChange();
    Frames(30);
    MessageWindow* error = code->errorWindow.Get();
    // The window reference is tested before its flag is read, so a missing window fails the test
    // with a message and is not dereferenced.
    ASSERT_TRUE(error && error->openFlag()) << "an empty field says nothing";
    EXPECT_EQ(code->errorLabel->text(),
              english ? "Please enter both the takeover code and the invitation code."
                      : "引き継ぎコードと招待コードの両方を入力してください。");
    int errorAt = DrawnAt(code->errorLabel.Get());
    // The label must really have been drawn: with -1 here the comparisons below would have no
    // meaning.
    ASSERT_GE(errorAt, 0);
    // Covers the widgets on each box's object and on its children, so a text or caret drawn over
    // the message would be caught as well.
    for (engine::UIInput* box : {code->uiInputChangeCode.Get(), code->uiInputInvitationCode.Get()})
      for (engine::UIWidget* w : box->gameObject().GetComponentsInChildren<engine::UIWidget>())
        EXPECT_LT(DrawnAt(w), errorAt) << w->gameObject().name;
    // The error and then the code window are closed, so the second language starts from a closed
    // state.
    error->Close();
    code->codeWindow->Close();
    Frames(30);
  }
}

TEST_F(WindowOrderTest, ATapBesideTheMapsLevelPopupOpensNoStageUnderIt) {
  // Scenes and plugins are registered before the first load, because a scene is then asked for by
  // its name.
  scenes::RegisterAll();
  shell::RegisterDesktopShellPlugins();
  store.record.logoutTime = engine::Clock::NowTicks();
  store.record.newUser = 1;
  // Level 1 is what makes the later check against level 15 fall short and open the popup.
  store.record.level = 1;
  engine().LoadSceneNow("Start");
  auto settle = [&] {
    // Runs at least five frames, then goes on until the scene manager is idle, with 300 as the
    // limit. The first five do not ask the manager at all, so a change that has not yet begun is
    // not taken for a finished one.
    for (int i = 0; i < 300 && (i < 5 || SceneManager2::instance()->busy()); ++i) Frames(1);
    Frames(30);
  };
  settle();  // the title
  SceneManager2::instance()->Load("StageSelect000");
  settle();
  ASSERT_EQ(engine().activeSceneName(), "StageSelect000");
  StageIcon* icon = nullptr;
  for (StageIcon* i : engine().FindObjectsOfType<StageIcon>())
    if (i->stageIndex == 1) icon = i;
  ASSERT_TRUE(icon);
  // Without the popup the tap opens the stage's ready window.
  StageSelectManager* map = engine().FindObjectOfType<StageSelectManager>();
  // The same tap is tried first with nothing in the way. If it failed to open the ready window
  // here, the closed window at the end would prove nothing.
  input.Tap(ScreenOf(icon->gameObject()));
  Frames(40);
  ASSERT_TRUE(mapwindow::IsOpen(map->readyWindow.Get()));
  // The ready window has to be shut again, or the last check would find it open from this first
  // tap.
  map->CloseReadyWindow();
  Frames(40);
  Header* header = engine().FindObjectOfType<Header>();
  header->CheckLevel(15, true);
  Frames(30);
  ASSERT_TRUE(header->levelShortageWindow->openFlag());
  input.Tap(ScreenOf(icon->gameObject()));
  Frames(40);
  EXPECT_FALSE(mapwindow::IsOpen(map->readyWindow.Get()));
}

}  // namespace
