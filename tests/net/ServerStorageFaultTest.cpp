// The stand-in server's own storage and the operations that lost or bent data: a damaged
// database, owner-only files, scores past 2^31, slot values, a transfer onto a played account.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "engine/Database.h"
#include "support/FaultyVfs.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// A file that cannot be opened reads as an empty string.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Keeps the nine permission bits and drops the file type, so a regular file's 0100600 compares as
// 0600.
int Mode(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return static_cast<int>(st.st_mode & 0777);
}

class ServerStorageFaultTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return dir.path() / "server"; }
  std::filesystem::path File() const { return Folder() / "server.db"; }
  // The server on this folder, its log lines kept for the test to read.
  server::ServerOptions Options() {
    server::ServerOptions options;
    options.dataDir = Folder();
    // The lock is there because the server may log from its own threads while the test reads. The
    // callback holds this fixture's address, so the server must not outlive it.
    options.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex);
      log += line + "\n";
    };
    return options;
  }
  // Replaces the server and, once it has started, the client, since the port can differ from one
  // start to the next. The new server is built before the old one is destroyed, so tests stop a
  // running one first. After a failed start the client still points at the earlier server.
  bool Start() {
    srv = std::make_unique<server::GameServer>(Options());
    if (!srv->Start()) return false;
    client = std::make_unique<httplib::Client>("127.0.0.1", srv->port());
    client->set_read_timeout(5, 0);
    return true;
  }
  // No reply or a status other than 200 gives null, and a body that is not JSON gives a discarded
  // value. Calling value() on either throws, which fails the test.
  json Post(const std::string& path, const httplib::Params& form) {
    auto res = client->Post(path.c_str(), form);
    if (!res || res->status != 200) return nullptr;
    return json::parse(res->body, nullptr, false);
  }
  json Main(const std::string& op, const httplib::Params& form) {
    return Post("/Fizzmelt_2Web/rest/" + op, form);
  }
  json Custom(const std::string& op, const httplib::Params& form) {
    return Post("/Fizzmelt_2CustomWeb/rest/" + op, form);
  }
  // The log is not cleared between starts, so this also finds lines from earlier servers in the
  // same test.
  bool LogHas(const std::string& text) {
    std::lock_guard lock(logMutex);
    return log.find(text) != std::string::npos;
  }

  // Members are destroyed from the last to the first: the server goes before its folder, and
  // before the log and mutex its callback writes to. Keep srv below them.
  std::mutex logMutex;
  std::string log;
  testsupport::TempDir dir;
  std::unique_ptr<server::GameServer> srv;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(ServerStorageFaultTest, ADamagedDatabaseIsSetAsideAndTheServerStillStarts) {
  ASSERT_TRUE(Start());
  srv->Stop();
  // One piece of junk is longer than SQLite's 100-byte file header, the other far shorter than it.
  for (const std::string& junk : {std::string(8192, 'x'), std::string("1")}) {
    SCOPED_TRACE(junk.size());
    // The temporary stream closes at the end of this statement, so the junk is in the file before
    // the server opens it.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << junk;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(LogHas("is damaged"));
    EXPECT_EQ(Main("user/updateUserStatus", {{"user_name", "tama"}}).value("status", false), true);
    srv->Stop();
  }
  // Counts the names that begin with the prefix. Two damaged files must leave two, so the second
  // cannot have replaced the first.
  int aside = 0;
  for (auto& entry : std::filesystem::directory_iterator(Folder()))
    aside += entry.path().filename().string().rfind("server.db.corrupt-", 0) == 0;
  EXPECT_EQ(aside, 2) << log;
}

// Runs the real game as a child process for 30 frames with its output in a file, as the damage has
// to be survived by the game's own startup and not just by a GameServer built in a test.
TEST(InProcessServer, ADamagedDatabaseDoesNotTurnTheGamesServerOff) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "server");
  // An ofstream makes no folders, hence the create_directories before it.
  std::ofstream(dir / "server/server.db", std::ios::binary) << std::string(8192, 'x');
  std::string out = (dir / "out").string();
  std::string command = std::string(FIZZMELT_GAME_BIN) + " --headless --frames 30 --data-dir " +
                        dir.path().string() + " > " + out + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The two searches belong together: the damage was noticed, and the server came up all the same.
  EXPECT_EQ(text.find("could not start"), std::string::npos) << text.substr(0, 600);
  EXPECT_NE(text.find("is damaged"), std::string::npos) << text.substr(0, 600);
  auto db =
      engine::sql::Database::Open(dir / "server/server.db", engine::sql::Database::Mode::ReadOnly);
  ASSERT_TRUE(db);
  // A count returns a row even for an empty table, so this asks only that the new database has its
  // users table.
  EXPECT_TRUE(db->QueryFirst("SELECT count(*) AS n FROM users"));
}

TEST_F(ServerStorageFaultTest, ADatabaseThatCannotBeOpenedForNowIsLeftAlone) {
  ASSERT_TRUE(Start());
  Main("user/updateUserStatus", {{"device_id", "kept"}, {"user_achieve", "3"}});
  srv->Stop();
  // Read after Stop(), when the server no longer writes to the file.
  std::string before = Bytes(File());
  {
    // The fault lasts as long as this block, so the start after it meets a working disk again.
    testsupport::FaultyVfs vfs;
    vfs.FailSideFiles(true);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(LogHas("left as it is"));
  }
  // Comparing every byte shows that the failed start neither replaced the database nor wrote to
  // it.
  EXPECT_EQ(Bytes(File()), before);
  ASSERT_TRUE(Start());
  EXPECT_EQ(Main("user/loadUserStatusKestrin12d", {{"device_id", "kept"}}).value("userAchieve", ""),
            "3");
}

// A raw connection to the loopback port: connected (or not) and the request written, without
// waiting for a reply.
int SendRaw(int port, const std::string& request) {
  // Returns the open socket, which the caller has to close, or -1 with the socket already closed.
  // A connect succeeds as soon as the port is listening, before anyone accepts, which is what lets
  // a request wait for Serve.
  int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A send that took only part of the request counts as a failure too.
  if (::connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::send(sock, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
    ::close(sock);
    return -1;
  }
  return sock;
}

// Reads until the peer closes or an error comes, then closes the socket. The request must
// therefore ask for "Connection: close", or this would wait on a connection kept alive.
std::string ReadToClose(int sock) {
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = ::recv(sock, buf, sizeof buf, 0)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  ::close(sock);
  return out;
}

// The game binds the in-process server first, so it knows the address before the database is
// open: a request sent in between waits in the backlog and is answered once Serve runs; a Serve
// whose database cannot be opened closes the address instead of leaving it silent.
TEST_F(ServerStorageFaultTest, ABoundServerAnswersWhatWaitedOnceServingAndClosesWhenItCannot) {
  srv = std::make_unique<server::GameServer>(Options());
  ASSERT_TRUE(srv->Bind());
  ASSERT_GT(srv->port(), 0);
  EXPECT_EQ(srv->BaseUrl(), "http://127.0.0.1:" + std::to_string(srv->port()));
  std::string body = "user_name=tama";
  // The length is taken from the body, 14 bytes for "user_name=tama", so the two cannot drift
  // apart.
  int waiting = SendRaw(srv->port(),
                        "POST /Fizzmelt_2Web/rest/user/updateUserStatus HTTP/1.1\r\n"
                        "Host: 127.0.0.1\r\nConnection: close\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\n"
                        "Content-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body);
  ASSERT_GE(waiting, 0);
  // Serve returns while the server runs on, so the reply can be read from this same thread.
  ASSERT_TRUE(srv->Serve());
  std::string reply = ReadToClose(waiting);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
  EXPECT_NE(reply.find("\"status\":true"), std::string::npos) << reply;
  srv->Stop();

  srv = std::make_unique<server::GameServer>(Options());
  ASSERT_TRUE(srv->Bind());
  // Kept for the check that nobody listens at this address after the failed Serve.
  int port = srv->port();
  {
    testsupport::FaultyVfs vfs;
    vfs.FailSideFiles(true);
    EXPECT_FALSE(srv->Serve());
  }
  EXPECT_TRUE(LogHas("left as it is"));
  // A negative result means the connection was refused or the request could not be sent; a port
  // left listening would have taken both and given a socket.
  EXPECT_LT(SendRaw(port, "GET / HTTP/1.1\r\n\r\n"), 0);
  // The same server starts once its database can be opened.
  ASSERT_TRUE(srv->Start());
  // This test does not go through the fixture's Start(), so it has to make the client itself.
  client = std::make_unique<httplib::Client>("127.0.0.1", srv->port());
  EXPECT_EQ(Main("user/updateUserStatus", {{"user_name", "tama"}}).value("status", false), true);
}

TEST_F(ServerStorageFaultTest, TheDatabaseIsOwnerOnlyAndOldLooseModesAreTightened) {
  ASSERT_TRUE(Start());
  srv->Stop();
  // The modes are loosened while the server is stopped, so it is the next start that has to bring
  // 0755 back to 0700 and 0644 to 0600.
  std::filesystem::permissions(Folder(), std::filesystem::perms(0755));
  std::filesystem::permissions(File(), std::filesystem::perms(0644));
  ASSERT_TRUE(Start());
  Main("user/updateUserStatus", {{"user_name", "tama"}});
  EXPECT_EQ(Mode(Folder()), 0700);
  // The empty suffix is the database itself. The write-ahead log and shared-memory files come and
  // go with the connection, so they are checked only when present.
  for (const char* extra : {"", "-wal", "-shm"}) {
    auto file = File().string() + extra;
    if (std::filesystem::exists(file)) {
      EXPECT_EQ(Mode(file), 0600) << extra;
    }
  }
}

TEST_F(ServerStorageFaultTest, RankingsCarryScoresPast2To31) {
  ASSERT_TRUE(Start());
  json current = Main("battle/LoadCurrentEvent", {{"device_id", "big"}});
  std::string eventId = std::to_string(current["EventInfoBean"]["eventId"].get<int64_t>());
  // Above the signed 32-bit maximum of 2147483647: cut to 32 bits it would become -1294967296 and
  // rank below the other player's 5.
  const int64_t big = 3000000000;
  // The 5 is spelled as int64_t so that both pairs have one type, which a braced list in a for
  // loop needs.
  for (auto [device, score] : {std::pair{"big", big}, std::pair{"small", int64_t{5}}}) {
    Main("battle/insertEventUserScore",
         {{"device_id", device}, {"user_value01", std::to_string(score)}, {"user_value02", "0"}});
  }
  json rank = Main("battle/LoadEventUserRank", {{"device_id", "big"}, {"event_id", eventId}});
  ASSERT_TRUE(rank.is_object());
  ASSERT_EQ(rank["EventUserRankDtoList"].size(), 2u);
  EXPECT_EQ(rank["EventUserRankDtoList"][0]["userValue"].get<int64_t>(), big);
  EXPECT_EQ(rank["SelfUserRankDto"]["userValue"].get<int64_t>(), big);
  // First of two, so the order also follows the full value.
  EXPECT_EQ(rank["SelfUserRankDto"]["userRank"].get<int>(), 1);
}

TEST_F(ServerStorageFaultTest, ASlotValueThatIsNoNumberIsRefusedAndTheSlotKept) {
  ASSERT_TRUE(Start());
  Custom("user/register", {{"deviceId", "slots"}});
  // 42 is the mark to look for later: a refused form that still wrote something would replace it.
  ASSERT_EQ(Custom("user/updateInt01", {{"deviceId", "slots"}, {"int01", "42"}})["int01"], 42);
  // In turn: no value, an empty one, no digits, digits with a tail, a leading space, and a number
  // too large for 64 bits. A parser that stops at the first bad character would take "7x" as 7.
  const httplib::Params bad[] = {
      {{"deviceId", "slots"}},
      {{"deviceId", "slots"}, {"int01", ""}},
      {{"deviceId", "slots"}, {"int01", "abc"}},
      {{"deviceId", "slots"}, {"int01", "7x"}},
      {{"deviceId", "slots"}, {"int01", " 7"}},
      {{"deviceId", "slots"}, {"int01", "99999999999999999999"}},
  };
  for (const auto& form : bad) {
    // The default is true, so a reply that lacks a status fails as well.
    EXPECT_FALSE(Custom("user/updateInt01", form).value("status", true));
  }
  EXPECT_EQ(Custom("user/login", {{"deviceId", "slots"}})["int01"], 42);
}

TEST_F(ServerStorageFaultTest, ATransferOntoAPlayedAccountKeepsThatAccount) {
  ASSERT_TRUE(Start());
  // The reply carries the old account's resistered_id, which the transfer wants as its
  // invitation_code together with the change code.
  json old = Main("user/updateUserStatus", {{"device_id", "old"}, {"user_achieve", "333"}});
  std::string code = Main("device/loadChangeCode", {{"device_id", "old"}})["newDeviceChangeCode"];
  // The new device was played before the transfer; a second one holds only a fresh account.
  Main("user/updateUserStatus", {{"device_id", "played"}, {"user_achieve", "21"}});
  json moved = Main(
      "device/executeDeviceChange",
      {{"device_id", "played"}, {"invitation_code", old["resistered_id"]}, {"change_code", code}});
  EXPECT_TRUE(moved.value("isComplete", false));
  // The device now answers with the old account's 333 in place of its own 21.
  EXPECT_EQ(Main("user/loadUserStatusKestrin12d", {{"device_id", "played"}})["userAchieve"], "333");
  srv->Stop();
  auto db = engine::sql::Database::Open(File(), engine::sql::Database::Mode::ReadOnly);
  ASSERT_TRUE(db);
  // Looked up by the achievement because the transfer changed this row's device_id; 21 was given
  // to no other account here.
  auto kept = db->QueryFirst("SELECT device_id FROM users WHERE user_achieve = '21'");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetText("device_id").rfind("retired-", 0), 0u);
}

}  // namespace
