#pragma once
// The ad manager: the scene object the ad plug-ins answer to by name, naming the plug-in object
// by its id; it routes each answer to the slot that holds that object. It also holds the
// networks' ids, the registry of live slots and the ad table of the whole run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "foundation/Singleton.h"
#include "foundation/ZorvanJsonOperation.h"
#include "shop/ads/AdInfomation.h"
#include "shop/ads/AdSetting.h"
#include "shop/ads/AdTable.h"

namespace Zorvan::Android::Ad {

class AdController;

class AdManager : public engine::Behaviour<AdManager, Zorvan::Singleton<AdManager>> {
 public:
  using Info = AdInfomation;
  using TableResult = std::function<void(std::shared_ptr<AdTable>)>;
  using JudgeResult = std::function<void(int company, const AdTable::Status* row)>;
  using Callback = Zorvan::JsonOperation::Callback;

  static constexpr const char* OldAdTableKey = "Zorvan.AdManager.OldAdTableKey";
  // The table request gives up after this long, so the slots waiting for it are not held for
  // ever by a server that never answers.
  static constexpr float kTableTimeLimit = 20;

  AdInfomation adInfomation;

  bool RegisterInstance() override;
  void Start() override;
  static void BindMethods(engine::MethodTable& t);

  // ---- the table
  static const std::shared_ptr<AdTable>& Table() { return state().table; }
  static bool IsLoaded() { return state().table != nullptr; }
  static bool IsConnect() { return state().connect; }
  static std::shared_ptr<AdTable> OldAdTable();
  static void SetOldAdTable(const AdTable* table);
  static void LoadAdTable(TableResult result);
  static void LoadAdTable(Callback success, Callback failure, Callback finally);
  // The steps of slots that asked before any table existed, run once when a request ends; a
  // key (the slot) waits there at most once.
  static void AddStartExecute(const engine::Handle<engine::Object>& key,
                              std::function<void(std::shared_ptr<AdTable>)> step);
  static void Judge(AdSetting setting, const JudgeResult& result);
  static void Judge(int setting, const JudgeResult& result);
  static bool AdEnabled(AdSetting setting);
  static const AdTable::Status* GetAdStatus(int index);
  static std::string CountryCode();
  // The row of a placement for this device, over the current table.
  static const AdTable::Status* RowFor(int setting);

  // ---- the slots and the plug-ins
  static void RegisterAdController(AdController* slot);
  static void CloseAll();
  static AdInfomation* AdInfomationData();
  static engine::GameObject* SceneNode();
  static std::string SceneNodeName();
  AdController* GetAdController(const std::string& id) const;

  void OnLoadStart(const std::string& id);
  void OnLoadSuccess(const std::string& id);
  void OnLoadFailure(const std::string& id);
  void OnShowStart(const std::string& id);
  void OnShowSuccess(const std::string& id);
  void OnShowFailure(const std::string& id);
  void OnCloseStart(const std::string& id);
  void OnCloseSuccess(const std::string& id);
  void OnCloseFailure(const std::string& id);
  void OnClickAd(const std::string& id);
  void OnLeaveApplication(const std::string& id);
  void OnReturnFromAd(const std::string& id);

  // The state of the whole run (tests find it fresh).
  struct RunState {
    std::shared_ptr<AdTable> table;
    bool connect = false;
    std::vector<
        std::pair<engine::Handle<engine::Object>, std::function<void(std::shared_ptr<AdTable>)>>>
        StartExecute;
    std::shared_ptr<AdTable> oldAdTable;
    bool oldAdTableRead = false;
    std::vector<engine::Handle<AdController>> adController;
  };
  static RunState& state();

 private:
  static void RunStartExecute();
  template <class F>
  void Route(const std::string& id, F call);
};

}  // namespace Zorvan::Android::Ad
