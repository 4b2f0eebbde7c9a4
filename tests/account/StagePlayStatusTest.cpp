// The stage play timer: what a finished, a cut-off and a paused play report.
#include <gtest/gtest.h>

#include "FormRecorder.h"
#include "data/StagePlayStatus.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/ServerLocation.h"
#include "foundation/Utility.h"
#include "foundation/ZorvanJsonManager.h"
#include "support/FrameDriver.h"
#include "support/TempDir.h"

namespace {

using Zorvan::WebService::StagePlayStatusPuzzle;
using Result = Zorvan::WebService::Service::StageResultType;

// The expected bodies below are compared as whole strings, so both the order of the form fields
// and the presence of empty ones count.
const std::string kPlay = "/Fizzmelt_2CustomWeb/rest/history/addStageHistoryPlay";
const std::string kHistory = "/Fizzmelt_2CustomWeb/rest/history/insertCommonHistory";

// Each test gets a fresh engine, the request host that carries the forms, and a local recorder
// standing where the server would be. The engine owns the component behind `status`, so the raw
// pointer is good only until its object is destroyed.
class StagePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetPreferencesFile(dir / "preferences.json");
    engine.CreateObject("JsonManager")->AddComponent<Zorvan::JsonManager>();
    Utility::SetDeviceId("dev-7");
    ServerLocation::SetBaseUrl(recorder.base());
    status = engine.CreateObject("Stage")->AddComponent<StagePlayStatusPuzzle>();
    // This frame passes with no play under way and adds nothing to the timer, so the frame counts
    // in the tests start from zero.
    engine.Frame(0.1f);
  }
  void Play(int frames, float step = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Frame(step);
  }
  // Waits for `n` requests, then a little longer so that none beyond them goes unnoticed.
  void Expect(size_t n) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_TRUE(testsupport::RunFramesUntil(engine, [&] { return recorder.count() >= n; }));
    // The condition never holds, so this call runs for its whole limit and gives a surplus request
    // time to arrive.
    testsupport::RunFramesUntil(
        engine, [] { return false; }, 0.2);
    EXPECT_EQ(recorder.count(), n);
  }

  testsupport::TempDir dir;
  engine::Engine engine;
  FormRecorder recorder;
  StagePlayStatusPuzzle* status = nullptr;
};

TEST_F(StagePlay, AFinishedPuzzlePlaySendsThePlayAndTheHistoryRecord) {
  status->Play(5, 2);
  Play(129);  // 12.9 s
  int finished = 0;
  // The 2 comes back as a flag in second place: int02=1 in the play form, int12=1 in the history
  // form. 1500, 30 and 18 become int10, int15 and int16, and the `false` becomes int14=0.
  status->Finish(Result::Success, 1500, 2, 30, 18, false, nullptr, nullptr,
                 [&](Zorvan::JsonOperation&) { ++finished; });
  status->Finish(Result::Failure, 1, 1, 1, 1, true);  // the play is over: nothing
  Expect(2);
  EXPECT_EQ(finished, 1);  // only the history record carries the callbacks
  ASSERT_EQ(recorder.BodiesOf(kPlay).size(), 1u);
  // The 12.9 s are cut to 12, not rounded to 13. The two absent trailing numbers still go out as
  // empty fields.
  EXPECT_EQ(recorder.BodiesOf(kPlay)[0],
            "stageId=5&stageVer=2&playTime=12&resultType=1&int01=0&int02=1&int03=0&int04=&int05=");
  ASSERT_EQ(recorder.BodiesOf(kHistory).size(), 1u);
  EXPECT_EQ(recorder.BodiesOf(kHistory)[0],
            "type=1&string01=dev-7&int01=5&int02=2&int03=1&int04=0&int05=0&int06=12&int07=12&"
            "int08=0&int09=0&int10=1500&int11=0&int12=1&int13=0&int14=0&int15=30&int16=18");
}

TEST_F(StagePlay, NoResultAndNoAchievementSendZerosAndLeaveAbsentNumbersOut) {
  status->Play(1, 1);
  Play(31);
  status->Finish(Result::None, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
  Expect(2);
  EXPECT_EQ(recorder.BodiesOf(kPlay)[0],
            "stageId=1&stageVer=1&playTime=3&resultType=0&int01=0&int02=0&int03=0&int04=&int05=");
  // Absent numbers drop int10, int15 and int16 altogether, while the flags int11 to int13 stay as
  // zeros. int06 keeps the 3 s played, but int07, which repeats the time after a success, is 0
  // here.
  EXPECT_EQ(recorder.BodiesOf(kHistory)[0],
            "type=1&string01=dev-7&int01=1&int02=1&int03=0&int04=0&int05=0&int06=3&int07=0&"
            "int08=0&int09=0&int11=0&int12=0&int13=0&int14=1");
}

TEST_F(StagePlay, ACutOffPlayIsReportedOnce) {
  // If this call sent anything, the count of one expected further down would fail.
  status->Finish(Result::Success, 1, 1, 1, 1, false);  // no play under way
  status->Play(8, 3);
  Play(25);
  // Switching the object off is what ends the play: 25 frames of 0.1 s are reported as 2 s with
  // result type 3, and no history record goes with it.
  status->gameObject().SetActive(false);
  Expect(1);
  EXPECT_EQ(recorder.BodiesOf(kPlay)[0],
            "stageId=8&stageVer=3&playTime=2&resultType=3&int01=0&int02=0&int03=0&int04=0&int05=0");
  engine.Destroy(&status->gameObject());
  engine.Frame(0.1f);
  // The object is gone by now, so the pointer must not be used again.
  status = nullptr;
  Expect(1);

  // Destroyed mid-play: switched off and destroyed, still one record.
  auto* other = engine.CreateObject("Stage2")->AddComponent<StagePlayStatusPuzzle>();
  other->Play(9, 1);
  engine.Frame(0.1f);
  engine.Destroy(&other->gameObject());
  engine.Frame(0.1f);
  Expect(2);
  // rfind with position 0 matches only at the start of the body, so this checks a prefix.
  EXPECT_EQ(recorder.BodiesOf(kPlay)[1].rfind("stageId=9&stageVer=1&playTime=0&resultType=3", 0),
            0u);
}

TEST_F(StagePlay, PausedTimeDoesNotCountAndTheClockRunsOnce) {
  status->Play(2, 1);
  // Were a second clock started here, ten frames would add 2.0 s instead of 1.0.
  status->Play(2, 1);
  Play(10);
  EXPECT_NEAR(status->time, 1.0f, 1e-4);
  status->Pause();
  Play(10);
  EXPECT_NEAR(status->time, 1.0f, 1e-4);
  // A pause stops the time but does not end the play, which is why nothing has been sent by the
  // end of the test.
  EXPECT_TRUE(status->play);
  status->Resume();
  status->Resume();
  Play(10);
  EXPECT_NEAR(status->time, 2.0f, 1e-4);
  // By name, as a pause screen would.
  EXPECT_EQ(engine::SendResult::Sent, status->SendMessage("Pause"));
  Play(5);
  EXPECT_NEAR(status->time, 2.0f, 1e-4);
  EXPECT_EQ(recorder.count(), 0u);
}

}  // namespace
