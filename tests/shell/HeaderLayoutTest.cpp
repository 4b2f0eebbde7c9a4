// The map's header as a player meets it after the first stage: every button of the bar stands
// clear of the others and its words can be read, in both languages and on both game areas; and
// the event world has its way back to the normal map.
#include <algorithm>

#include "data/WorldManager.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UIEventSystem.h"
#include "engine/UIInput.h"
#include "engine/UIWidget.h"
#include "engine/WindowStack.h"
#include "scenes/SceneList.h"
#include "shell/Header.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "shop/services/RewardWindow.h"
#include "shopcore/DiamondShop.h"
#include "support/TextSize.h"

using namespace shelltest;

namespace {

// Edges in screen pixels with y growing upwards: ScreenBox puts the smaller y in bottom and the
// larger in top, and the overlap check depends on that.
struct Box {
  float left, bottom, right, top;
};

// Runs the real scenes in an engine of a chosen size and language, with drawing caught by a
// headless renderer and taps fed from a scripted input. A test calls Open first, since painter,
// events and the loaded map come from there. The later suites in this document are aliases of this
// class and share its helpers.
class HeaderLayoutTest : public ShellTest {
 protected:
  HeaderLayoutTest() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    // A logout at the present moment leaves no time away to turn into lives when the app manager
    // starts.
    store.record.logoutTime = engine::Clock::NowTicks();
    // One stage cleared with three stars: the state a player has right after the first stage.
    store.record.stageStars = {3};
    store.record.level = 20;
    // Every switch of the shop configuration on: the most buttons the bar ever carries.
    shell::ShellNeeds::Get().shopSwitch = [](const std::string&) { return true; };
  }
  // Starts the game afresh at the given size, loads the start scene and goes on to the map. Both
  // language keys are written before the first scene loads, so that labels and sprites are built
  // in the wanted language. Calling it again in the same test replaces the engine, so pointers
  // into the earlier one must not be used afterwards.
  void Open(int width, int height, int language) {
    // Both objects were built on the previous engine, so they go before engine_ is replaced;
    // otherwise they would refer to an engine that no longer exists.
    painter.reset();
    events.reset();
    engine::EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    engine_ = std::make_unique<engine::Engine>(options);
    painter = std::make_unique<engine::SceneRenderer>(engine(), drawn);
    events = std::make_unique<engine::UIEventSystem>(engine());
    engine().SetInputSource(&input);
    engine().preferences().SetInt(MainManager::settingLanguageKey, language);
    engine().preferences().SetInt(MainManager::settingButtonLanguageKey, language);
    engine().LoadSceneNow("Start");
    Settle();  // the title, which the start asks for
    SceneManager2::instance()->Load("StageSelect000");
    Settle();
  }
  // Runs frames until the scene manager is idle. It does not ask before the seventh frame, because
  // a scene change may begin some frames after the request and an early idle answer would end the
  // wait too soon. After 400 frames it gives up without failing; the caller's own checks have to
  // notice that.
  void Settle() {
    for (int i = 0; i < 400; ++i) {
      engine().Frame();
      if (i > 5 && !SceneManager2::instance()->busy()) break;
    }
    // Idle means that the load is over; these frames give what opens afterwards time to come to
    // rest before positions are measured.
    Frames(40);
  }
  // Finds the camera that both sees the object's layer and receives events, which is the one a tap
  // goes through. The result is null when no camera fits, and ScreenBox uses it unchecked, so the
  // object must be on a layer with such a camera.
  engine::Camera* CameraOf(const engine::GameObject& o) {
    engine::Camera* best = nullptr;
    // The loop does not stop at a match: with several fitting cameras, the last in the list is
    // taken.
    for (engine::Camera* c : engine::Camera::allCameras())
      if (c->SeesLayer(o.layer) && c->eventReceiver) best = c;
    return best;
  }
  // The button's touch box on the screen, in pixels.
  Box ScreenBox(engine::UIBoxCollider& box) {
    // Takes the four corners of the collider in its local space, carries them to the world and
    // then to the screen, and keeps the extremes. For a turned button this gives the upright
    // rectangle around it.
    engine::Transform& t = box.gameObject().transform();
    engine::Camera* cam = CameraOf(box.gameObject());
    // The box starts inside out, so the first corner sets all four edges without a special case.
    Box out{1e9f, 1e9f, -1e9f, -1e9f};
    for (float dx : {-0.5f, 0.5f})
      for (float dy : {-0.5f, 0.5f}) {
        // A box with size 100 by 40 around centre 0 has its corners at x -50 and 50 and y -20 and
        // 20.
        engine::Vector3 corner = box.center + engine::Vector3{dx * box.size.x, dy * box.size.y, 0};
        engine::Vector3 p = cam->WorldToScreenPoint(t.TransformPoint(corner));
        out.left = std::min(out.left, p.x), out.right = std::max(out.right, p.x);
        out.bottom = std::min(out.bottom, p.y), out.top = std::max(out.top, p.y);
      }
    return out;
  }
  // The buttons of the bar that a player sees now, locked ones included.
  std::vector<engine::UIBoxCollider*> BarButtons() {
    // Collects active colliders that have the object "Header" somewhere among their parents. Only
    // the object's activity is asked, not whether the collider itself is enabled, so that locked
    // buttons are counted.
    std::vector<engine::UIBoxCollider*> out;
    engine::GameObject* bar = engine().Find("Header");
    for (engine::UIBoxCollider* c : engine().FindObjectsOfType<engine::UIBoxCollider>()) {
      if (!c->gameObject().activeInHierarchy()) continue;  // a locked button is drawn too
      for (engine::Transform* p = &c->transform(); p; p = p->parent())
        if (&p->gameObject() == bar) {
          out.push_back(c);
          // Ends the walk up the parents, so a collider goes into the list once.
          break;
        }
    }
    return out;
  }
  // The object of that name, shown or not.
  engine::GameObject* Named(const std::string& name) {
    // The argument true brings in hidden objects too. The search goes over widgets, so an object
    // without a UIWidget is not found, and of several with the same name the first one wins.
    for (engine::UIWidget* t : engine().FindObjectsOfType<engine::UIWidget>(true))
      if (t->gameObject().name == name) return &t->gameObject();
    return nullptr;
  }
  // Members are destroyed in reverse order, so painter goes before the renderer it draws into, and
  // both go before the engine, which belongs to the base class.
  engine::HeadlessRenderer drawn;
  std::unique_ptr<engine::SceneRenderer> painter;
  std::unique_ptr<engine::UIEventSystem> events;
  engine::ScriptedInput input;
};

// Builds the map four times, once for each pair of size and language, and compares the buttons'
// touch boxes pair by pair. The text check uses only what was drawn, the overlap check uses the
// colliders.
TEST_F(HeaderLayoutTest, TheBarsButtonsStandApartWithReadableWordsAtBothSizesInBothLanguages) {
  for (auto [width, height] : {std::pair{518, 921}, std::pair{540, 960}}) {
    for (int language : {MainManager::languageJapanese, MainManager::languageEnglish}) {
      const std::string where = std::to_string(width) + "x" + std::to_string(height) +
                                (language == MainManager::languageJapanese ? " ja" : " en");
      Open(width, height, language);
      // The words drawn now; then both events' buttons join the bar, as while their events run
      // (the events' own checks show them, and without a running event hide them again).
      std::string found = testsupport::TooSmallText(drawn, where, {width, height});
      // Switched on after the text check has its result, so these two buttons count for the
      // overlap check alone.
      for (const char* name : {"Event Button", "Weekly Event Button"})
        if (engine::GameObject* o = Named(name)) o->SetActive(true);
      std::vector<engine::UIBoxCollider*> buttons = BarButtons();
      std::vector<std::string> names;
      for (auto* b : buttons) names.push_back(b->gameObject().name);
      // Guards the pair check below, which would pass on an empty or shortened list.
      for (const char* expected :
           {"Ranking Scene Button", "Gift Button", "Difficult Button", "Scene Move Button"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end())
            << where << ": " << expected << " is not shown";
      // With j starting at i + 1, a pair is compared once and a button is not compared with
      // itself.
      for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
          Box a = ScreenBox(*buttons[i]), b = ScreenBox(*buttons[j]);
          // Two boxes are apart when one ends before the other begins on at least one axis.
          // Touching counts as apart: a right edge at 100 and a left edge at 100 pass, while a
          // left edge at 99 overlaps unless the vertical ranges are clear of each other.
          bool apart =
              a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
          EXPECT_TRUE(apart) << where << ": " << names[i] << " overlaps " << names[j];
        }
      // Keeps the findings whose line names a path below the header; small text elsewhere on the
      // map does not fail this test.
      std::string small;
      for (size_t begin = 0, end; begin < found.size(); begin = end + 1) {
        end = found.find('\n', begin);
        std::string line = found.substr(begin, end - begin);
        if (line.find("/Header/") != std::string::npos) small += line + "\n";
      }
      // Comparing with an empty text, instead of asking for emptiness, makes a failure print the
      // lines that were found.
      EXPECT_EQ(small, "") << where;
    }
  }
}

TEST_F(HeaderLayoutTest, TheEventWorldsBackButtonLeadsToTheNormalMap) {
  // The mode is static and has to be set before Open, so that the map is built as the event world
  // from the start.
  WorldManager::worldMode = WorldManager::Mode::Event1;
  Open(518, 921, MainManager::languageEnglish);
  engine::GameObject* back = Named("Event Map Back Button");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->activeInHierarchy());
  // The way into the event may be missing altogether or merely hidden; both are accepted here.
  engine::GameObject* event = Named("Event Button");
  EXPECT_TRUE(!event || !event->activeInHierarchy());

  auto* box = back->GetComponent<engine::UIBoxCollider>();
  ASSERT_NE(box, nullptr);
  Box b = ScreenBox(*box);
  // ScreenBox works in the same screen pixels as the scripted tap, so the middle of the box can be
  // passed on directly.
  input.Tap({(b.left + b.right) / 2, (b.bottom + b.top) / 2});
  // Stops on the very frame the mode changes. Settle would run on until the map is ready, and the
  // waiting wheel checked below would be gone by then.
  for (int i = 0; i < 400 && WorldManager::worldMode != WorldManager::Mode::Normal; ++i)
    engine().Frame();
  EXPECT_EQ(WorldManager::worldMode, WorldManager::Mode::Normal);
  // While the map is built again the waiting wheel turns over the fade.
  engine::GameObject* wheel = Named("Loading");
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->activeInHierarchy());
  float before = wheel->transform().localEulerAngles.z;
  Frames(3);
  EXPECT_NE(wheel->transform().localEulerAngles.z, before);
  Settle();
  EXPECT_FALSE(wheel->activeInHierarchy());
  EXPECT_EQ(engine().activeSceneName(), "StageSelect000");
  // The map has been built again, so the earlier pointer belongs to the old scene and the button
  // has to be looked up anew.
  back = Named("Event Map Back Button");
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->activeInHierarchy());
}

TEST_F(HeaderLayoutTest, TextBoxesCutAmpersandsAndUnderscoresAsTheyAreTyped) {
  Open(540, 960, MainManager::languageJapanese);
  std::vector<engine::UIInput*> inputs = engine().FindObjectsOfType<engine::UIInput>(true);
  // Without text boxes the loop would check nothing and still pass.
  ASSERT_FALSE(inputs.empty());
  // Inside the loop this name hides the fixture's scripted input.
  for (engine::UIInput* input : inputs) {
    // The filter keeps names and codes out of the "_"- and "&"-joined forms they are stored and
    // sent in; a share's text goes out as a message with its link, which needs both.
    if (input->gameObject().name == "Share Text Frame") continue;
    // Typed into while its window is open.
    for (engine::Transform* t = &input->transform(); t; t = t->parent())
      t->gameObject().SetActive(true);
    // Setting the value goes through the box's filter: the two joining signs are dropped, and the
    // letters around them stay in order.
    input->setValue("a&b_c");
    EXPECT_EQ(input->value(), "abc") << input->gameObject().name;
  }
}

}  // namespace

namespace {

using OfferWallMessageTest = HeaderLayoutTest;

TEST_F(OfferWallMessageTest, AnOfferWallRewardIsToldInThePlayersLanguageAndClosedByItsButton) {
  Open(540, 960, MainManager::languageEnglish);
  // The message is built hidden, so the search has to cover inactive objects.
  engine::GameObject* message = engine().FindIncludingInactive("TapJoy Message");
  ASSERT_NE(message, nullptr);
  EXPECT_FALSE(message->activeInHierarchy());  // built, kept hidden
  MainManager::instance()->OpenTapJoyMessage(12);
  Frames(40);
  EXPECT_TRUE(message->activeInHierarchy());
  EXPECT_EQ(MainManager::instance()->tapJoyMessageWindowTitle->text(), "You got Diamond!");
  EXPECT_EQ(MainManager::instance()->tapJoyMessageWindow->text(), "x12");
  // The name "OK" alone does not say which window a button belongs to, so the grandparent's name
  // decides. Both parent links are tested first, because an object near the root may lack them.
  engine::GameObject* ok = nullptr;
  for (engine::UIBoxCollider* c : engine().FindObjectsOfType<engine::UIBoxCollider>())
    if (c->gameObject().name == "OK" && c->transform().parent() &&
        c->transform().parent()->parent() &&
        c->transform().parent()->parent()->gameObject().name == "TapJoy Message Window")
      ok = &c->gameObject();
  ASSERT_NE(ok, nullptr);
  Box b = ScreenBox(*ok->GetComponent<engine::UIBoxCollider>());
  input.Tap({(b.left + b.right) / 2, (b.bottom + b.top) / 2});
  Frames(10);
  EXPECT_FALSE(message->activeInHierarchy());
}

}  // namespace

namespace {

using HouseBarTest = HeaderLayoutTest;

TEST_F(HouseBarTest, TheAchievementsButtonWaitsForTheEndOfTheHouseTutorial) {
  for (int finished : {0, 1}) {
    Open(540, 960, MainManager::languageJapanese);
    // Written after Open, which makes the engine, and before the house loads, so that the scene
    // finds the value when it is built.
    engine().preferences().SetInt("CatTutorialFlagKey", finished);
    SceneManager2::instance()->Load("Cage");
    Settle();
    ASSERT_EQ(engine().activeSceneName(), "Cage");
    engine::GameObject* achieve = Named("Achieve Button");
    ASSERT_NE(achieve, nullptr);
    EXPECT_EQ(achieve->activeInHierarchy(), finished == 1) << "tutorial finished " << finished;
  }
}

}  // namespace

namespace {

TEST_F(HouseBarTest, TheCatCountFoldsAwayAndStaysFoldedOnTheNextVisit) {
  Open(540, 960, MainManager::languageJapanese);
  engine().preferences().SetInt("CatTutorialFlagKey", 1);  // the house's tutorial is behind us
  // Loads the house and closes whatever window greets the player. The loop ends when nothing is
  // left to close, or after five windows, so a window that keeps coming back cannot hang the test.
  // A failed ASSERT leaves only this lambda, not the test around it.
  auto visitHouse = [&] {
    SceneManager2::instance()->Load("Cage");
    Settle();
    ASSERT_EQ(engine().activeSceneName(), "Cage");
    // The house's own bonus greets the first visit; the player closes it.
    for (int i = 0; i < 5 && engine().Service<engine::WindowStack>().CloseTopmost(); ++i)
      Frames(40);
  };
  auto tapFold = [&] {
    engine::GameObject* fold = Named("Fold Button");
    ASSERT_NE(fold, nullptr);
    Box b = ScreenBox(*fold->GetComponent<engine::UIBoxCollider>());
    engine::Vector2 at{(b.left + b.right) / 2, (b.bottom + b.top) / 2};
    // Asks what a touch at this point would meet before tapping. If something covers the button,
    // the failure names it, instead of showing up later as a count that did not fold.
    engine::GameObject* hit = engine::UIEventSystem::ObjectAt(engine(), at);
    ASSERT_EQ(hit, fold) << (hit ? hit->name : "nothing");
    input.Tap(at);
    Frames(5);
  };
  // Looks the object up by name at each call, since a second visit builds the scene again.
  auto countShown = [&] { return Named("Cat Num")->activeInHierarchy(); };
  visitHouse();
  EXPECT_TRUE(countShown());
  tapFold();
  EXPECT_FALSE(countShown());
  // This visit loads the scene anew, so the folded state has to come from something that outlives
  // the scene.
  visitHouse();
  EXPECT_FALSE(countShown());
  tapFold();
  EXPECT_TRUE(countShown());
}

}  // namespace

namespace {

TEST_F(HouseBarTest, TheShopsOfferWallEntriesFollowTheirSwitches) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    // Replaces the all-on switch from the constructor and has to be in place before the scenes are
    // built. rfind with position 0 asks whether the name starts with "Tapjoy"; other switches stay
    // on. The flag is captured by value because the function is stored outside the loop.
    shell::ShellNeeds::Get().shopSwitch = [on](const std::string& name) {
      return name.rfind("Tapjoy", 0) == 0 ? on : true;
    };
    Open(540, 960, MainManager::languageJapanese);
    engine().preferences().SetInt("CatTutorialFlagKey", 1);
    SceneManager2::instance()->Load("Cage");
    Settle();
    ASSERT_EQ(engine().activeSceneName(), "Cage");
    auto headers = engine().FindObjectsOfType<Header>();
    ASSERT_EQ(headers.size(), 1u);
    for (auto* entry :
         {&headers[0]->furnitureShopTapJoyObject, &headers[0]->normalShopTapJoyObject}) {
      ASSERT_NE(entry->Get(), nullptr);
      // Asks for the entry's own state, because the shop window around it may be closed and would
      // hide it in either case.
      EXPECT_EQ(entry->Get()->activeSelf(), on) << entry->Get()->name;
    }
    // Opening the window must not switch the entry on by itself, so its state is checked once
    // more.
    headers[0]->OpenFurnitureShopWindow();
    EXPECT_EQ(headers[0]->furnitureShopTapJoyObject.Get()->activeSelf(), on);
  }
}

}  // namespace

namespace {

// The map's window for short diamonds is the diamond shop: its reward row opens the install
// rewards.
TEST_F(HeaderLayoutTest, TheMapsDiamondShopWindowCarriesTheRewardRow) {
  Open(540, 960, MainManager::languageJapanese);
  // The window is closed at this point, so hidden objects are searched too.
  auto shops = engine().FindObjectsOfType<DiamondShop>(true);
  ASSERT_EQ(shops.size(), 1u);
  engine::GameObject* reward = shops[0]->rewardObject.Get();
  ASSERT_NE(reward, nullptr);
  auto* button = reward->GetComponent<engine::UIButton>();
  ASSERT_NE(button, nullptr);
  // The link is followed through the button's stored click action, without a tap. Exactly one
  // action is required, since the next step examines the first entry alone.
  ASSERT_EQ(button->onClick.size(), 1u);
  engine::GameObject* target = button->onClick[0].target.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_NE(target->GetComponent<RewardWindow>(), nullptr);
}

}  // namespace
