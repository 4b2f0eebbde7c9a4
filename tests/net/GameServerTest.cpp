/*
 * Drives a running game server over loopback HTTP and checks what it answers and what it logs.
 * Each test gets its own server on a temporary data folder and one client, posts forms through it
 * and judges the status and JSON that come back. The server keeps accounts between requests, so
 * the order of posts matters: the transfer tests first create an account, then ask for its change
 * code, then spend that code on another device. The log text is shared with the server's threads
 * and is read and written under one mutex.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "GameServer.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

class GameServerTest : public ::testing::Test {
 protected:
  // The client needs the port, which is asked of the server after it has started. If the start
  // fails, the fatal assertion here keeps the test body from running with a null client.
  void SetUp() override {
    server::ServerOptions options;
    options.dataDir = dir.path() / "server";
    // Called from the server's threads while the test may be reading the log, so both sides take
    // logMutex.
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex);
      log += line + "\n";
    };
    srv = std::make_unique<server::GameServer>(options);
    ASSERT_TRUE(srv->Start());
    client = std::make_unique<httplib::Client>("127.0.0.1", srv->port());
    // A server that stops answering becomes a failed request after five seconds instead of a
    // hanging test.
    client->set_read_timeout(5, 0);
  }

  // Posts a form and answers (status, body).
  std::pair<int, std::string> Post(const std::string& path, const httplib::Params& form) {
    auto res = client->Post(path.c_str(), form);
    // The result is empty when no reply arrived at all; -1 cannot be mistaken for an HTTP status.
    if (!res) return {-1, ""};
    return {res->status, res->body};
  }
  json PostJson(const std::string& op, const httplib::Params& form) {
    auto [status, body] = Post("/Fizzmelt_2Web/rest/" + op, form);
    EXPECT_EQ(status, 200) << op;
    // Parsing without exceptions turns a malformed body into a discarded value, so the caller's
    // checks decide.
    return json::parse(body, nullptr, false);
  }
  bool Healthy() {
    auto res = client->Get("/health");
    // The body is compared as exact text, so spacing counts too.
    return res && res->status == 200 && res->body == R"({"status":"ok"})";
  }

  // The log outlives the server, whose threads write to it until it stops.
  std::mutex logMutex;
  std::string log;
  // Declared before srv: members are destroyed in reverse order, so the server is gone before the
  // folder it stores its data in.
  testsupport::TempDir dir;
  std::unique_ptr<server::GameServer> srv;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(GameServerTest, ErrorsAnswerJsonObjectsWithTheirStatus) {
  struct Case {
    std::string path, body, type;
    int status;
  };
  // In order: an unknown operation, a path outside the service, a broken percent escape, a field
  // without a name, a content type that is not a form, and a body that is too big. The last is
  // "a=" plus kMaxBody letters, so just two bytes over the limit.
  const Case cases[] = {
      {"/Fizzmelt_2Web/rest/user/noSuchThing", "a=1", "application/x-www-form-urlencoded", 404},
      {"/elsewhere", "a=1", "application/x-www-form-urlencoded", 404},
      {"/Fizzmelt_2Web/rest/user/updateUserStatus", "a=%zz", "application/x-www-form-urlencoded",
       400},
      {"/Fizzmelt_2Web/rest/user/updateUserStatus", "=1", "application/x-www-form-urlencoded", 400},
      {"/Fizzmelt_2Web/rest/user/updateUserStatus", R"({"a":1})", "application/json", 400},
      {"/Fizzmelt_2Web/rest/user/updateUserStatus",
       "a=" + std::string(server::GameServer::kMaxBody, 'x'), "application/x-www-form-urlencoded",
       413},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.status));
    auto res = client->Post(c.path.c_str(), c.body, c.type.c_str());
    // Fatal, because the next lines dereference the result.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    auto body = json::parse(res->body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << res->body;
    // The default is true, so a reply without a status field fails here just as one that says
    // true.
    EXPECT_EQ(body.value("status", true), false);
  }
  EXPECT_TRUE(Healthy());
}

// The plain user name must appear in the log while the ids and codes must not. Finding the name
// shows that form fields are logged at all, so the missing secrets were masked and not merely left
// out with everything else.
TEST_F(GameServerTest, RepliesHaveNoTrailingNewlineAndLogsMaskSecrets) {
  auto [status, body] = Post("/Fizzmelt_2Web/rest/user/updateUserStatus",
                             {{"device_id", "dev-secret-1"}, {"user_name", "tama"}});
  ASSERT_EQ(status, 200);
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(body.front(), '{');
  // A trailing newline would be the last character here in place of the brace.
  EXPECT_EQ(body.back(), '}');
  Post("/Fizzmelt_2Web/rest/device/executeDeviceChange", {{"device_id", "dev-secret-2"},
                                                          {"invitation_code", "inv-secret"},
                                                          {"change_code", "chg-secret"},
                                                          {"db_key", "key-secret"}});
  // Stopped before the mutex is taken: a server thread needs the same mutex to log, so stopping
  // while holding it could wait on a thread that is waiting for us.
  srv->Stop();
  std::lock_guard lock(logMutex);
  EXPECT_NE(log.find("user/updateUserStatus 200"), std::string::npos);
  EXPECT_NE(log.find("user_name=tama"), std::string::npos);
  for (const char* secret :
       {"dev-secret-1", "dev-secret-2", "inv-secret", "chg-secret", "key-secret"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(GameServerTest, AnAccountMovesToANewDeviceAndKeepsItsBackup) {
  json first = PostJson("user/updateUserStatus", {{"device_id", "old-device"},
                                                  {"user_name", "tama"},
                                                  {"user_achieve", "333"},
                                                  {"user_items", "5_0_1"}});
  ASSERT_EQ(first["isFirst"], 1);
  // The reply spells this key resistered_id; its value is what executeDeviceChange takes as
  // invitation_code.
  std::string invitation = first["resistered_id"];

  json code = PostJson("device/loadChangeCode", {{"device_id", "old-device"}});
  ASSERT_TRUE(code.contains("newDeviceChangeCode"));
  std::string change = code["newDeviceChangeCode"];
  // A missing key reads as empty text, so this fails for an absent date as well as a blank one.
  EXPECT_FALSE(code.value("expirationDatetime", "").empty());

  // The new device has its own fresh account first.
  PostJson("user/updateUserStatus", {{"device_id", "new-device"}, {"user_achieve", ""}});
  // A wrong code is refused with errorCode 1 in a normal 200 reply, and it must not spend the
  // right code, which the next call uses.
  json wrong = PostJson(
      "device/executeDeviceChange",
      {{"device_id", "new-device"}, {"invitation_code", invitation}, {"change_code", "nope"}});
  EXPECT_EQ(wrong["isComplete"], false);
  EXPECT_EQ(wrong["errorCode"], 1);
  json moved = PostJson(
      "device/executeDeviceChange",
      {{"device_id", "new-device"}, {"invitation_code", invitation}, {"change_code", change}});
  EXPECT_EQ(moved["isComplete"], true);
  EXPECT_EQ(moved["errorCode"], 0);

  // The new device's next upload is told to restore, and does not overwrite the backup.
  json told =
      PostJson("user/updateUserStatus", {{"device_id", "new-device"}, {"user_achieve", "1"}});
  EXPECT_EQ(told["delete_flg"], 1);
  // The new device now belongs to the first account, not to the fresh one it made for itself
  // above.
  EXPECT_EQ(told["user_id"], first["user_id"]);
  json restore = PostJson("user/loadUserStatusKestrin12d", {{"device_id", "new-device"}});
  EXPECT_EQ(restore["status"], true);
  // Still the 333 of the old device, although the upload just before sent 1.
  EXPECT_EQ(restore["userAchieve"], "333");
  EXPECT_EQ(restore["userItems"], "5_0_1");
  // Sending delete_flg back as 0 reports the restore as done, and the reply no longer asks for
  // one.
  json cleared =
      PostJson("user/updateUserStatus", {{"device_id", "new-device"}, {"delete_flg", "0"}});
  EXPECT_EQ(cleared["delete_flg"], 0);
  // The code is used up.
  json again =
      PostJson("device/executeDeviceChange",
               {{"device_id", "third"}, {"invitation_code", invitation}, {"change_code", change}});
  EXPECT_EQ(again["isComplete"], false);
}

// The expected flags are 1 and 1 on the old device, 1 on the new device's own account, then 0 and
// 0 once the old account has moved there.
TEST_F(GameServerTest, ALoginBonusIsTheAccountsOnceADayAcrossADeviceTransfer) {
  json first = PostJson("user/updateUserStatus", {{"device_id", "old-device"}});
  std::string invitation = first["resistered_id"];
  auto bonus = [&](const std::string& device) {
    json r = PostJson("user/checkUtil", {{"device_id", device}, {"country_code", "jp"}});
    // Every answer has the same fields, bonus or none.
    for (const char* key :
         {"bonus_flg", "is_renzoku", "roulette_list", "roulette_haba_type", "eof"})
      EXPECT_TRUE(r.contains(key)) << key;
    // A missing flag becomes -1, which matches neither of the two expected answers.
    return r.value("bonus_flg", -1);
  };
  EXPECT_EQ(bonus("old-device"), 1);
  // Asked again the same day by the same device: the day's answer again (a reply may be lost).
  EXPECT_EQ(bonus("old-device"), 1);
  // The new device is asked first as a device of its own, then the account moves to it.
  EXPECT_EQ(bonus("new-device"), 1);
  // If no code is issued this is empty and the transfer assertion below ends the test before the
  // bonus is asked again.
  std::string change = PostJson("device/loadChangeCode", {{"device_id", "old-device"}})
                           .value("newDeviceChangeCode", "");
  json moved = PostJson(
      "device/executeDeviceChange",
      {{"device_id", "new-device"}, {"invitation_code", invitation}, {"change_code", change}});
  ASSERT_EQ(moved["isComplete"], true);
  // The account had its day on the old device: none on the new one the same day.
  EXPECT_EQ(bonus("new-device"), 0);
  // Asked twice because a repeat is answered like the first ask: here that must stay a refusal and
  // not turn into a bonus.
  EXPECT_EQ(bonus("new-device"), 0);
}

TEST_F(GameServerTest, CustomServiceRegistersAndLogsIn) {
  // PostJson has the other service's path built in, so this test brings its own helper for the
  // custom one.
  auto post = [&](const std::string& op, const httplib::Params& form) {
    auto [status, body] = Post("/Fizzmelt_2CustomWeb/rest/" + op, form);
    EXPECT_EQ(status, 200);
    return json::parse(body, nullptr, false);
  };
  // A device that is not registered gets HTTP 200 with a false status in the body; the refusal is
  // not an HTTP error.
  json unknown = post("user/login", {{"deviceId", "d1"}, {"appVer", "65"}});
  EXPECT_EQ(unknown["status"], false);
  json reg = post("user/register", {{"deviceId", "d1"},
                                    {"countryCode", "JP"},
                                    {"userName", ""},
                                    {"appVer", "65"},
                                    {"model", "desk"}});
  EXPECT_EQ(reg["status"], true);
  EXPECT_EQ(reg["deviceId"], "d1");
  // The value goes out as form text and comes back as a JSON number.
  json slot = post("user/updateInt07", {{"deviceId", "d1"}, {"int07", "12"}});
  EXPECT_EQ(slot["int07"], 12);
  // An empty number field is accepted and does not fail the call.
  json history = post("history/addStageHistoryPlay", {{"stageId", "3"}, {"int04", ""}});
  EXPECT_EQ(history["status"], true);
}

TEST_F(GameServerTest, MalformedTrafficLeavesItAnswering) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  auto randomBytes = [&](size_t n) {
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
  };
  // Forty rounds over five kinds of traffic make eight of each. The replies are not looked at,
  // since being refused is fine; what counts is the health check at the end.
  for (int i = 0; i < 40; ++i) {
    switch (i % 5) {
      case 0:
        client->Post("/Fizzmelt_2Web/rest/user/updateUserStatus", randomBytes(200),
                     "application/x-www-form-urlencoded");
        break;
      case 1:
        client->Post("/Fizzmelt_2Web/rest/history/insertUserAction", randomBytes(100),
                     "text/plain");
        break;
      case 2:
        // One huge value and one huge field name, 600,013 bytes in all.
        client->Post(
            "/Fizzmelt_2Web/rest/history/insertUserAction",
            "device_id=" + std::string(300000, 'z') + "&" + std::string(300000, 'y') + "=1",
            "application/x-www-form-urlencoded");
        break;
      case 3:
        // A made-up operation followed by an escaped zero byte and an escaped byte that is not
        // valid UTF-8.
        client->Get(("/Fizzmelt_2Web/rest/" + std::to_string(rng()) + "/%00%ff").c_str());
        break;
      case 4: {
        // Not HTTP at all: random bytes on a raw connection, then hang up.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(srv->port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
          std::string junk = randomBytes(512) + "\r\n\r\n";
          // The server may already have closed the connection. Without MSG_NOSIGNAL that would
          // raise SIGPIPE and end the test process; a failed send does not matter here.
          ssize_t sent = ::send(fd, junk.data(), junk.size(), MSG_NOSIGNAL);
          (void)sent;
        }
        ::close(fd);
        break;
      }
    }
  }
  EXPECT_TRUE(Healthy());
}

}  // namespace
