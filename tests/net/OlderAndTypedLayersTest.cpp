/*
 * Checks two further request layers against the misbehaving server. Zorvan operations need a live
 * host component and an explicit Start, while a Zqv controller begins its request in its
 * constructor and keeps a log of its own. Both move on only as engine frames run, and both map the
 * reply onto a record through its Fields method. In the Zqv layer the record's base fields also
 * decide whether the request succeeded.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "foundation/ZorvanJsonManager.h"
#include "foundation/ZqvJsonController.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/MisbehavingServer.h"

using testsupport::MisbehavingServer;
using testsupport::RunFramesUntil;

namespace {

struct Echo {
  std::string method, body;
  template <class V>
  void Fields(V& v) {
    v("method", method);
    v("body", body);
  }
};

class OlderLayer : public ::testing::Test {
 protected:
  // Create is static but depends on this component: once its object is destroyed, Create gives
  // null.
  void SetUp() override { host = engine.CreateObject("host")->AddComponent<Zorvan::JsonManager>(); }
  engine::Engine engine;
  MisbehavingServer bad;
  Zorvan::JsonManager* host = nullptr;
};

TEST_F(OlderLayer, AbsentValuesAreLeftOutAndNumbersGoAsText) {
  // An absent value takes its name with it, so int02 is missing from the body, while 1 and 0.5 are
  // written as text.
  auto op = Zorvan::JsonManager::Create(
      bad.Url("/echo"), {"type", 1, "string01", "x", "int02", std::nullopt, "ratio", 0.5});
  ASSERT_TRUE(op);
  op->Start();
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return op->IsComplete(); }));
  ASSERT_NE(op->GetJson<Echo>(), nullptr);
  EXPECT_EQ(op->GetJson<Echo>()->body, "type=1&string01=x&ratio=0.5");

  // Every value absent: an empty form, still posted.
  auto empty = Zorvan::JsonManager::Create(bad.Url("/echo"), {"int01", std::nullopt});
  // The field list is not empty even though the form is, and that keeps the request a POST.
  empty->Start();
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return empty->IsComplete(); }));
  EXPECT_EQ(empty->GetJson<Echo>()->method, "POST");
}

TEST_F(OlderLayer, NoLimitWaitsAndAGivenLimitTimesOut) {
  bool called = false;
  // Started before the limited request and sent to the same silent address, so it has waited
  // longer when the other one times out, yet it must still be connecting.
  auto forever = Zorvan::JsonManager::Create(bad.Url("/never"),
                                             [&](Zorvan::JsonOperation&) { called = true; }, {});
  forever->Start();
  auto limited =
      Zorvan::JsonManager::Create(bad.Url("/never"), 0.1f, nullptr, nullptr, nullptr, {});
  limited->Start();
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return limited->IsComplete(); }));
  EXPECT_EQ(limited->CurrentStatus(), Zorvan::JsonOperation::Status::TimeOut);
  EXPECT_EQ(forever->CurrentMode(), Zorvan::JsonOperation::Mode::Connect);
  EXPECT_FALSE(called);
}

TEST_F(OlderLayer, ADestroyedHostAbortsItsRequestAndCallsNothing) {
  bool called = false;
  auto op = Zorvan::JsonManager::Create(
      bad.Url("/never"), [&](Zorvan::JsonOperation&) { called = true; },
      [&](Zorvan::JsonOperation&) { called = true; },
      [&](Zorvan::JsonOperation&) { called = true; }, {});
  op->Start();
  // Lets the request get under way, so that destroying the host interrupts a running transfer. The
  // frames after it let the abort happen.
  engine.RunFrames(2);
  engine.Destroy(&host->gameObject());
  engine.RunFrames(2);
  // The test's own pointer keeps the operation alive after its host, so the aborted call can still
  // be read.
  ASSERT_TRUE(op->webCall);
  EXPECT_EQ(op->webCall->error(), "aborted");
  EXPECT_FALSE(called);
  testsupport::LogCapture log;
  EXPECT_EQ(Zorvan::JsonManager::Create(bad.Url("/ok"), {}), nullptr);
}

struct Typed : Zqv::Json::JsonBase {
  int n = 0;
  std::string body;
  template <class V>
  void Fields(V& v) {
    // Reads the base fields as well. Without this call eof would stay unread, and a complete reply
    // would count as a failure.
    JsonBase::Fields(v);
    v("n", n);
    v("body", body);
  }
};

TEST(TypedLayer, OutcomesFollowTheRecordsOwnFields) {
  engine::Engine engine;
  MisbehavingServer bad;
  testsupport::LogCapture log;
  using Status = Zqv::Json::JsonConnectionStatus;
  struct Case {
    const char* path;
    Status status;
  };
  // "/ok" has no eof, so it fails; "/error500" is a transport error; "/array" is not an object.
  for (const Case& c : {Case{"/ok", Status::Failure}, Case{"/error500", Status::WebCallError},
                        Case{"/array", Status::JsonLack}, Case{"/broken", Status::Failure},
                        Case{"/wrongtype", Status::Failure}}) {
    SCOPED_TRACE(c.path);
    // Declared before the controller, whose callback refers to it, and so destroyed after it.
    int failures = 0;
    // A success would call FAIL, and the count must be exactly one, so a failure reported twice is
    // caught too.
    Zqv::Json::JsonController<Typed> req(
        bad.Url(c.path), [](const Typed&) { FAIL(); }, [&] { ++failures; }, {});
    ASSERT_TRUE(RunFramesUntil(engine, [&] { return req.IsComplete(); }));
    EXPECT_EQ(req.CurrentStatus(), c.status);
    EXPECT_EQ(failures, 1);
  }
}

TEST(TypedLayer, ArraysGoAsRepeatedFieldsAndEmptyAddressFailsAtOnce) {
  engine::Engine engine;
  MisbehavingServer bad;
  testsupport::LogCapture log;
  // The echo reply has no eof, so the request fails; the log still shows what was sent.
  Zqv::Json::JsonController<Typed> req(bad.Url("/echo"), nullptr, nullptr,
                                       {"id", std::vector<int>{1, 2, 3}, "device_id", "secret-id"});
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return req.IsComplete(); }));
  // The vector under "id" becomes one pair per element, in order, all with the same name.
  EXPECT_NE(req.Log().find(R"(id=1&id=2&id=3&device_id=secret-id)"), std::string::npos);
  EXPECT_NE(req.Log().find("Post device_id : ***"), std::string::npos);

  bool failed = false;
  // With no address there is nothing to wait for: the constructor itself completes the request and
  // calls the failure callback, so no frames are run here.
  Zqv::Json::JsonController<Typed> none("", nullptr, [&] { failed = true; }, {});
  EXPECT_TRUE(none.IsComplete());
  EXPECT_TRUE(failed);
  EXPECT_EQ(none.CurrentStatus(), Zqv::Json::JsonConnectionStatus::Failure);
}

TEST(TypedLayer, SecretsInTheReplyNeverReachTheLog) {
  engine::Engine engine;
  MisbehavingServer bad;
  testsupport::LogCapture log;
  Zqv::Json::JsonController<Typed> req(bad.Url("/secretreply"), nullptr, nullptr, {"n", 1});
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return req.IsComplete(); }));
  EXPECT_EQ(req.CurrentStatus(), Zqv::Json::JsonConnectionStatus::Success);
  // The reply can be logged in two places, the controller's own log and the engine's, and both are
  // searched.
  EXPECT_EQ(req.Log().find("chg-reply-secret"), std::string::npos) << req.Log();
  EXPECT_FALSE(log.Contains("chg-reply-secret"));
  // Shows that the reply was logged with its other values intact; an empty log would pass the two
  // checks above.
  EXPECT_NE(req.Log().find("\"n\":1"), std::string::npos) << req.Log();
}

TEST(TypedLayer, AShortLimitTimesOut) {
  engine::Engine engine;
  MisbehavingServer bad;
  testsupport::LogCapture log;
  Zqv::Json::JsonController<Typed> req(bad.Url("/never"), 0.1f, nullptr, nullptr, {});
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return req.IsComplete(); }));
  EXPECT_EQ(req.CurrentStatus(), Zqv::Json::JsonConnectionStatus::TimeOut);
}

}  // namespace
