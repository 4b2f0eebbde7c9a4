// The in-game server on a data folder it may only read: it still starts and answers from what the
// folder holds (a copy for the run takes its writes), and the folder is left exactly as it was.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

json Main(server::GameServer& srv, const std::string& op, const httplib::Params& form) {
  httplib::Client client("127.0.0.1", srv.port());
  client.set_read_timeout(5, 0);
  auto res = client.Post(("/Fizzmelt_2Web/rest/" + op).c_str(), form);
  if (!res || res->status != 200) return nullptr;
  return json::parse(res->body, nullptr, false);
}

TEST(ServerReadOnlyFolder, TheServerAnswersFromTheFolderAndLeavesItUntouched) {
  testsupport::TempDir dir;
  server::ServerOptions options;
  options.dataDir = dir / "server";
  options.quiet = true;
  {
    server::GameServer srv(options);
    ASSERT_TRUE(srv.Start());
    Main(srv, "user/updateUserStatus", {{"device_id", "kept"}, {"user_achieve", "33"}});
    srv.Stop();
  }
  const auto before = testsupport::FolderContents(dir.path());
  {
    testsupport::ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.ok()) GTEST_SKIP() << "this process writes whatever the modes say";
    std::string log;
    options.quiet = false;
    options.log = [&log](const std::string& line) { log += line + "\n"; };
    server::GameServer srv(options);
    ASSERT_TRUE(srv.Start()) << log;
    EXPECT_NE(log.find("keeps none of its changes"), std::string::npos) << log;
    EXPECT_EQ(Main(srv, "user/loadUserStatusKestrin12d", {{"device_id", "kept"}})
                  .value("userAchieve", ""),
              "33");
    // Its writes go to the run's copy, and read back within the run.
    Main(srv, "user/updateUserStatus", {{"device_id", "kept"}, {"user_achieve", "333"}});
    EXPECT_EQ(Main(srv, "user/loadUserStatusKestrin12d", {{"device_id", "kept"}})
                  .value("userAchieve", ""),
              "333");
    srv.Stop();
  }
  EXPECT_TRUE(testsupport::FolderContents(dir.path()) == before)
      << "the read-only folder was changed";
}

}  // namespace
