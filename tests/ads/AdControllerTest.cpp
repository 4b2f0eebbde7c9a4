// The ad slot's state machine through load, show, fail and close: message sequences of the
// plug-ins and the outcomes the slot tells.
#include <gtest/gtest.h>

#include <array>

#include "AdsFixture.h"
#include "engine/Input.h"
#include "foundation/Platform.h"

namespace adstest {
namespace {

using Row = AdTable::Status;

// Builds an active row. The weights belong to companies 1 to 5 in that order, and a single weight
// of 100 makes the draw certain, which is how a test chooses its company. The texts follow as
// link, neutral, positive and negative button; the fifth text stays empty.
Row Weights(int id, std::array<int, 5> w, std::string link = "", std::string neutral = "",
            std::string positive = "", std::string negative = "") {
  return Row(id, 1, w[0], w[1], w[2], w[3], w[4], std::move(link), std::move(neutral),
             std::move(positive), std::move(negative), "");
}

// These are the short class names under which calls are recorded, as in "AdMobInterstitial.load".
// The plug-in bridge itself knows a class by its full name with the package in front.
const std::vector<std::string> kNetworks = {
    "AdMobInterstitial", "NendInterstitial", "GameFeatInterstitial", "VelmoraInterstitial",
    "NendIcon",          "AdMobDialog",      "AdDialogNormal"};

// A test chooses a company through the table's weights, drives a slot, and plays the plug-in's
// part by sending messages with `Tell`. It then checks two records: `events`, what the slot told
// its callbacks, and `networks.calls`, what the slot asked of the plug-ins. Messages are followed
// by a frame before their effect is checked.
class AdControllerTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    networks.Register(kNetworks);
    MakeManager();
  }
  // The slot's outcomes in the order they were told.
  AdController::Result Record(const std::string& what) {
    // The callback holds its own copy of the name but points back to the fixture, so it may
    // outlive the call to `Record` but not the test.
    return [this, what](bool r) { events.push_back(what + ":" + (r ? "true" : "false")); };
  }
  // The slot's own `load` and `show` flags are passed on, so they must be set before this call.
  void PlayRecorded(AdController* slot) {
    slot->Play(slot->load, slot->show, Record("judge"), Record("load"), Record("show"),
               Record("close"), Record("finally"));
  }
  std::vector<std::string> events;
};

TEST_F(AdControllerTest, MessageSequencesTellTheirOutcomes) {
  // `answers` are sent one per frame, and `told` is the exact sequence expected, so a callback
  // that comes twice or out of order fails the case.
  struct Case {
    const char* name;
    std::array<int, 5> weights;
    bool show;
    std::vector<std::string> answers;
    std::vector<std::string> told;
  };
  // The order follows from when each outcome is known. A successful show tells `finally` at once,
  // so a later close comes after it and does not repeat it. Once a show has failed, the
  // OnShowSuccess that follows tells nothing. When no company is drawn, everything is told without
  // a single message: the judgement, then `finally`, then `load` twice. A failed close without a
  // show ends the play with `finally:false`.
  const Case cases[] = {
      {"shown on load",
       {100, 0, 0, 0, 0},
       true,
       {"OnLoadStart", "OnLoadSuccess", "OnShowStart", "OnShowSuccess", "OnCloseStart",
        "OnCloseSuccess"},
       {"judge:true", "load:true", "show:true", "finally:true", "close:true"}},
      {"no fill",
       {100, 0, 0, 0, 0},
       true,
       {"OnLoadStart", "OnLoadFailure"},
       {"judge:true", "load:false", "finally:false"}},
      {"show failure",
       {0, 0, 100, 0, 0},
       true,
       {"OnLoadSuccess", "OnShowFailure", "OnShowSuccess"},
       {"judge:true", "load:true", "show:false", "finally:false"}},
      {"nothing drawn",
       {0, 0, 0, 0, 0},
       true,
       {},
       {"judge:false", "finally:false", "load:false", "load:false"}},
      {"closed without a show",
       {100, 0, 0, 0, 0},
       false,
       {"OnLoadSuccess", "OnCloseFailure"},
       {"judge:true", "load:true", "close:false", "finally:false"}},
  };
  for (const Case& c : cases) {
    // Clearing here also drops anything told while the slot of the previous case was being
    // destroyed.
    events.clear();
    // Row 8 is the one the ResultInterstitical placement draws from, so each case replaces its
    // weights.
    UseTable({Weights(8, c.weights)});
    AdController* slot = MakeSlot(std::string("Slot ") + c.name, AdSetting::ResultInterstitical,
                                  AdType::Interstitial);
    slot->load = true;
    slot->show = c.show;
    PlayRecorded(slot);
    for (const std::string& answer : c.answers) {
      Tell(answer, *slot);
      // Each message gets its own frame, so it has taken effect before the next one is sent.
      Frames(1);
    }
    EXPECT_EQ(events, c.told) << c.name;
    engine->Destroy(&slot->gameObject());
    Frames(1);
  }
}

TEST_F(AdControllerTest, TheInterstitialLoadCarriesTheSlotsValuesAndTheInHouseLink) {
  // The whole weight lies on the fourth company, whose load takes the row's link as its last
  // argument.
  UseTable({Weights(13, {0, 0, 0, 100, 0}, "https://example.org/new")});
  AdController* slot = MakeSlot("Referrer", AdSetting::ReferrerInterstitical, AdType::Interstitial);
  slot->load = true;
  slot->show = true;
  // This value is set here so that it can be recognised in the load call as argument 5.
  slot->loadTimeOut = 7;
  // Called without arguments, `Play` works from the slot's own fields.
  slot->Play();
  ASSERT_EQ(networks.calls.size(), 1u);
  const AdCall& load = networks.calls[0];
  EXPECT_EQ(load.className, "VelmoraInterstitial");
  ASSERT_EQ(load.args.size(), 7u);
  // The first argument names the object that receives the plug-in's messages; the second is the id
  // by which a message finds its slot.
  EXPECT_EQ(std::get<std::string>(load.args[0]), "AdManager");
  EXPECT_EQ(std::get<std::string>(load.args[1]), slot->AdId());
  EXPECT_EQ(slot->AdId().size(), 36u);
  EXPECT_TRUE(std::get<bool>(load.args[2]));
  EXPECT_FLOAT_EQ(std::get<float>(load.args[5]), 7);
  EXPECT_EQ(std::get<std::string>(load.args[6]), "https://example.org/new");
  EXPECT_EQ(slot->SelectedCompany(), Zorvan::Android::Ad::Company::Velmora);
}

TEST_F(AdControllerTest, AShowWithoutAnAnswerFailsAtTheDeadlineAndALateSuccessIsDropped) {
  UseTable({Weights(8, {100, 0, 0, 0, 0})});
  AdController* slot = MakeSlot("Result", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->Load();
  Tell("OnLoadSuccess", *slot);
  Frames(1);
  ASSERT_TRUE(slot->IsLoaded);
  slot->Show(Record("first"));
  slot->Show(Record("show"));  // the first callback is replaced without a word
  Frames(49);                  // 4.9 s at 0.1 s a frame
  EXPECT_TRUE(events.empty());
  // This makes 5.1 s in all. Nothing was told at 4.9 s, so the deadline falls between the two.
  Frames(2);
  EXPECT_EQ(events, std::vector<std::string>{"show:false"});
  Tell("OnShowSuccess", *slot);
  Frames(1);
  // The failure has used up the callback, so the late success leaves the list at its one entry.
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(AdControllerTest, AShowOfANeverLoadedSlotFailsAtOnce) {
  AdController* slot = MakeSlot("Empty", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->Show(Record("show"));
  // No frame has been run, so the failure is told inside `Show` itself.
  EXPECT_EQ(events, std::vector<std::string>{"show:false"});
}

TEST_F(AdControllerTest, APlayIsNotToldFalseBeforeItsShowStarts) {
  UseTable({Weights(8, {100, 0, 0, 0, 0})});
  AdController* slot = MakeSlot("Result", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->load = true;
  slot->show = true;
  PlayRecorded(slot);
  Frames(3);
  Tell("OnLoadSuccess", *slot);
  // After 3 s without a word from the plug-in the play has still been told no outcome of the show.
  Frames(30);  // the plug-in takes its time to show
  EXPECT_EQ(events, (std::vector<std::string>{"judge:true", "load:true"}));
  Tell("OnShowStart", *slot);
  // These 6 s are longer than the roughly five seconds a show is given, counted after OnShowStart,
  // so the show fails and `finally` follows.
  Frames(60);  // and then never says how it went
  EXPECT_EQ(events,
            (std::vector<std::string>{"judge:true", "load:true", "show:false", "finally:false"}));
}

TEST_F(AdControllerTest, AnOfferWithoutAPluginLoadsShowsAndClosesInOneCall) {
  // Company 5 has no plug-in class to call, so no message will ever come and the slot has to go
  // through all the steps itself.
  UseTable({Weights(8, {0, 0, 0, 0, 100})});
  AdController* slot = MakeSlot("Offer", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->load = true;
  slot->show = true;
  PlayRecorded(slot);
  // The slot's own show replaces the play's show callback; the close tells the play.
  EXPECT_EQ(events,
            (std::vector<std::string>{"judge:true", "load:true", "close:true", "finally:true"}));
  EXPECT_TRUE(slot->IsLoaded);
  EXPECT_TRUE(networks.calls.empty());
}

TEST_F(AdControllerTest, ActivatingASlotToPlayLoadsItOnce) {
  UseTable({Weights(8, {100, 0, 0, 0, 0})});
  AdController* slot = MakeSlot("Sleeping", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->gameObject().SetActive(false);
  slot->load = true;
  // `Play` switches the sleeping object on, and that activation would load as well. The single
  // call recorded after three frames shows that the two do not add up.
  slot->Play();
  Frames(3);
  EXPECT_EQ(networks.Methods(), std::vector<std::string>{"AdMobInterstitial.load"});
  // An activation of its own still loads.
  slot->gameObject().SetActive(false);
  // Switching off closed the loaded ad and switching on loads a new one, which gives the last two
  // entries of the list.
  slot->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(networks.Methods(),
            (std::vector<std::string>{"AdMobInterstitial.load", "AdMobInterstitial.close",
                                      "AdMobInterstitial.load"}));
}

TEST_F(AdControllerTest, ASlotAskingBeforeAnyTableWaitsOnceForTheTable) {
  // The table lives in static state, so it is taken away explicitly to bring about the situation
  // before the first table.
  AdManager::state().table.reset();
  AdController* slot = MakeSlot("Early", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->Load();
  slot->Load();
  EXPECT_TRUE(networks.calls.empty());
  // Two loads leave one waiting step, so the ad will not be loaded twice when the table comes.
  ASSERT_EQ(AdManager::state().StartExecute.size(), 1u);
  UseTable({Weights(8, {100, 0, 0, 0, 0})});
  // The steps are run from a copy, so a step that changes the waiting list cannot upset the loop.
  auto waiting = AdManager::state().StartExecute;
  for (auto& [key, step] : waiting) step(AdManager::state().table);
  EXPECT_EQ(networks.Methods(), std::vector<std::string>{"AdMobInterstitial.load"});
}

TEST_F(AdControllerTest, AnEmptyIdReachesNoSlot) {
  UseTable({Weights(8, {100, 0, 0, 0, 0})});
  AdController* empty = MakeSlot("No Object", AdSetting::ResultInterstitical, AdType::Interstitial);
  // The slot is registered although it has loaded nothing. A message with an empty id must not be
  // matched to it.
  AdManager::RegisterAdController(empty);
  empty->LoadEvent = Record("load");
  engine::PluginBridge::Answer("AdManager", "OnLoadSuccess", "");
  Frames(1);
  EXPECT_FALSE(empty->IsLoaded);
  EXPECT_TRUE(events.empty());
}

TEST_F(AdControllerTest, AClosedObjectsLateAnswersReachNobody) {
  UseTable({Weights(8, {100, 0, 0, 0, 0})});
  AdController* slot = MakeSlot("Result", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->Load(Record("load"));
  // `Close` empties the id, so it is saved first in order to send the late answer under it.
  std::string old = slot->AdId();
  slot->Close();
  EXPECT_EQ(slot->AdId(), "");
  engine::PluginBridge::Answer("AdManager", "OnLoadSuccess", old);
  Frames(1);
  EXPECT_FALSE(slot->IsLoaded);
  EXPECT_TRUE(events.empty());
}

TEST_F(AdControllerTest, TheDialogTakesTheRowsTextsAndKeepsTheScenesWhereTheRowHasNone) {
  // Only the neutral button has a text in this row; the empty positive and negative texts must
  // leave the scene's labels alone.
  UseTable({Weights(14, {0, 0, 0, 100, 0}, "https://example.org", "New App!", "", "")},
           /*connected=*/false);
  // Outside Japan the slot uses its English dialog, the one filled in below.
  country = "US";
  AdController* slot = MakeSlot("Exit Ad", AdSetting::ReferrerExitDialog, AdType::Dialog);
  AdController::AlertDialog d;
  d.title = "Check";
  d.message = "App Exit?";
  // A button holds its label, the object to notify, the method to call there and a parameter.
  d.positiveButton = AdController::AlertDialog::Button{"Yes", &slot->gameObject(), "Positive", ""};
  d.neutralButton = AdController::AlertDialog::Button{"More", &slot->gameObject(), "Neutral", ""};
  d.negativeButton = AdController::AlertDialog::Button{"No", {}, "", ""};
  slot->alertDialogEnglish = d;
  slot->Load();
  std::string id = slot->AdId();
  EXPECT_FALSE(id.empty());  // the in-house dialog, made without a load call
  EXPECT_TRUE(networks.calls.empty());
  slot->Show();
  Tell("OnShowStart", *slot);
  Frames(1);
  EXPECT_EQ(slot->lastLog(), "Dialog : Velmora : OnShowStart");
  EXPECT_EQ(slot->AdId(), id);  // the log line does not change the slot
  ASSERT_EQ(networks.calls.size(), 1u);
  const auto& a = networks.calls[0].args;
  // Three leading arguments and four for each of three buttons make 15. The positive button begins
  // at index 3, the neutral at 7 and the negative at 11, each with its label first and then the
  // receiver's name and the method.
  ASSERT_EQ(a.size(), 15u);
  EXPECT_EQ(networks.calls[0].className, "AdDialogNormal");
  EXPECT_EQ(std::get<std::string>(a[3]), "Yes");
  EXPECT_EQ(std::get<std::string>(a[4]), "Exit Ad");
  EXPECT_EQ(std::get<std::string>(a[5]), "Positive");
  // The row's text has replaced the scene's "More", while "Yes" and "No" come from the scene
  // because the row's texts for them are empty.
  EXPECT_EQ(std::get<std::string>(a[7]), "New App!");
  EXPECT_EQ(std::get<std::string>(a[11]), "No");
  EXPECT_EQ(std::get<std::string>(a[12]), "");  // a button without a receiver
}

TEST_F(AdControllerTest, TheDialogOpensOnceForTwoBackKeysWithinASecond) {
  foundation::Platform::SetHardwareKeys(true);
  engine::ScriptedInput input;
  engine->SetInputSource(&input);
  // The table has no rows at all, yet the exit dialog must still open.
  UseTable({}, false);
  AdController* slot = MakeSlot("Exit Ad", AdSetting::TitleExitDialog, AdType::Dialog);
  slot->SetKeyCode(engine::Key::Escape);
  AdController::AlertDialog d;
  d.title = "確認";
  slot->alertDialogJapanese = d;
  slot->Load();
  // The two lines script down, up, down, up over four frames. At 0.1 s a frame both presses fall
  // well within one second.
  input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
  input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
  Frames(6);
  EXPECT_EQ(networks.Methods(), std::vector<std::string>{"AdDialogNormal.show"});
  // The input source is a local object, so the engine, which outlives it, has to let go of it
  // first.
  engine->SetInputSource(nullptr);
}

TEST_F(AdControllerTest, AClosedAdLoadsAgainWhenTheSlotAsksForIt) {
  UseTable({Weights(8, {100, 0, 0, 0, 0})});
  AdController* slot = MakeSlot("Result", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->showLaterLoad = true;
  // With nothing loaded this tells nothing yet and calls no plug-in; the callback is kept until
  // OnCloseSuccess arrives.
  slot->Close(Record("close"));
  slot->Load();
  Tell("OnCloseSuccess", *slot);
  Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"close:true"});
  // The first load comes from `Load`. The close message then leads to the close of the old ad and,
  // because of `showLaterLoad`, to a second load.
  EXPECT_EQ(networks.Methods(),
            (std::vector<std::string>{"AdMobInterstitial.load", "AdMobInterstitial.close",
                                      "AdMobInterstitial.load"}));
}

TEST_F(AdControllerTest, AMissingPluginClassTellsThePlayFalseWithoutThrowing) {
  // The row still draws the company of this class, so the judgement succeeds and the load is the
  // first step to fail.
  engine::PluginBridge::Unregister("com.velmora.ad.AdMobInterstitial");
  UseTable({Weights(8, {100, 0, 0, 0, 0})});
  AdController* slot = MakeSlot("Result", AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->load = true;
  PlayRecorded(slot);
  // The failed call is reported through `finally` alone; no `load:false` is told.
  EXPECT_EQ(events, (std::vector<std::string>{"judge:true", "finally:false"}));
}

}  // namespace
}  // namespace adstest
