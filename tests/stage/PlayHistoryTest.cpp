// The stage scene's play timer: what a cleared, a lost and a left play of the stage report to
// the stage statistics.
#include <gtest/gtest.h>

#include "../account/FormRecorder.h"
#include "StageFixture.h"
#include "data/StagePlayStatus.h"
#include "foundation/ServerLocation.h"
#include "foundation/Utility.h"
#include "foundation/ZorvanJsonManager.h"
#include "support/FrameDriver.h"

namespace {

const std::string kPlay = "/Fizzmelt_2CustomWeb/rest/history/addStageHistoryPlay";
const std::string kHistory = "/Fizzmelt_2CustomWeb/rest/history/insertCommonHistory";

class PlayHistoryTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The older request layer, as the start-up installs it.
    engine::GameObject* layer = engine->CreateObject("JsonManager");
    engine->KeepAcrossLoads(layer);
    layer->AddComponent<Zorvan::JsonManager>();
    Utility::SetDeviceId("dev-9");
    ServerLocation::SetBaseUrl(recorder.base());
  }
  // Runs `tenths` tenths of a second of clock.
  void Wait(int tenths) {
    for (int i = 0; i < tenths; ++i) engine->Frame(0.1f);
  }
  void Expect(size_t n) {
    ASSERT_TRUE(testsupport::RunFramesUntil(*engine, [&] { return recorder.count() >= n; }));
    testsupport::RunFramesUntil(
        *engine, [] { return false; }, 0.2);
    EXPECT_EQ(recorder.count(), n);
  }
  std::string Stage() const { return std::to_string(WorldManager::GetStageNumberAsServer()); }

  FormRecorder recorder;
};

TEST_F(PlayHistoryTest, TheScenesTimerRecordsAClearALossAndALeftPlay) {
  auto* s = CreateSave();
  s->data.chancePoint = 5;
  SetStars({3});

  // A clear with nine moves left: three stars, after 4.5 s of play; the count of the moves
  // left is not play time.
  Play(2);
  auto* timer = manager->playStatus.Get();
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->play);
  std::string stage = Stage();
  Wait(45);
  for (int i = 0; i < 11; ++i) manager->RestTouchDecrement();
  ClearWith(9);
  Wait(100);
  Expect(2);
  EXPECT_EQ(recorder.BodiesOf(kPlay).at(0), "stageId=" + stage +
                                                "&stageVer=1&playTime=4&resultType=1&int01=0&"
                                                "int02=0&int03=1&int04=&int05=");
  EXPECT_EQ(recorder.BodiesOf(kHistory).at(0),
            "type=1&string01=dev-9&int01=" + stage +
                "&int02=1&int03=1&int04=0&int05=0&int06=4&int07=4&int08=0&int09=0&int10=" +
                std::to_string(Score()) + "&int11=0&int12=0&int13=1&int14=0&int15=20&int16=11");

  // The same stage again, lost after a paused while: a retry, and the pause does not count.
  Play(2);
  Wait(20);
  manager->OpenMenuWindow();
  Wait(200);
  stage::ClosePopup(manager->menuWindow);  // its close resumes the play
  Wait(10);
  OutOfMoves();
  manager->OpenGameOver();
  Wait(100);
  Expect(4);
  std::string lost = recorder.BodiesOf(kPlay).at(1);
  EXPECT_EQ(lost.rfind("stageId=" + stage + "&stageVer=1&playTime=", 0), 0u) << lost;
  EXPECT_NE(lost.find("&resultType=2&int01=0&int02=0&int03=0&int04=&int05="), std::string::npos)
      << lost;
  std::string history = recorder.BodiesOf(kHistory).at(1);
  EXPECT_NE(history.find("&int03=0&int04=1&int05=0&"), std::string::npos) << history;
  EXPECT_NE(history.find("&int11=0&int12=0&int13=0&int14=1&int15=20&"), std::string::npos)
      << history;
  int seconds = std::stoi(lost.substr(lost.find("playTime=") + 9));
  EXPECT_GE(seconds, 3);
  EXPECT_LT(seconds, 20);  // the 20 s of the pause menu are not in it

  // A play left for the map before its end is reported once, as cut off.
  Play(2);
  Wait(15);
  ASSERT_TRUE(engine->LoadSceneNow("Stage"));
  engine->Frame(0.1f);
  Expect(5);
  EXPECT_EQ(recorder.BodiesOf(kPlay).at(2),
            "stageId=" + stage +
                "&stageVer=1&playTime=1&resultType=3&int01=0&int02=0&int03=0&int04=0&int05=0");
}

}  // namespace
