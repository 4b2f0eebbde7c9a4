#pragma once
// A headless engine with the shell's neighbours replaced by recording fakes: the player record
// in memory, the later services, the notification plug-in and a wall clock the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PluginBridge.h"
#include "engine/SceneRegistry.h"
#include "shell/MainManager.h"
#include "shell/PlayerStore.h"
#include "shell/ShellServices.h"
#include "support/TempDir.h"

namespace shelltest {

// Every call in order, with the player state seen at that moment.
class RecordingServices : public shell::ShellServices {
 public:
  struct Call {
    std::string name;
    std::vector<std::string> fields;
  };
  std::vector<Call> calls;
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.name);
    return out;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& c : calls) n += c.name == name;
    return n;
  }
  const Call* Last(const std::string& name) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
  std::function<std::string()> snapshot = [] { return std::string(); };
  bool postAccepted = true;
  bool adTable = false;
  bool houseTutorial = false;
  bool rankingShown = false;
  std::vector<std::pair<std::string, Done>> pendingPosts;
  bool answerPostsAtOnce = true;

  void Add(std::string name, std::vector<std::string> fields = {}) {
    fields.insert(fields.begin(), snapshot());
    calls.push_back({std::move(name), std::move(fields)});
  }
  void LoadUserStatus() override { Add("LoadUserStatus"); }
  void UpdateUserStatus() override { Add("UpdateUserStatus"); }
  void InitInformationDialog() override { Add("InitInformationDialog"); }
  void OpenInformationDialog(int kind) override {
    Add("OpenInformationDialog", {std::to_string(kind)});
  }
  void LoadProductInfo() override { Add("LoadProductInfo"); }
  void LoadSpecialAd() override { Add("LoadSpecialAd"); }
  bool AdTableLoaded() override { return adTable; }
  void ShowSpecialAd(int placement, Done result) override {
    Add("ShowSpecialAd", {std::to_string(placement)});
    result(true);
  }
  void SetUpReferrerAd() override { Add("SetUpReferrerAd"); }
  void LoadRewardedVideo() override { Add("LoadRewardedVideo"); }
  void SendEvent(const std::string& c, const std::string& a, const std::string& l) override {
    Add("SendEvent", {c, a, l});
  }
  bool HouseTutorialShown() override { return houseTutorial; }
  bool EventRankingShown(bool) override { return rankingShown; }
  void Post(const std::string& operation, const Fields& fields, Done result) override {
    Add("Post " + operation, fields);
    if (answerPostsAtOnce) {
      result(postAccepted);
    } else {
      pendingPosts.emplace_back(operation, std::move(result));
    }
  }
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    // The save model the boot scene makes keeps its databases here, never in the home folder.
    SaveData::UseDataDir(dataDir.path());
    shell::PlayerStore::Use(&store);
    shell::ShellServices::Use(&services);
    engine::Clock::SetOverride([this] { return clockTicks; });
    notifications = std::make_shared<engine::ScriptedPlugin>();
    notifications->OnStatic("setNotification",
                            [](const engine::PluginArgs&) { return engine::PluginValue{}; });
    notifications->OnStatic("cancelNotification",
                            [](const engine::PluginArgs&) { return engine::PluginValue{}; });
    engine::PluginBridge::Register("com.velmora.notification.local.LocalNotification",
                                   notifications);
    MakeEngine();
  }
  ~ShellTest() override {
    engine_.reset();
    shell::ShellServices::Use(nullptr);
  }

  void MakeEngine() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
  }
  engine::Engine& engine() { return *engine_; }

  // An app manager in the current scene, kept across loads.
  MainManager* AddMainManager() {
    engine::GameObject* o = engine().CreateObject("MainManager");
    auto* m = o->AddComponent<MainManager>();
    engine().KeepAcrossLoads(o);
    return m;
  }
  void Frames(int n) { engine().RunFrames(n); }
  void AdvanceClockSeconds(double s) {
    clockTicks += static_cast<int64_t>(s * engine::Clock::kTicksPerSecond);
  }
  // The notifications scheduled so far: (id, title, text, delay).
  std::vector<engine::PluginArgs> Scheduled() const {
    std::vector<engine::PluginArgs> out;
    for (auto& r : notifications->calls())
      if (r.method == "setNotification") out.push_back(r.args);
    return out;
  }

  testsupport::TempDir dataDir;
  int64_t clockTicks = 638'000'000'000'000'000;  // a day in 2022
  shell::MemoryPlayerStore store;
  RecordingServices services;
  std::shared_ptr<engine::ScriptedPlugin> notifications;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace shelltest
