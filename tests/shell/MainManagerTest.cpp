/*
 * Follows the app manager through its first frame, pause, resume and exit, and checks what reaches
 * the save record, the preferences, the notification plugin and the services. Values in the record
 * are mostly set before the first frame, because the opening steps run there and read them. The
 * logout time links the phases: a pause stores it, and the next start or resume turns the time
 * since then into lives. Most tests read the calls recorded by the fixture's services; the login
 * record and first upload tests talk to a server process instead.
 */
#include "engine/Clock.h"
#include "shell/LocalNotification.h"
#include "shell/MainManager.h"
#include "shell/ShellFixture.h"
#include "support/LogCapture.h"

using namespace shelltest;

namespace {

class MainManagerTest : public ShellTest {
 protected:
  // Music sources so the music step can be seen.
  MainManager* AddWithMusic() {
    // The sources are added before the first frame, in time for the opening step that selects the
    // music.
    MainManager* m = AddMainManager();
    for (int i = 0; i < 3; ++i) {
      auto* s = engine()
                    .CreateObject("bgm" + std::to_string(i), &m->transform())
                    ->AddComponent<engine::AudioSource>();
      s->clip = "bgm" + std::to_string(i);
      s->music = true;
      m->bgmList.emplace_back(s);
    }
    return m;
  }
  int64_t Now() const { return engine::Clock::NowTicks(); }
};

TEST_F(MainManagerTest, OpeningStepsRunOnceInOrderOnTheFirstFrame) {
  store.record.chancePoint = 2;
  store.record.addChanceTimer = 100;
  store.record.playTime = 77;
  // Of the 4000 seconds away, 100 bring the third life and 1800 each the fourth and fifth, so the
  // restore has to see five lives.
  store.record.logoutTime = Now() - 4000 * engine::Clock::kTicksPerSecond;
  MainManager* m = AddWithMusic();
  // Evaluated when a service call is recorded and stored as its first field. This shows the state
  // at the moment of the call, which the final state could not reveal.
  services.snapshot = [this, m] {
    return "lives=" + std::to_string(store.record.chancePoint) +
           " play=" + std::to_string(static_cast<int>(m->playTimeTotal)) +
           " music=" + (m->bgm ? m->bgm->clip : std::string("none")) +
           " logins=" + std::to_string(store.record.loginTotal);
  };
  engine().preferences().SetInt(MainManager::noLifeFlagKey, 1);
  // Creating the manager must do nothing yet; the steps belong to its first frame.
  EXPECT_TRUE(services.calls.empty());  // nothing at creation
  Frames(3);

  std::vector<std::string> want = {
      "LoadUserStatus", "InitInformationDialog", "OpenInformationDialog", "LoadProductInfo",
      "LoadSpecialAd",  "SetUpReferrerAd",       "LoadRewardedVideo"};
  EXPECT_EQ(services.Names(), want);
  // Music, lives for the time away and the play time come before the restore; the login is
  // counted between the information dialog and the shop configuration.
  EXPECT_EQ(services.calls[0].fields[0], "lives=5 play=77 music=bgm0 logins=0");
  EXPECT_EQ(services.calls[2].fields[1], "3");
  EXPECT_EQ(services.calls[3].fields[0], "lives=5 play=77 music=bgm0 logins=1");
  EXPECT_EQ(engine().preferences().GetInt(MainManager::noLifeFlagKey, 1), 0);
  // Pending notifications were cancelled after the login count.
  ASSERT_TRUE(notifications->Called("cancelNotification"));

  // A second app manager (a scene that carries its own) removes itself; nothing runs again.
  AddMainManager();
  // Gives the second manager time to start and remove itself before the counts are taken.
  Frames(2);
  EXPECT_EQ(services.Count("LoadUserStatus"), 1);
  EXPECT_EQ(MainManager::instance(), m);
  EXPECT_EQ(engine().FindObjectsOfType<MainManager>().size(), 1u);
}

TEST_F(MainManagerTest, AfterTheFirstRestoreTheStartUploadsInstead) {
  // This key marks the first restore as done; the start then uploads the status instead of loading
  // it.
  engine().preferences().SetInt(MainManager::loadUserStatusKestrin12Key, 1);
  AddMainManager();
  Frames(1);
  EXPECT_EQ(services.Count("LoadUserStatus"), 0);
  EXPECT_EQ(services.Count("UpdateUserStatus"), 1);
}

// One row of the catch-up table. The timer is the number of seconds until the next life, and a
// negative awaySeconds puts the logout into the future.
struct CatchUp {
  const char* what;
  int lives, maxLives;
  float timer;
  double awaySeconds;
  int wantLives;
  float wantTimer;
  float wantCoupling;  // -1: the mixing timers are not advanced
};

class LivesCatchUp : public MainManagerTest, public ::testing::WithParamInterface<CatchUp> {};

// Time away first uses up the running timer and then counts 1800 seconds for each further life. In
// the row "partial", 2500 seconds minus 600 give the second life, minus 1800 the third, and the
// 100 left over bring the new timer to 1700.
TEST_P(LivesCatchUp, TimeAwayGivesLivesWithTheRemainderCarried) {
  const CatchUp& c = GetParam();
  store.record.chancePoint = c.lives;
  store.record.chanceMax = c.maxLives;
  store.record.addChanceTimer = c.timer;
  // The clock counts ten million ticks to the second.
  store.record.logoutTime = Now() - static_cast<int64_t>(c.awaySeconds * 1e7);
  MainManager* m = AddMainManager();
  // Called directly, without running a frame, so the ordinary countdown does not disturb the exact
  // timer values.
  m->InitChancePoint();
  EXPECT_EQ(store.record.chancePoint, c.wantLives) << c.what;
  EXPECT_FLOAT_EQ(store.record.addChanceTimer, c.wantTimer) << c.what;
  if (c.wantCoupling < 0) {
    EXPECT_TRUE(store.couplingAdvances.empty()) << c.what;
  } else {
    ASSERT_EQ(store.couplingAdvances.size(), 1u) << c.what;
    EXPECT_FLOAT_EQ(store.couplingAdvances[0], c.wantCoupling) << c.what;
  }
}

// In "fills up" the fifth life comes after 3700 seconds and the remaining 300 still run off the
// timer, giving 1500. In "stops at the maximum" there is time for more lives than there is room,
// and the timer returns to 1800. Fractions are cut: 1.9 seconds count as 1, and 0.9 as none.
INSTANTIATE_TEST_SUITE_P(
    Table, LivesCatchUp,
    ::testing::Values(CatchUp{"fills up", 2, 5, 100, 4000, 5, 1500, 4000},
                      CatchUp{"stops at the maximum", 4, 5, 100, 4000, 5, 1800, 4000},
                      CatchUp{"partial", 1, 5, 600, 2500, 3, 1700, 2500},
                      CatchUp{"less than a second", 2, 5, 100, 0.9, 2, 100, -1},
                      CatchUp{"whole seconds only", 2, 5, 100, 1.9, 2, 99, 1},
                      CatchUp{"clock set back", 2, 5, 100, -5000, 2, 100, -1}));

// With no logout time stored, the lives go from 0 to the full 5 and the timer starts at its whole
// length.
TEST_F(MainManagerTest, ALogoutTimeOfZeroFillsTheLives) {
  store.record.chancePoint = 0;
  store.record.logoutTime = 0;
  AddMainManager()->InitChancePoint();
  EXPECT_EQ(store.record.chancePoint, 5);
  EXPECT_FLOAT_EQ(store.record.addChanceTimer, 1800);
}

TEST_F(MainManagerTest, LivesComeBackAcrossARestartWithTheClockMoved) {
  store.record.chancePoint = 1;
  store.record.addChanceTimer = 1000;
  store.record.logoutTime = Now();
  AddMainManager();
  Frames(2);
  engine().SetPaused(true);  // the closing bookkeeping stores the logout time
  int64_t stored = store.record.logoutTime;
  EXPECT_EQ(stored, Now());
  float timerAtExit = store.record.addChanceTimer;

  // The engine is made anew while the fixture's store stays, which plays the part of the save data
  // that outlives the game.
  MakeEngine();                                  // the game is closed ...
  // The first life comes when the old timer runs out and the second 1800 seconds later; the last
  // ten seconds leave 1790 on the timer.
  AdvanceClockSeconds(timerAtExit + 1800 + 10);  // ... for two lives and ten seconds
  AddMainManager();
  Frames(1);
  EXPECT_EQ(store.record.chancePoint, 3);
  EXPECT_NEAR(store.record.addChanceTimer, 1790, 1.0);
}

TEST_F(MainManagerTest, TheNextLifeCountdownDropsItsOvershoot) {
  store.record.chancePoint = 3;
  store.record.addChanceTimer = 0.01f;
  store.record.logoutTime = Now();
  AddMainManager();
  // 0.01 minus 1/60 is about -0.007. That rest is thrown away: the timer restarts at exactly 1800,
  // not slightly below it.
  Frames(1);  // one fixed frame of 1/60 s takes the timer below zero
  EXPECT_EQ(store.record.chancePoint, 4);
  EXPECT_FLOAT_EQ(store.record.addChanceTimer, 1800);
  Frames(60);
  EXPECT_NEAR(store.record.addChanceTimer, 1799, 0.01);

  // Full lives hold the timer at 1800, so the first life after a full bar takes 1800 s.
  store.record.chancePoint = 5;
  // The same frame would have taken 1/60 second off the timer if a life were missing.
  Frames(1);
  EXPECT_FLOAT_EQ(store.record.addChanceTimer, 1800);

  // Slow motion slows the countdown and the play time alike.
  store.record.chancePoint = 4;
  MainManager* m = MainManager::instance();
  double play = m->playTimeTotal;
  engine().time().setTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(store.record.addChanceTimer, 1799.5, 0.01);
  EXPECT_NEAR(m->playTimeTotal - play, 0.5, 0.01);
}

TEST_F(MainManagerTest, PauseUploadsLogsInAndSchedulesTheFullLivesNotification) {
  // Marks the first restore as done; without it the pause would send no status upload.
  engine().preferences().SetInt(MainManager::loadUserStatusKestrin12Key, 1);
  engine().preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageJapanese);
  store.record.chancePoint = 3;
  // Two seconds of play bring this to 600 by the time of the pause, a round number for the delay
  // checked below.
  store.record.addChanceTimer = 602;
  store.record.logoutTime = Now();
  store.strokes = 4;
  store.eats = 2;
  MainManager* m = AddMainManager();
  Frames(120);  // two seconds in the foreground
  // Drops the start-up calls, so the list below holds just what the pause sent.
  services.calls.clear();
  engine().SetPaused(true);

  EXPECT_EQ(services.Names(),
            (std::vector<std::string>{"UpdateUserStatus", "Post history/insertUserLogin"}));
  const auto& f = services.Last("Post history/insertUserLogin")->fields;
  // Names and values alternate: the play time is the two seconds just run, and the two user values
  // carry the strokes and eats set above. The comparison starts at the second field.
  std::vector<std::string> want = {"device_id",    "",  "total_playtime", "2", "user_value01", "4",
                                   "user_value02", "2", "app_ver",        "1"};
  EXPECT_EQ(std::vector<std::string>(f.begin() + 1, f.end()), want);
  EXPECT_EQ(store.record.playTime, 2);
  EXPECT_EQ(store.saves, 1);
  EXPECT_EQ(store.couplingSaves, 1);
  EXPECT_EQ(store.strokes, 0);
  auto scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  // Two lives are missing: 600 seconds remain for the first and 1800 more for the second, so the
  // notification is due in 2400 seconds.
  EXPECT_EQ(scheduled[0],
            (engine::PluginArgs{1, std::string("Fizzmelt"), std::string("体力が全回復したよ!"),
                                std::string(), std::string(), 2400, true}));
  EXPECT_EQ(Zqv::LocalNotification::Ids(), std::vector<int>{1});

  // Resume: the clock starts over, lives catch up and the notification is cancelled.
  AdvanceClockSeconds(700);
  // 700 seconds cover the 600 left on the timer but not another 1800, so exactly one life is
  // added.
  engine().SetPaused(false);
  EXPECT_EQ(store.record.chancePoint, 4);
  EXPECT_TRUE(Zqv::LocalNotification::Ids().empty());
  EXPECT_EQ(m->startTime, m->RealSeconds());
}

TEST_F(MainManagerTest, NothingGoesUpWhileTheFirstRestoreIsPending) {
  AddMainManager();
  Frames(1);
  services.calls.clear();
  engine().SetPaused(true);
  // The restore key is missing here, which holds back the status upload, while the login record
  // goes out regardless.
  EXPECT_EQ(services.Count("UpdateUserStatus"), 0);
  EXPECT_EQ(services.Count("Post history/insertUserLogin"), 1);
}

TEST_F(MainManagerTest, HouseCountersAreClearedOnlyWhenTheLoginRecordIsAccepted) {
  AddMainManager();
  Frames(1);
  store.strokes = 5;
  // The record is refused, so the five strokes stay and are sent again with the next one.
  services.postAccepted = false;
  engine().SetPaused(true);
  EXPECT_EQ(store.strokes, 5);
  engine().SetPaused(false);

  // Strokes made while the record is on its way are kept.
  services.postAccepted = true;
  // Holds the answer back, leaving a gap between sending the record and its acceptance.
  services.answerPostsAtOnce = false;
  engine().SetPaused(true);
  store.strokes += 2;
  // Accepting takes off the five strokes that were sent: 5 + 2 - 5 leaves the two made in between.
  // Setting the counter to zero would lose them.
  services.pendingPosts.back().second(true);
  EXPECT_EQ(store.strokes, 2);
}

// One row of the notification table; the expected delay is in whole seconds.
struct NotificationCase {
  const char* what;
  int lives;
  float timer;
  bool switchedOff;
  int englishPref;  // -1: no key
  int wantDelay;    // -1: none
  const char* wantText;
};

class LifeNotification : public MainManagerTest,
                         public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(LifeNotification, SchedulesOneForTheMomentTheLivesAreFull) {
  const NotificationCase& c = GetParam();
  MainManager* m = AddMainManager();
  store.record.chancePoint = c.lives;
  store.record.addChanceTimer = c.timer;
  // The flag works the other way round from its name: true means that notifications are switched
  // off.
  store.record.notificationFlag = c.switchedOff;
  if (c.englishPref >= 0)
    engine().preferences().SetInt(MainManager::settingLanguageKey, c.englishPref);
  m->SetNotification();
  auto scheduled = Scheduled();
  if (c.wantDelay < 0) {
    EXPECT_TRUE(scheduled.empty()) << c.what;
    return;
  }
  ASSERT_EQ(scheduled.size(), 1u) << c.what;
  // In the plugin's argument list the text is at index 2 and the delay at index 5.
  EXPECT_EQ(std::get<int>(scheduled[0][5]), c.wantDelay) << c.what;
  EXPECT_EQ(std::get<std::string>(scheduled[0][2]), c.wantText) << c.what;
}

// The delay is the running timer plus 1800 seconds for each further missing life: three of five
// with 600 gives 2400. With four lives the timer counts alone, and 99.7 is cut to 99.
INSTANTIATE_TEST_SUITE_P(Table, LifeNotification,
                         ::testing::Values(NotificationCase{"three of five", 3, 600, false, -1,
                                                            2400, "体力が全回復したよ!"},
                                           NotificationCase{"full", 5, 1800, false, -1, -1, ""},
                                           NotificationCase{"switched off", 1, 600, true, -1, -1,
                                                            ""},
                                           NotificationCase{"english", 4, 99.7f, false, 1, 99,
                                                            "Life was all recovered."}));

TEST_F(MainManagerTest, ExitFlowClosesOnceAndAPauseAfterItAddsNothing) {
  engine().preferences().SetInt(MainManager::loadUserStatusKestrin12Key, 1);
  store.record.chancePoint = 2;
  store.record.logoutTime = Now();
  MainManager* m = AddMainManager();
  Frames(61);
  services.calls.clear();
  m->ApplicationQuit();
  EXPECT_TRUE(m->appEnd);
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(services.Names(),
            (std::vector<std::string>{"UpdateUserStatus", "Post history/insertUserLogin"}));
  EXPECT_EQ(Scheduled().size(), 1u);
  // Taken after the exit has closed the books, to show that the pause that follows does not add
  // the same play time again.
  double play = store.record.playTime;
  engine().SetPaused(true);
  EXPECT_EQ(services.Count("Post history/insertUserLogin"), 1);
  EXPECT_EQ(store.record.playTime, play);
  EXPECT_EQ(Scheduled().size(), 1u);
}

TEST_F(MainManagerTest, ClosingTheWindowIsLeavingThroughTheExitDialog) {
  AddMainManager();
  Frames(2);
  services.calls.clear();
  // Closing the window has to reach the same closing steps as ApplicationQuit, which sets appEnd.
  engine().Quit();
  EXPECT_TRUE(MainManager::instance()->appEnd);
  EXPECT_EQ(services.Count("Post history/insertUserLogin"), 1);
}

TEST_F(MainManagerTest, ClosingWhileInTheBackgroundDoesNotCountTheStopTwice) {
  AddMainManager();
  Frames(2);
  engine().SetPaused(true);
  engine().Quit();
  // The pause has already sent the login record, so the exit must not send a second one. The start
  // sends none, and the calls need no clearing here.
  EXPECT_EQ(services.Count("Post history/insertUserLogin"), 1);
}

TEST_F(MainManagerTest, DisplayFilterHidesThreeSecondsAfterItWasLastShown) {
  MainManager* m = AddMainManager();
  engine::GameObject* filter = engine().CreateObject("Filter");
  filter->SetActive(false);
  m->displayFillter = filter;
  m->SetDisplayFillter(true);
  Frames(150);  // 2.5 s
  // Showing the filter again starts its three seconds over. The next 170 frames make 2.83 seconds,
  // still shown; twelve more make 3.03, and it is hidden. Counted from the first showing, it would
  // have gone after 30 frames.
  m->SetDisplayFillter(true);
  Frames(170);
  EXPECT_TRUE(filter->activeSelf());
  Frames(12);
  EXPECT_FALSE(filter->activeSelf());
}

TEST_F(MainManagerTest, SpecialAdWaitsForTheStageCountAndTheAdTable) {
  MainManager* m = AddMainManager();
  Frames(1);
  engine().preferences().SetInt(MainManager::adDispStageKey, 3);
  store.record.stageStars = {3};
  m->PlaySpecialAd(2);
  EXPECT_FALSE(m->specialAdPlay);
  store.record.stageStars = {3, 2};
  m->PlaySpecialAd(2);
  m->PlaySpecialAd(4);
  EXPECT_TRUE(m->specialAdPlay);
  // The request stays pending while the ad table is missing: the flag is set, yet nothing is
  // shown.
  Frames(2);
  EXPECT_EQ(services.Count("ShowSpecialAd"), 0);
  services.adTable = true;
  // The start has loaded this slot once already. Clearing makes the showing the first recorded
  // call and lets the reload be counted by itself.
  services.calls.clear();
  Frames(2);
  ASSERT_EQ(services.Count("ShowSpecialAd"), 1);
  EXPECT_EQ(services.calls[0].fields[1], "19");
  EXPECT_EQ(services.Count("LoadSpecialAd"), 1);  // the slot is loaded again
}

}  // namespace

#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

TEST_F(MainManagerTest, TheLoginRecordReachesTheServerAndClearsTheHouseCounters) {
  testsupport::TempDir dir;
  testsupport::ServerProcess server(dir.path());
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  shell::ShellNeeds::Reset();  // the real post, the rest idle
  // The real post goes through this manager, so it has to exist before the pause sends the record.
  Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists();
  AddMainManager();
  Frames(2);
  store.strokes = 3;
  store.eats = 1;
  engine().SetPaused(true);
  // The answer needs some frames to come back. The counters are cleared on acceptance alone, so a
  // zero shows that the server took the record.
  EXPECT_TRUE(testsupport::RunFramesUntil(engine(), [&] { return store.strokes == 0; }));
  EXPECT_EQ(store.eats, 0);
  // The address is static and outlives the test, so it must not go on pointing to this server,
  // which ends with the scope.
  ServerLocation::SetBaseUrl("");
}

}  // namespace

#include "engine/Database.h"
#include "foundation/Global.h"
#include "support/SaveDataSetup.h"

namespace {

// A first upload makes the account: one more before its reply (a second start-up step, or the
// exit) would make another that nothing ever uses.
TEST_F(MainManagerTest, AFirstUploadGoesOnceAndNoneAtExit) {
  testsupport::TempDir dir;
  testsupport::ServerProcess server(dir.path());
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  shell::ShellNeeds::Reset();
  Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists();
  // Makes the first frame upload instead of restoring, which is the upload that creates the
  // account.
  engine().preferences().SetInt(MainManager::loadUserStatusKestrin12Key, 1);
  // An empty device id means that no account exists yet.
  Global::deviceId.clear();
  testsupport::UseTestSaveData(dataDir.path(), nullptr);
  engine::GameObject* saveObject = engine().CreateObject("SaveData");
  engine().KeepAcrossLoads(saveObject);
  saveObject->AddComponent<SaveData>();
  // One frame lets the save data component start and set its instance, which is checked before the
  // manager is added.
  Frames(1);
  ASSERT_NE(SaveData::instance, nullptr);
  MainManager* m = AddMainManager();
  Frames(1);  // the start uploads
  // The first upload is still waiting for its reply, so these two calls have no id to send and
  // must not ask for further accounts.
  m->SaveUserStatus(nullptr, nullptr);
  m->SaveUserStatus(nullptr, nullptr);
  // The id arrives with the reply, which makes it the sign that the account exists.
  EXPECT_TRUE(testsupport::RunFramesUntil(engine(), [] { return !Global::deviceId.empty(); }));
  std::string device = Global::deviceId;
  // After the reply uploads carry the id; at exit without an id, none goes.
  m->SaveUserStatus(nullptr, nullptr);
  Global::deviceId.clear();
  // Leaving without an id: an upload now would create an account whose reply nobody waits for.
  m->appEnd = true;
  m->SaveUserStatus(nullptr, nullptr);
  // Gives an upload sent by mistake time to reach the server before the rows are counted.
  Frames(30);
  // The id was emptied for the exit case and is put back to the one that the server gave.
  Global::deviceId = device;
  ServerLocation::SetBaseUrl("");
  // The server's own database is the proof: the start and the four direct calls together must
  // leave a single user row. It is opened read-only because the server is still running.
  auto db =
      engine::sql::Database::Open(dir.path() / "server.db", engine::sql::Database::Mode::ReadOnly);
  ASSERT_TRUE(db);
  auto users = db->QueryFirst("SELECT count(*) AS n FROM users");
  ASSERT_TRUE(users);
  EXPECT_EQ(users->GetInt("n"), 1);
}

}  // namespace
