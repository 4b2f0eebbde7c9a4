#pragma once
// A headless engine with the shell's needs filled by recording fakes: the player record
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
#include "scenes/InstallOwners.h"
#include "shell/MainManager.h"
#include "shell/PlayerStore.h"
#include "shell/ShellNeeds.h"
#include "support/TempDir.h"

namespace shelltest {

// Fills the shell's needs with recorders: every call in order, with the player state seen at
// that moment.
class RecordingServices {
 public:
  using Done = shell::ShellNeeds::Done;
  using Fields = shell::ShellNeeds::Fields;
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
  bool rankingShown = false;
  std::vector<std::pair<std::string, Done>> pendingPosts;
  bool answerPostsAtOnce = true;

  // An advert slot that records what it is asked, by its name: "LoadSpecialAd", "ShowSpecialAd"
  // with the placement; a show succeeds.
  struct RecordingAdSlot : engine::Behaviour<RecordingAdSlot, shell::AdSlot> {
    RecordingServices* to = nullptr;
    std::string name;
    int placement = 0;
    void Execute() override {}
    void Load() override { to->Add("Load" + name); }
    void Show(Result result) override {
      to->Add("Show" + name, {std::to_string(placement)});
      if (result) result(true);
    }
    void Play(Result) override { to->Add("Play" + name); }
    void SetPlacement(int p) override { placement = p; }
  };
  RecordingAdSlot* Slot(MainManager& m, const std::string& name) {
    auto* slot = m.engine().CreateObject(name, &m.transform())->AddComponent<RecordingAdSlot>();
    slot->to = this;
    slot->name = name;
    return slot;
  }

  void Add(std::string name, std::vector<std::string> fields = {}) {
    fields.insert(fields.begin(), snapshot());
    calls.push_back({std::move(name), std::move(fields)});
  }
  // The recorders take the place of the shell's needs; the others keep their defaults.
  void Install() {
    shell::ShellNeeds& n = shell::ShellNeeds::Get();
    n.loadUserStatus = [this] { Add("LoadUserStatus"); };
    n.updateUserStatus = [this] { Add("UpdateUserStatus"); };
    n.initInformationDialog = [this] { Add("InitInformationDialog"); };
    n.openInformationDialog = [this](int kind) {
      Add("OpenInformationDialog", {std::to_string(kind)});
    };
    n.loadProductInfo = [this] { Add("LoadProductInfo"); };
    n.fillAdSlots = [this](MainManager& m) {
      m.specialAd = Slot(m, "SpecialAd");
      m.referrerInterstitial = Slot(m, "ReferrerInterstitial");
    };
    n.adTableLoaded = [this] { return adTable; };
    n.setUpReferrerAd = [this] { Add("SetUpReferrerAd"); };
    n.loadRewardedVideo = [this] { Add("LoadRewardedVideo"); };
    n.sendEvent = [this](const std::string& c, const std::string& a, const std::string& l) {
      Add("SendEvent", {c, a, l});
    };
    n.eventRankingShown = [this](bool) { return rankingShown; };
    n.post = [this](const std::string& operation, const Fields& fields, Done result) {
      Add("Post " + operation, fields);
      if (answerPostsAtOnce) {
        result(postAccepted);
      } else {
        pendingPosts.emplace_back(operation, std::move(result));
      }
    };
  }
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    // The save model the boot scene makes keeps its databases here, never in the home folder.
    SaveData::UseDataDir(dataDir.path());
    shell::PlayerStore::Use(&store);
    scenes::InstallOwners();  // the real wiring, with the recorders on top
    services.Install();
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
    shell::ShellNeeds::Reset();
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
