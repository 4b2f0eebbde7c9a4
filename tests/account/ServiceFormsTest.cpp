// The game server account operations: what each one posts, where, and what a bad reply does.
#include <gtest/gtest.h>

#include "FormRecorder.h"
#include "data/Service.h"
#include "engine/Engine.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "support/FrameDriver.h"

namespace {

using Op = Service::JsonOperation;
using Items = MainManagerReplies::UserStatusItems;

class ServiceForms : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
    ServerLocation::SetBaseUrl(recorder.base());
  }
  // Runs frames until the request is complete, so the form has been recorded by then. A null
  // request fails the test here.
  void Finish(const Service::Request& op) {
    ASSERT_TRUE(op);
    ASSERT_TRUE(testsupport::RunFramesUntil(engine, [&] { return op->isComplete; }));
  }
  // Only the event, play time, push flag and name vary, which lets the expected bodies be written
  // out in full.
  Service::Request Upload(int eventId, double playTime, bool push, const std::string& name) {
    return Service::UpdateUserStatus(nullptr, nullptr, nullptr, "1", "dev-9", "JP", name, 12,
                                     playTime, 7, 30, 4, 2, eventId, "3312", "21", "", "1_0_5",
                                     push, "jp");
  }

  engine::Engine engine;
  FormRecorder recorder;
};

TEST_F(ServiceForms, TheBackupGoesOutInOrderWithItsOddFieldNames) {
  // The first upload finishes before the second starts, which fixes the order of the recorded
  // bodies.
  Finish(Upload(0, 3599.9, false, ""));
  Finish(Upload(7, -0.5, true, "たま"));
  auto bodies = recorder.BodiesOf("/Fizzmelt_2Web/rest/user/updateUserStatus");
  ASSERT_EQ(bodies.size(), 2u);
  // No event: the eleventh field goes under one blank, an empty name is still sent.
  EXPECT_EQ(bodies[0],
            "app_ver=1&device_id=dev-9&country_code=JP&user_name=&user_state01=12&"
            "user_state02=3599&user_state03=7&user_state04=30&user_state05=4&user_state07=2&"
            "%20=0&user_achieve=3312&user_event=21&user_difficult=&user_items=1_0_5&"
            "push_flag=0&comment=jp");
  // Event 7 goes under user_state08 in place of the blank name. A play time of -0.5 is cut to 0
  // without a sign, and each kana becomes three percent-encoded UTF-8 bytes.
  EXPECT_EQ(bodies[1],
            "app_ver=1&device_id=dev-9&country_code=JP&user_name=%E3%81%9F%E3%81%BE&"
            "user_state01=12&user_state02=0&user_state03=7&user_state04=30&user_state05=4&"
            "user_state07=2&user_state08=7&user_achieve=3312&user_event=21&user_difficult=&"
            "user_items=1_0_5&push_flag=1&comment=jp");
}

TEST_F(ServiceForms, PlayTimeIsWholeSecondsWhateverTheNumber) {
  // Fractions are cut toward zero, so -3.7 gives -3 and not -4.
  EXPECT_EQ(Service::WholeSeconds(3599.9), "3599");
  EXPECT_EQ(Service::WholeSeconds(-3.7), "-3");
  // Too large a number is held at 2^63 - 1024, the largest double that still fits a signed 64-bit
  // integer.
  EXPECT_EQ(Service::WholeSeconds(1e30), "9223372036854774784");
  // Not-a-number and infinity have no whole seconds to cut to and are sent as 0; infinity is not
  // held at the upper limit.
  EXPECT_EQ(Service::WholeSeconds(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(Service::WholeSeconds(std::numeric_limits<double>::infinity()), "0");
}

TEST_F(ServiceForms, EachOperationPostsToItsPath) {
  Finish(Service::UpdateUserStatusDeleteFlg(nullptr, nullptr, nullptr, "dev-9"));
  Finish(Service::LoadUserStatusKestrin12B(nullptr, nullptr, nullptr, "dev-9"));
  // The path ends in 12d although the method ends in 12C; the expected list below pins that
  // pairing.
  Finish(Service::LoadUserStatusKestrin12C(nullptr, nullptr, nullptr, "dev-9"));
  Finish(Service::DeviceLoadChangeCode(nullptr, nullptr, nullptr, "dev-9"));
  // The space and the & test the encoding: they must arrive as %20 and %26, since a bare & would
  // split the code into two fields.
  Finish(
      Service::DeviceExecuteDeviceChange(nullptr, nullptr, nullptr, "dev-9", "0123 4", "987&654"));
  auto sent = recorder.requests();
  ASSERT_EQ(sent.size(), 5u);
  const std::pair<std::string, std::string> expected[] = {
      {"/Fizzmelt_2Web/rest/user/updateUserStatus", "device_id=dev-9&delete_flg=0"},
      {"/Fizzmelt_2Web/rest/user/loadUserStatusKestrin12b", "device_id=dev-9"},
      {"/Fizzmelt_2Web/rest/user/loadUserStatusKestrin12d", "device_id=dev-9"},
      {"/Fizzmelt_2Web/rest/device/loadChangeCode", "device_id=dev-9"},
      {"/Fizzmelt_2Web/rest/device/executeDeviceChange",
       "device_id=dev-9&invitation_code=0123%204&change_code=987%26654"},
  };
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].path, expected[i].first);
    EXPECT_EQ(sent[i].body, expected[i].second);
  }
}

TEST_F(ServiceForms, WithoutAHostNothingIsSentOrCalledBack) {
  auto* host = Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists();
  engine.Destroy(&host->gameObject());
  // These frames let the destruction take effect before the request is tried.
  engine.RunFrames(2);
  bool called = false;
  auto mark = [&](Op&) { called = true; };
  // The null result is how a caller learns that nothing was started, since none of the three
  // callbacks will run.
  EXPECT_EQ(Service::LoadUserStatusKestrin12C(mark, mark, mark, "dev-9"), nullptr);
  // A few more frames give a late callback or post the chance to show itself.
  engine.RunFrames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(recorder.count(), 0u);
}

// A restore reply of the wrong shape maps onto nothing, so the caller restores nothing; one that
// is not a JSON object does not even count as a success.
TEST_F(ServiceForms, ARestoreReplyOfTheWrongShapeReadsAsNothing) {
  const std::string path = "/Fizzmelt_2Web/rest/user/loadUserStatusKestrin12d";
  // The flag success says which callback must run, and readable says whether the reply then maps
  // onto Items. A reply can succeed and still be unreadable.
  struct Case {
    const char* reply;
    bool success, readable;
  };
  // One wrong type anywhere spoils the whole reply: an object where a list belongs, "0" for a
  // number, "yes" for a boolean, or "many" inside a single cat row.
  const Case cases[] = {
      {R"({"status":true,"eof":true,"userAchieve":"33","h1Array":[1,null,0]})", true, true},
      {R"({"status":true,"eof":true,"userCats":{"no":3}})", true, false},
      {R"({"status":true,"eof":true,"h1Array":[1,"0"]})", true, false},
      {R"({"status":"yes","eof":true})", true, false},
      {R"({"status":true,"eof":true,"userCats":[{"no":3,"st01":"many"}]})", true, false},
      {R"(<html>maintenance</html>)", false, false},
      {R"([{"status":true}])", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    recorder.Reply(path, c.reply);
    bool succeeded = false, failed = false;
    const Items* read = nullptr;
    // The request is held in op until the end of the round, because read is a pointer obtained
    // from it.
    auto op = Service::LoadUserStatusKestrin12C(
        [&](Op& o) {
          succeeded = true;
          read = o.GetJson<Items>();
        },
        [&](Op&) { failed = true; }, nullptr, "dev-9");
    Finish(op);
    EXPECT_EQ(succeeded, c.success);
    // Exactly one of the two callbacks must have run.
    EXPECT_EQ(failed, !c.success);
    EXPECT_EQ(read != nullptr, c.readable);
    // Only the first case gets here, so the values below are those of its reply. It has no
    // userCats, which must read as absent and not as an empty list.
    if (read) {
      EXPECT_EQ(read->userAchieve, "33");
      EXPECT_FALSE(read->userCats.has_value());
      ASSERT_TRUE(read->h1Array.has_value());
      ASSERT_EQ(read->h1Array->size(), 3u);
      // A null element is absent, not item 2 "owned".
      EXPECT_EQ((*read->h1Array)[0], 1);
      EXPECT_FALSE((*read->h1Array)[1].has_value());
      EXPECT_EQ((*read->h1Array)[2], 0);
    }
  }
}

}  // namespace
