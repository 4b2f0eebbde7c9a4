/*
 * Checks the engine's HTTP client and its reading and writing of JSON records. The transfer tests
 * start requests on the shared client against a local server and run engine frames until they are
 * done, because replies are handed over during frames. The record tests use two small structs
 * whose Fields template names their members once for both directions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Json.h"
#include "support/FrameDriver.h"
#include "support/MisbehavingServer.h"

namespace {

TEST(HttpClient, OnlyLoopbackMayUsePlainHttp) {
  struct Case {
    const char* url;
    bool allowed;
  };
  for (const Case& c :
       {Case{"https://game.example/x", true}, Case{"http://127.0.0.1:8080/x", true},
        Case{"http://127.200.3.4/", true}, Case{"http://localhost:1/", true},
        Case{"http://[::1]:80/", true}, Case{"http://game.example/", false},
        Case{"http://128.0.0.1/", false}, Case{"http://127.0.0.1.evil.example/", false},
        Case{"http://10.0.0.1/", false}, Case{"ftp://127.0.0.1/", false},
        Case{"file:///etc/passwd", false}, Case{"not a url", false}}) {
    EXPECT_EQ(engine::HttpClient::AllowedUrl(c.url), c.allowed) << c.url;
  }
}

TEST(HttpClient, FormsKeepOrderAndRepeatsAndEncodeEverything) {
  // A space becomes %20, so a plus sign must be escaped as %2B, and an empty value keeps its
  // equals sign.
  EXPECT_EQ(engine::HttpClient::EncodeForm({{"a", "1"}, {"a", "2"}, {"x y", "&=+%"}, {"e", ""}}),
            "a=1&a=2&x%20y=%26%3D%2B%25&e=");
}

TEST(HttpClient, ADestroyedOwnerIsNeverCalledBack) {
  engine::Engine engine;
  testsupport::MisbehavingServer bad;
  auto* owner = engine.CreateObject("owner");
  engine::Handle<engine::Object> gone = engine.CreateObject("gone");
  // Gone before the reply can come: a destroy takes effect at the end of its frame, and a reply
  // polled in that same frame would still find the object there.
  engine.Destroy(static_cast<engine::GameObject*>(gone.Get()));
  engine.Frame();
  ASSERT_EQ(gone.Get(), nullptr);
  int ownerCalls = 0, goneCalls = 0;
  auto a = engine::HttpClient::Shared().Start(
      {engine::HttpRequest::Method::Get, bad.Url("/ok"), {}, {}});
  // The same request as the first, differing only in its owner, so a missing callback cannot be
  // blamed on the server.
  auto b = engine::HttpClient::Shared().Start(
      {engine::HttpRequest::Method::Get, bad.Url("/ok"), {}, {}});
  a->OnDone([&](const engine::HttpTransfer&) { ++ownerCalls; }, owner);
  b->OnDone([&](const engine::HttpTransfer&) { ++goneCalls; }, gone);
  // The transfer whose owner is gone still finishes; only its callback is dropped.
  ASSERT_TRUE(testsupport::RunFramesUntil(engine, [&] { return a->done() && b->done(); }));
  EXPECT_EQ(ownerCalls, 1);
  EXPECT_EQ(goneCalls, 0);
  EXPECT_EQ(a->status(), 200);
  EXPECT_EQ(a->text(), R"({"n":3,"name":"tama"})");
}

TEST(HttpClient, LoopbackRequestsDoNotAskForCompression) {
  engine::Engine engine;
  testsupport::MisbehavingServer server;
  auto t = engine::HttpClient::Shared().Start(
      {engine::HttpRequest::Method::PostForm, server.Url("/echo"), {{"a", "1"}}, {}});
  ASSERT_TRUE(testsupport::RunFramesUntil(engine, [&] { return t->done(); }));
  auto echo = nlohmann::json::parse(t->text(), nullptr, false);
  ASSERT_TRUE(echo.is_object()) << t->text();
  // The default "?" tells an echo without this key from one that reports an empty header.
  EXPECT_EQ(echo.value("acceptEncoding", "?"), "");
  EXPECT_EQ(echo.value("body", ""), "a=1");
}

// A server holding as many requests as the client runs at once: the next ones still go out, and
// their limit counts from their sending, not from their wait in the queue.
TEST(HttpClient, HeldRequestsDoNotKeepTheOthersFromGoingOut) {
  engine::Engine engine;
  testsupport::MisbehavingServer server;
  auto& http = engine::HttpClient::Shared();
  std::vector<std::shared_ptr<engine::HttpTransfer>> held, others;
  // One held request for each of the client's threads, so a client that tied a thread to each
  // request would have none left.
  for (size_t i = 0; i < engine::HttpClient::kThreads; ++i)
    held.push_back(
        http.Start({engine::HttpRequest::Method::PostForm, server.Url("/held"), {}, {}}));
  // Taken up by the server before the others are asked for.
  ASSERT_TRUE(testsupport::RunFramesUntil(
      engine, [&] { return server.requests() == static_cast<int>(held.size()); }));
  for (int i = 0; i < 4; ++i)
    others.push_back(http.Start({engine::HttpRequest::Method::Get, server.Url("/ok"), {}, 3.0}));
  ASSERT_TRUE(testsupport::RunFramesUntil(engine, [&] {
    return std::all_of(others.begin(), others.end(), [](auto& t) { return t->done(); });
  }));
  for (auto& t : others) {
    EXPECT_EQ(t->error(), "");
    EXPECT_EQ(t->status(), 200);
  }
  for (auto& t : held) {
    // Still open, so the others went past the held requests and did not wait for them. The client
    // is shared with later tests, hence the abort.
    EXPECT_FALSE(t->done());
    t->Abort();
  }
}

// The defaults of id and name differ from zero and empty, so a kept default can be told from a
// cleared field.
struct Row {
  int id = -1;
  double score = 0;
  bool active = false;
  std::string name = "none";
  std::vector<int> tags;
  template <class V>
  void Fields(V& v) {
    v("id", id), v("score", score), v("active", active), v("name", name), v("tags", tags);
  }
};
struct Page {
  std::vector<Row> rows;
  // Narrower than int, to show that the range of the target type is checked.
  int16_t small = 0;
  template <class V>
  void Fields(V& v) {
    v("rows", rows), v("small", small);
  }
};

TEST(JsonRecords, MissingKeysKeepDefaultsAndWrongTypesFail) {
  // A whole number is accepted for a double, and the unknown key "extra" is ignored.
  auto r = engine::JsonReadText<Row>(R"({"id": 4, "score": 2, "tags": [1,2], "extra": {}})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, 4);
  EXPECT_DOUBLE_EQ(r->score, 2.0);
  EXPECT_EQ(r->name, "none");
  EXPECT_EQ(r->tags, (std::vector<int>{1, 2}));
  // Null is accepted for a text field, unlike the values of a wrong type below.
  EXPECT_TRUE(engine::JsonReadText<Row>(R"({"name": null})"));
  // Nothing is converted: text for a number, a number for a bool, a fraction for an int and one
  // wrong list element each fail the whole read. So do a root that is not an object, cut-off text
  // and anything after the closing brace.
  for (const char* bad :
       {R"({"id": "4"})", R"({"active": 1})", R"({"id": 1.5})", R"({"tags": [1, "x"]})",
        R"({"name": 3})", "[]", "", "{", "{} x", "\"text\""}) {
    EXPECT_FALSE(engine::JsonReadText<Row>(bad)) << bad;
  }
  // The largest int16_t is 32767; 40000 must fail and not wrap round to -25536.
  EXPECT_FALSE(engine::JsonReadText<Page>(R"({"small": 40000})"));
  // An error inside a nested record fails the page that holds it.
  EXPECT_FALSE(engine::JsonReadText<Page>(R"({"rows": [{"id": true}]})"));
  // A failed read leaves the target untouched.
  Row keep;
  // Fields visits id before active, so a valid 1 comes ahead of the failure and must still not
  // reach the target.
  keep.id = 9;
  EXPECT_FALSE(engine::JsonRead(nlohmann::json{{"id", 1}, {"active", "yes"}}, keep));
  EXPECT_EQ(keep.id, 9);
  // Writing and reading back gives the same record.
  Row w;
  w.id = 2;
  w.name = "たま";
  w.tags = {3};
  auto back = engine::JsonReadText<Row>(engine::DumpJson(engine::JsonWrite(w)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "たま");
  EXPECT_EQ(back->tags, w.tags);
}

}  // namespace
