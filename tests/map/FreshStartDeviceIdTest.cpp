// A fresh start against the stand-in server, every request seen on its way there: each one that
// names the device carries the one id the game registered (none goes out empty before the
// registration has answered), so the player is one account on both request layers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <set>
#include <thread>

#include "MapFixture.h"
#include "engine/Settings.h"
#include "foundation/DesktopUserDataPlugin.h"
#include "foundation/Global.h"
#include "foundation/ServerLocation.h"
#include "foundation/Utility.h"
#include "foundation/WebCallJsonManager.h"
#include "shell/ShellSetup.h"
#include "shop/services/ServiceSettings.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

namespace maptest {
namespace {

// Passes every request on to the server and notes its path and the device it names.
class RecordingProxy {
 public:
  struct Seen {
    std::string path, device;
  };
  explicit RecordingProxy(const std::string& target) : target_(target) {
    auto pass = [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        std::string device = "(none)";
        for (const char* field : {"device_id", "deviceId"})
          if (req.has_param(field)) device = req.get_param_value(field);
        seen_.push_back({req.path, device});
      }
      httplib::Client client(target_);
      client.set_read_timeout(10, 0);
      std::string query;
      if (req.method == "GET") {
        for (auto& [k, v] : req.params) query += (query.empty() ? "?" : "&") + k + "=" + v;
      }
      auto got = req.method == "GET" ? client.Get((req.path + query).c_str())
                                     : client.Post(req.path.c_str(), req.body,
                                                   req.get_header_value("Content-Type").c_str());
      if (!got) {
        res.status = 502;
        return;
      }
      res.status = got->status;
      res.set_content(got->body, got->get_header_value("Content-Type").c_str());
    };
    http_.Get(".*", pass);
    http_.Post(".*", pass);
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~RecordingProxy() {
    http_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  bool Saw(const std::string& end) {
    for (auto& s : seen())
      if (s.path.size() >= end.size() &&
          s.path.compare(s.path.size() - end.size(), end.size(), end) == 0)
        return true;
    return false;
  }

 private:
  std::string target_;
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

using FreshStartDeviceIdTest = MapEngineTest;

TEST_F(FreshStartDeviceIdTest, EveryRequestOfAFreshStartCarriesTheOneRegisteredId) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  RecordingProxy proxy(server.url());
  ServerLocation::SetBaseUrl(proxy.url());
  engine::Settings settings;
  shop::ConfigureServices(settings, proxy.url());
  ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
  foundation::RegisterDesktopPlugins();  // the device's own id comes from here
  shell::RegisterDesktopShellPlugins();
  scenes::InstallOwners();
  engine->LoadSceneNow("Start");
  const char* wanted[] = {
      "user/register",          "user/updateUserStatus",    "user/updateCatStatus2",
      "user/updateHouseStatus", "loadUserStatusKestrin12d", "loadProductInfo"};
  bool all = testsupport::RunFramesUntil(
      *engine,
      [&] {
        for (const char* w : wanted)
          if (!proxy.Saw(w)) return false;
        return true;
      },
      20);
  engine->RunFrames(30);
  std::string seenText;
  for (auto& s : proxy.seen()) seenText += s.path + " " + s.device + "\n";
  ASSERT_TRUE(all) << seenText;
  const std::string own = Utility::DeviceId();
  ASSERT_FALSE(own.empty());
  for (auto& s : proxy.seen()) {
    if (s.device == "(none)") continue;
    EXPECT_EQ(s.device, own) << s.path << "\n" << seenText;
  }
  EXPECT_EQ(Global::deviceId, own);
  // The backup's answer gives the record the same id, kept for the next start.
  EXPECT_TRUE(testsupport::RunFramesUntil(*engine, [&] {
    return SaveData::instance && SaveData::instance->data.deviceId.value_or("") == own;
  }));
}

}  // namespace
}  // namespace maptest
