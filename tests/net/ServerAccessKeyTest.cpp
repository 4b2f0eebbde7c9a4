// The game's own server answers only the game that started it: with an access key set, a request
// without it (any other local account can reach the loopback port) is refused and changes
// nothing, while the game's client, told the key for that server's place, sends it with every
// request.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "GameServer.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "support/FrameDriver.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kRegister = "/Fizzmelt_2CustomWeb/rest/user/register";
const std::string kKey(64, 'k');

int64_t Accounts(const std::filesystem::path& db) {
  auto open = engine::sql::Database::Open(db);
  auto row = open ? open->QueryFirst("SELECT COUNT(*) AS n FROM custom_users", {}) : std::nullopt;
  return row ? row->GetInt64("n") : -1;
}

// A quiet server in a folder of its own that asks for kKey.
class ServerAccessKey : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(srv.Start()); }
  server::ServerOptions Options() const {
    server::ServerOptions options;
    options.dataDir = dir.path() / "server";
    options.quiet = true;
    options.accessKey = kKey;
    return options;
  }
  testsupport::TempDir dir;
  server::GameServer srv{Options()};
};

TEST_F(ServerAccessKey, OnlyRequestsCarryingTheKeyAreAnswered) {
  httplib::Client outsider("127.0.0.1", srv.port());
  struct Case {
    const char* what;
    std::string key;  // none sent when empty
    bool post;
    const char* path;
    int status;
  };
  const Case cases[] = {
      {"no key", "", true, kRegister, 403},
      {"a wrong key", std::string(64, 'x'), true, kRegister, 403},
      {"the key cut short", kKey.substr(0, 63), true, kRegister, 403},
      {"the key and more", kKey + "k", true, kRegister, 403},
      {"a read without the key", "", false, "/health", 403},
      {"an unknown path without the key", "", false, "/elsewhere", 403},
      // The plain page the player's browser opens from the settings.
      {"the policy page", "", false, "/policy.html", 200},
      {"the key", kKey, true, kRegister, 200},
  };
  for (const Case& c : cases) {
    httplib::Headers headers;
    if (!c.key.empty()) headers.emplace(server::kAccessKeyHeader, c.key);
    auto res = c.post ? outsider.Post(c.path, headers, "deviceId=from-outside",
                                      "application/x-www-form-urlencoded")
                      : outsider.Get(c.path, headers);
    ASSERT_TRUE(res) << c.what;
    EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
  }
  // Only the request with the key stored an account.
  EXPECT_EQ(Accounts(srv.databaseFile()), 1);
}

TEST_F(ServerAccessKey, TheGamesClientSendsTheKeyToThatServerOnly) {
  engine::Engine engine;
  auto& http = engine::HttpClient::Shared();
  auto send = [&](const std::string& base) {
    auto t = http.Start(
        {engine::HttpRequest::Method::PostForm, base + kRegister, {{"deviceId", "the-game"}}, {}});
    EXPECT_TRUE(testsupport::RunFramesUntil(engine, [&] { return t->done(); }));
    return t->status();
  };
  // Told for another place (another port), the client sends nothing here.
  const std::string elsewhere =
      "http://127.0.0.1:" + std::to_string(srv.port() == 1 ? 2 : srv.port() - 1);
  ASSERT_TRUE(engine::HttpClient::SendWith(elsewhere, server::kAccessKeyHeader, kKey));
  EXPECT_EQ(send(srv.BaseUrl()), 403);
  engine::HttpClient::SendWith(elsewhere, server::kAccessKeyHeader, "");
  ASSERT_TRUE(engine::HttpClient::SendWith(srv.BaseUrl(), server::kAccessKeyHeader, kKey));
  EXPECT_EQ(send(srv.BaseUrl()), 200);
  // Taken back, it is sent no more.
  ASSERT_TRUE(engine::HttpClient::SendWith(srv.BaseUrl(), server::kAccessKeyHeader, ""));
  EXPECT_EQ(send(srv.BaseUrl()), 403);
  http.CloseConnections();
}

}  // namespace
