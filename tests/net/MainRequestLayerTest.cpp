/*
 * Sends requests through JsonManager to a local server that answers badly, and in one test to a
 * server process that stores a backup. An operation is created with its callbacks, started, and
 * moved on by running engine frames until it is complete; the tests then read the callback
 * letters, the mode, the status and the record mapped from the reply. An engine and
 * JsonManager::EnsureExists must come first, since Create gives null without a host. The fixture
 * shares one trace, so the loops over replies clear it before each request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/MisbehavingServer.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

using namespace Velmora::SceneScript::WebCall::Json;
using testsupport::MisbehavingServer;
using testsupport::RunFramesUntil;

namespace {

// The mapping calls Fields with a visitor, which gets each JSON key with the member it fills. The
// defaults differ from the values expected later, so a member the mapping never touched shows up
// as a mismatch.
struct Reply {
  int n = 0;
  std::string name = "default";
  template <class V>
  void Fields(V& v) {
    v("n", n);
    v("name", name);
  }
};

// Holds what the server says it received, so a test can check the request as sent and not as
// built.
struct Echo {
  std::string method, body, contentType;
  template <class V>
  void Fields(V& v) {
    v("method", method);
    v("body", body);
    v("contentType", contentType);
  }
};

// Records the order in which the callbacks ran.
struct Trace {
  std::string calls;
  // The callback keeps a pointer to this trace, which must therefore outlive the operation. With
  // the letters Run hands out, "sF" means success then finally, and "fF" failure then finally.
  JsonOperation::Callback Mark(char c) {
    return [this, c](JsonOperation&) { calls += c; };
  }
};

class MainRequestLayer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(JsonManager::EnsureExists(), nullptr); }

  // Gives null when Create refuses the request, so callers assert the result before using it.
  std::shared_ptr<JsonOperation> Run(const std::string& url, JsonOperation::Fields fields = {},
                                     double timeLimit = JsonOperation::TimeLimit) {
    auto op = JsonManager::Create(url, trace.Mark('s'), trace.Mark('f'), trace.Mark('F'), fields);
    if (!op) return op;
    op->timeLimit = timeLimit;
    op->Start();
    // An EXPECT, because a fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(RunFramesUntil(engine, [&] { return op->isComplete; }));
    return op;
  }

  // Declared first, so it is built before the server and the trace and destroyed after both.
  engine::Engine engine;
  MisbehavingServer bad;
  Trace trace;
};

TEST_F(MainRequestLayer, AnObjectReplySucceedsAndMapsOntoARecord) {
  auto op = Run(bad.Url("/ok"));
  ASSERT_TRUE(op);
  EXPECT_EQ(trace.calls, "sF");
  EXPECT_EQ(op->mode, JsonOperation::Mode::Success);
  Reply* r = op->GetJson<Reply>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->n, 3);
  EXPECT_EQ(r->name, "tama");
  // The one-slot cache answers the same record, until another type is asked for.
  EXPECT_EQ(op->GetJson<Reply>(), r);
  // The single slot now holds an Echo, so r must not be used from here on. This reply has no
  // method, and the field keeps its empty default.
  ASSERT_NE(op->GetJson<Echo>(), nullptr);
  EXPECT_EQ(op->GetJson<Echo>()->method, "");
}

TEST_F(MainRequestLayer, BadRepliesEndInFailureThenFinally) {
  struct Case {
    const char* path;
    JsonOperation::Status status;
  };
  // A reply that arrives but is no JSON object fails with the status still Pending; only the HTTP
  // error sets one. The mode, not the status, therefore tells whether a request failed.
  const Case cases[] = {
      {"/empty", JsonOperation::Status::Pending},
      {"/notjson", JsonOperation::Status::Pending},
      {"/truncated", JsonOperation::Status::Pending},
      {"/broken", JsonOperation::Status::Pending},
      {"/newline", JsonOperation::Status::Pending},
      {"/leading", JsonOperation::Status::Pending},
      {"/array", JsonOperation::Status::Pending},
      {"/error500", JsonOperation::Status::WebCallError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    trace.calls.clear();
    auto op = Run(bad.Url(c.path));
    ASSERT_TRUE(op);
    EXPECT_EQ(trace.calls, "fF");
    EXPECT_EQ(op->mode, JsonOperation::Mode::Failure);
    EXPECT_EQ(op->status, c.status);
    EXPECT_EQ(op->GetJson<Reply>(), nullptr);
  }
}

TEST_F(MainRequestLayer, AWrongTypedValueIsARecordFailureNotACrash) {
  testsupport::LogCapture log;
  auto op = Run(bad.Url("/wrongtype"));
  ASSERT_TRUE(op);
  EXPECT_EQ(trace.calls, "sF");  // the reply is an object; the record mapping is what fails
  EXPECT_EQ(op->GetJson<Reply>(), nullptr);
}

TEST_F(MainRequestLayer, HostileRepliesNeitherCrashNorFloodTheLog) {
  struct Case {
    const char* path;
    JsonOperation::Mode mode;
    const char* calls;
  };
  const Case cases[] = {
      // The reply is an object, so the request succeeds; its record cannot be made.
      {"/deep", JsonOperation::Mode::Success, "sF"},
      {"/large", JsonOperation::Mode::Success, "sF"},
      // Refused as it arrives: a transfer never buffers more than the largest real reply.
      {"/huge", JsonOperation::Mode::Failure, "fF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    trace.calls.clear();
    testsupport::LogCapture log;
    auto op = Run(bad.Url(c.path), {{"device_id", "d"}});
    ASSERT_TRUE(op);
    EXPECT_EQ(op->mode, c.mode);
    EXPECT_EQ(trace.calls, c.calls);
    if (c.mode == JsonOperation::Mode::Failure) {
      EXPECT_EQ(op->GetJson<Reply>(), nullptr);
    }
    ASSERT_TRUE(op->webCall);
    // The limit holds for the refused reply too: whatever was kept of it must fit.
    EXPECT_LE(op->webCall->text().size(), engine::HttpClient::kMaxReplyBytes);
    // A line of 2000 bytes or more would mean that a reply was being copied into the log.
    for (const std::string& line : log.lines()) EXPECT_LT(line.size(), 2000u);
  }
}

TEST_F(MainRequestLayer, AServerThatNeverAnswersTimesOutOnceAndIsAborted) {
  testsupport::LogCapture log;
  auto op = Run(bad.Url("/never"), {}, 0.15);
  ASSERT_TRUE(op);
  EXPECT_EQ(trace.calls, "fF");
  EXPECT_EQ(op->status, JsonOperation::Status::TimeOut);
  ASSERT_TRUE(op->webCall);
  EXPECT_TRUE(op->webCall->done());
  // Stopped by the client's own limit, which counts from the sending.
  EXPECT_TRUE(op->webCall->timedOut());
  EXPECT_EQ(op->webCall->error(), "timed out");
  // A second timeout or a late abort would add letters during these extra frames.
  engine.RunFrames(5);
  EXPECT_EQ(trace.calls, "fF");
}

TEST_F(MainRequestLayer, FieldsGoAsAnOrderedEncodedFormAndNoFieldsAsAGet) {
  auto get = Run(bad.Url("/echo"));
  ASSERT_TRUE(get && get->GetJson<Echo>());
  EXPECT_EQ(get->GetJson<Echo>()->method, "GET");

  // The list alternates names and values. The reply must show them in this order, so a container
  // that sorts by name would put "device_id" first and break it.
  auto post =
      Run(bad.Url("/echo"), {"z name", "a&b=c", Post::DeviceID, std::nullopt, "user_name", "たま"});
  ASSERT_TRUE(post);
  Echo* e = post->GetJson<Echo>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->method, "POST");
  EXPECT_EQ(e->contentType, "application/x-www-form-urlencoded");
  // A space becomes %20 and not a plus, "a&b=c" becomes a%26b%3Dc, and the two kana become six
  // escaped UTF-8 bytes. The absent value still sends its name, as "device_id=".
  EXPECT_EQ(e->body, "z%20name=a%26b%3Dc&device_id=&user_name=%E3%81%9F%E3%81%BE");
}

TEST_F(MainRequestLayer, AnOddFieldArraySendsNothingAndFails) {
  testsupport::LogCapture log;
  int before = bad.requests();
  // Three entries leave "dangling" without a value. Create still returns an operation, and the
  // error reaches the caller through the failure callback.
  auto op = Run(bad.Url("/echo"), {"device_id", "x", "dangling"});
  ASSERT_TRUE(op);
  EXPECT_EQ(trace.calls, "fF");
  EXPECT_TRUE(log.Contains("Hash requires an even number of arguments!"));
  // Gives a request sent by mistake time to reach the server before the counts are compared.
  engine.RunFrames(3);
  EXPECT_EQ(bad.requests(), before);
}

TEST_F(MainRequestLayer, AThrowingCallbackStillCompletesAndRunsFinally) {
  testsupport::LogCapture log;
  bool finallyRan = false;
  // The exception must not leave the frame that runs the callback: its text goes to the log and
  // the finally callback still runs. The null failure callback is allowed.
  auto op = JsonManager::Create(
      bad.Url("/ok"), [](JsonOperation&) { throw std::runtime_error("boom"); }, nullptr,
      [&](JsonOperation&) { finallyRan = true; }, {});
  ASSERT_TRUE(op);
  op->Start();
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return op->isComplete; }));
  EXPECT_TRUE(finallyRan);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(MainRequestLayer, CallbacksAddedLaterRunInOrder) {
  auto op = JsonManager::Create(bad.Url("/ok"), {});
  ASSERT_TRUE(op);
  op->AddSuccess(trace.Mark('1'), trace.Mark('2'));
  op->AddFinally(trace.Mark('F'));
  op->AddSuccess();  // nothing
  op->Start();
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return op->isComplete; }));
  EXPECT_EQ(trace.calls, "12F");
}

TEST(MainRequestLayerHost, WithoutAHostOrAnAddressNothingIsCreated) {
  engine::Engine engine;
  testsupport::LogCapture log;
  // The address is well formed, so the null comes from the absent host. Once the host exists, the
  // empty address alone is the reason.
  EXPECT_EQ(JsonManager::Create("http://127.0.0.1:1/x", {}), nullptr);
  EXPECT_TRUE(JsonManager::EnsureExists());
  EXPECT_EQ(JsonManager::Create("", {}), nullptr);
}

TEST(MainRequestLayerHost, PlainHttpToAnotherHostIsRefused) {
  engine::Engine engine;
  JsonManager::EnsureExists();
  testsupport::LogCapture log;
  auto op = JsonManager::Create("http://example.com/x", {"a", "b"});
  ASSERT_TRUE(op);
  // Create accepted the address; the refusal comes after the start, as an ordinary failed
  // operation.
  op->Start();
  ASSERT_TRUE(RunFramesUntil(
      engine, [&] { return op->isComplete; }, 1));
  EXPECT_EQ(op->status, JsonOperation::Status::WebCallError);
}

struct UserStatus {
  int user_id = 0;
  std::string deviceId, user_name, resistered_id;
  // Starts at -1 so that the 0 expected later can only have come from the reply.
  int delete_flg = -1, isFirst = 0;
  bool status = false, eof = false;
  template <class V>
  void Fields(V& v) {
    v("user_id", user_id), v("deviceId", deviceId), v("user_name", user_name),
        v("resistered_id", resistered_id);
    v("delete_flg", delete_flg), v("isFirst", isFirst), v("status", status), v("eof", eof);
  }
};

struct Items {
  std::string userAchieve, userItems;
  bool status = false, eof = false;
  std::vector<int> h1Array;
  template <class V>
  void Fields(V& v) {
    v("userAchieve", userAchieve), v("userItems", userItems), v("status", status), v("eof", eof);
    v("h1Array", h1Array);
  }
};

// The game's own client against the real stand-in server: a backup goes up and comes back.
TEST(MainRequestLayerServer, BackupUploadAndRestoreRoundTrip) {
  testsupport::TempDir dir;
  testsupport::ServerProcess server(dir.path());
  ASSERT_TRUE(server.ok());
  // Set before the URL functions are called, so that the addresses they give lead to this server.
  ServerLocation::SetBaseUrl(server.url());
  engine::Engine engine;
  JsonManager::EnsureExists();

  UserStatus status;
  bool done = false;
  auto up = JsonManager::Create(
      URL::UpdateUserStatus(),
      [&](JsonOperation& o) {
        // Copies the record out, since the pointer leads into the operation's own slot.
        if (auto* r = o.GetJson<UserStatus>()) status = *r;
      },
      nullptr, [&](JsonOperation&) { done = true; },
      {Post::AppVerStr, Post::AppVer, Post::DeviceID, "", Post::UserName, "たま", Post::UserState1,
       12, Post::UserAchieve, "332", Post::UserItems, "1_2_3", Post::PushFlag, "1"});
  ASSERT_TRUE(up);
  up->Start();
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return done; }));
  EXPECT_EQ(up->mode, JsonOperation::Mode::Success);
  EXPECT_GT(status.user_id, 0);
  EXPECT_EQ(status.isFirst, 1);
  EXPECT_EQ(status.delete_flg, 0);
  EXPECT_EQ(status.user_name, "たま");
  ASSERT_FALSE(status.deviceId.empty());

  Items items;
  // One flag serves both requests; left true, it would end the second wait before the reply came.
  done = false;
  auto down = JsonManager::Create(
      URL::LoadUserStatusKestrin12C(),
      [&](JsonOperation& o) {
        if (auto* r = o.GetJson<Items>()) items = *r;
      },
      nullptr, [&](JsonOperation&) { done = true; }, {Post::DeviceID, status.deviceId});
  // Restores with the device id the server gave in the first reply, as the upload had sent an
  // empty one.
  down->Start();
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return done; }));
  EXPECT_TRUE(items.status && items.eof);
  EXPECT_EQ(items.userAchieve, "332");
  EXPECT_EQ(items.userItems, "1_2_3");
  // The base address is static and outlives this test, while the server does not.
  ServerLocation::SetBaseUrl("");
}

}  // namespace
