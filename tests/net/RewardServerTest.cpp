// The stand-in's reward operations: share counts per device and kind, the operator's app list
// through the command, install rewards claimed once (one and all), push types clamped, the
// reward actions' numbers checked and the install-reward count kept apart from the backup.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Each test gets its own data directory and its own server process, so counts and claims from one
// test cannot reach another.
class RewardServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command below reads it. The three push types cover a value in range, one
    // above it and one below it.
    std::ofstream(dir.path() / "apps.json") << R"([
      {"app_id": 7, "pckg_name": "com.example.one", "name_en": "One", "push_type": 1},
      {"app_id": 8, "pckg_name": "com.example.two", "name_en": "Two", "push_type": 5},
      {"app_id": 9, "pckg_name": "com.example.three", "name_en": "Three", "push_type": -3}])";
    // The command fills the same data directory the server is then started on, so it has to finish
    // first. The single quotes keep a path with spaces as one shell argument.
    std::string command = std::string(FIZZMELT_SERVER_BIN) + " reward-apps --data-dir '" +
                          (dir.path() / "server").string() + "' '" +
                          (dir.path() / "apps.json").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    process = std::make_unique<testsupport::ServerProcess>(dir.path() / "server");
    ASSERT_TRUE(process->ok());
    client = std::make_unique<httplib::Client>(process->url());
    client->set_read_timeout(5, 0);
  }
  // A failed request is recorded without ending the test, since a fatal assertion cannot be used
  // in a function that returns a value. No answer gives a null json and an unparsable body a
  // discarded one; calling value() on either throws, which also fails the test.
  json Post(const std::string& path, const httplib::Params& form) {
    auto res = client->Post(path.c_str(), form);
    EXPECT_TRUE(res && res->status == 200) << path;
    return res ? json::parse(res->body, nullptr, false) : json();
  }
  json Reward(const std::string& op, const httplib::Params& form) {
    return Post("/ZqvReward/rest/user/" + op, form);
  }

  // Members are destroyed in reverse order: the client goes first, then the process, and the
  // directory last, after its user is gone.
  testsupport::TempDir dir;
  std::unique_ptr<testsupport::ServerProcess> process;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(RewardServerTest, SharesAreCountedPerDeviceAndKind) {
  struct Case {
    std::string path, device, type;
    int count;
  };
  // The order matters, because each count builds on the rows before it. The last row expects 3 for
  // twitter, d1, kind 0: its two earlier shares plus this one, untouched by the line share, the
  // kind 1 share and d2's share in between.
  const std::vector<Case> cases = {
      {"twitter/tweet", "d1", "0", 1},    {"twitter/tweet", "d1", "0", 2},
      {"line/sendMessage", "d1", "0", 1}, {"twitter/tweet", "d1", "1", 1},
      {"twitter/tweet", "d2", "0", 1},    {"twitter/tweet", "d1", "0", 3},
  };
  for (const auto& c : cases) {
    json r =
        Post("/Fizzmelt_2CustomWeb/rest/" + c.path, {{"device_id", c.device}, {"type", c.type}});
    // The default of -1 keeps a missing count apart from the 0 that a refused share answers.
    EXPECT_EQ(r.value("count", -1), c.count) << c.path << c.device << c.type;
    EXPECT_TRUE(r.value("result", false));
  }
  json refused =
      Post("/Fizzmelt_2CustomWeb/rest/twitter/tweet", {{"device_id", ""}, {"type", "0"}});
  EXPECT_EQ(refused.value("count", -1), 0);
}

TEST_F(RewardServerTest, InstallRewardsAreClaimedOnce) {
  json list = Reward("get_appli_list", {{"device_id", "d1"}, {"package_name", "fizzmelt"}});
  ASSERT_EQ(list["app_list"].size(), 3u);
  EXPECT_EQ(list["app_list"][1]["push_type"], 2);  // 5 is taken as 2
  EXPECT_EQ(list["app_list"][2]["push_type"], 1);  // below 1 is taken as 1
  EXPECT_EQ(list["app_list"][0]["install_date"], "");
  // Nothing installed: nothing to claim.
  EXPECT_FALSE(Reward("submit_reward", {{"device_id", "d1"}, {"package_name", "com.example.one"}})
                   .value("claimed", true));
  // In these checks the default given to value() is the opposite of the expected answer, so a
  // reply without the field fails instead of passing by accident.
  for (const char* p : {"com.example.one", "com.example.two", "com.example.three"})
    EXPECT_TRUE(Reward("insert_install_info", {{"device_id", "d1"}, {"package_name", p}})
                    .value("status", false));
  EXPECT_FALSE(Reward("insert_install_info", {{"device_id", "d1"}, {"package_name", "unknown"}})
                   .value("status", true));
  // The status is true while an installed app is still unclaimed; the same call near the end of
  // the test expects false once all three are claimed.
  EXPECT_TRUE(Reward("check_new_status", {{"device_id", "d1"}, {"package_name", "fizzmelt"}})
                  .value("status", false));
  json one = Reward("submit_reward", {{"device_id", "d1"}, {"package_name", "com.example.one"}});
  EXPECT_TRUE(one.value("claimed", false));
  EXPECT_EQ(one.value("app_id", 0), 7);
  EXPECT_FALSE(Reward("submit_reward", {{"device_id", "d1"}, {"package_name", "com.example.one"}})
                   .value("claimed", true));
  // Three installs less the one claimed singly leaves apps 8 and 9. The push type is the clamped 2
  // here as well, not the 5 from the file, and a second call finds nothing left.
  json all = Reward("submit_reward_all", {{"device_id", "d1"}, {"package_name", "fizzmelt"}});
  ASSERT_EQ(all["reward_list"].size(), 2u);
  EXPECT_EQ(all["reward_list"][0]["app_id"], 8);
  EXPECT_EQ(all["reward_list"][0]["push_type"], 2);
  EXPECT_TRUE(Reward("submit_reward_all",
                     {{"device_id", "d1"}, {"package_name", "fizzmelt"}})["reward_list"]
                  .empty());
  json status = Reward("check_new_status", {{"device_id", "d1"}, {"package_name", "fizzmelt"}});
  EXPECT_FALSE(status.value("status", true));
  // The size covers the whole app list, claimed or not, so it stays 3 when nothing is new.
  EXPECT_EQ(status.value("list_size", 0), 3);
  // Another device's claims are its own.
  EXPECT_TRUE(Reward("submit_reward_all",
                     {{"device_id", "d2"}, {"package_name", "fizzmelt"}})["reward_list"]
                  .empty());
}

TEST_F(RewardServerTest, RewardActionsAndTheInstallCountAreChecked) {
  const std::string action = "/Fizzmelt_2Web/rest/history/insertUserAction";
  httplib::Params video = {
      {"device_id", "d1"},     {"action_state01", "5"},    {"action_state02", "2"},
      {"action_state03", "4"}, {"user_state01", "1"},      {"user_state02", "1"},
      {"user_state03", "9"},   {"action_category", "120"}, {"app_ver", "1"}};
  EXPECT_TRUE(Post(action, video).value("status", false));
  // Params is a multimap: emplace alone would add a second action_state02 beside the valid "2", so
  // the old entry is erased first and "two" is the only value sent.
  video.erase("action_state02");
  video.emplace("action_state02", "two");
  EXPECT_FALSE(Post(action, video).value("status", true));
  EXPECT_TRUE(Post(action, {{"device_id", "d1"},
                            {"action_state01", "7"},
                            {"action_category", "10001"},
                            {"app_ver", "1"}})
                  .value("status", false));
  EXPECT_FALSE(
      Post(action, {{"device_id", "d1"}, {"action_category", "10000"}}).value("status", true));
  // The install count is not a backup upload: the account's backup flag stays off.
  json count = Post("/Fizzmelt_2Web/rest/user/updateUserStatus",
                    {{"country_code", "JP"}, {"device_id", "d1"}, {"user_state06", "2"}});
  // The update has to succeed first; otherwise the false backup status below would hold simply
  // because nothing was stored.
  EXPECT_TRUE(count.value("status", false));
  EXPECT_FALSE(Post("/Fizzmelt_2Web/rest/user/updateUserStatus",
                    {{"country_code", "JP"}, {"device_id", "d1"}, {"user_state06", "x"}})
                   .value("status", true));
  json backup = Post("/Fizzmelt_2Web/rest/user/loadUserStatusKestrin12d", {{"device_id", "d1"}});
  EXPECT_FALSE(backup.value("status", true));
}

}  // namespace
