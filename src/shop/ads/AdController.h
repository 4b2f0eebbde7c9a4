#pragma once
// One ad slot: a placement and an ad type. At each load it asks the table's draw which company
// serves the placement, makes that company's plug-in object and loads it, later shows and closes
// it, and tells the outcomes through its result callbacks. The plug-in's answers come back by
// id through the ad manager. A dialog slot also opens on its key.
//
// A slot is empty (no plug-in object), loading (an object, not loaded) or loaded. A show is a
// pending show callback with its deadline, armed when the show starts; a plug-in that never
// tells the outcome is taken as a failed show once the deadline has passed.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/Camera.h"
#include "shell/AdSlot.h"
#include "shop/ads/AdPluginObject.h"
#include "shop/ads/AdSetting.h"
#include "shop/ads/AdTable.h"
#include "shop/ads/AdTypes.h"

namespace Zorvan::Android::Ad {

class AdController : public engine::Behaviour<AdController, shell::AdSlot> {
 public:
  using Result = std::function<void(bool)>;
  using AlertDialog = AdAlertDialog;
  using AdPluginObject = Ad::AdPluginObject;

  // ---- scene settings
  AdSetting adSetting = static_cast<AdSetting>(0);
  AdType adType = AdType::Icon;
  int adCompany = 0;
  engine::Handle<engine::GameObject> target;
  engine::Handle<engine::Camera> camera;
  bool onActivation = true;
  bool onDeactivation = true;
  bool onClick = true;
  bool loadProgress = true;
  float loadLimit = 0.5f;
  float loadTimeOut = 5;
  bool showProgress = true;
  float showLimit = 0.5f;
  float showTimeOut = 5;
  bool load = false;
  bool show = false;
  bool showLaterLoad = false;
  bool applicationQuit = false;
  bool openUrl = false;
  std::optional<AlertDialog> alertDialogJapanese;
  std::optional<AlertDialog> alertDialogEnglish;

  // ---- run-time
  std::shared_ptr<AdPluginObject> adPluginObject;
  std::shared_ptr<AdPluginObject> adPluginObjectBanner;  // the last banner made
  std::function<void()> lateTick;
  double showTimeLimit = std::numeric_limits<double>::infinity();
  Result JudgeEvent, LoadEvent, ShowEvent, CloseEvent;
  bool IsLoaded = false;

  void Execute() override;
  void SetPlacement(int placement) override { adSetting = static_cast<AdSetting>(placement); }
  void WatchKey() override;
  void OnEnable() override;
  void OnDisable() override;
  static void BindMethods(engine::MethodTable& t);

  void Play();
  void Play(Result finally) override;
  void Play(Result judgeResult, Result loadResult, Result showResult, Result closeResult);
  void Play(bool load, bool show, Result judgeResult, Result loadResult, Result showResult,
            Result closeResult);
  void Play(bool load, bool show, Result judgeResult, Result loadResult, Result showResult,
            Result closeResult, Result finally);

  void Load() override;
  void Load(Result result);
  void Load(Result result, bool progress, float timeOut);
  void Load(Result result, bool progress, float timeOut, std::optional<AlertDialog> alertDialog);

  void Show();
  void Show(Result result) override;
  void Show(Result result, bool progress, float limit, float timeOut);
  void ShowDialog(const AlertDialog& alertDialog);
  void Show(Result result, bool progress, float limit, float timeOut, AlertDialog* alertDialog);

  void Close();
  void Close(Result result);
  void ForceBannerClose();

  void OnClick();
  void Positive(const std::string& value);
  void Neutral(const std::string& value);

  void OnLoadStart();
  void OnLoadSuccess();
  void OnLoadFailure();
  void OnShowStart();
  void OnShowSuccess();
  void OnShowFailure();
  void OnCloseStart();
  void OnCloseSuccess();
  void OnCloseFailure();
  void OnClickAd();
  void OnLeaveApplication();
  void OnReturnFromAd();

  // The id of the plug-in object ("Id"; the engine takes that name for object ids).
  std::string AdId() const;
  const AdTable::Status* Status() const;
  Company SelectedCompany() const;
  // The country's dialog: the Japanese one on devices in Japan.
  std::optional<AlertDialog>& CountryDialog();
  Square AdSquare() const;
  // The last log line (development runs print it too).
  const std::string& lastLog() const { return lastLog_; }

 private:
  void LastShowEvent(bool result);
  void Finally(bool result);
  void Log(const std::string& text);
  void OnJudged(int company, const AdTable::Status* row);
  void LoadObject(AdPluginObject* object);
  void DropObject();
  std::shared_ptr<AdPluginObject> Make(Company company);
  double Now() const;

  Result finally_;
  bool playing_ = false;  // Play is activating the slot and loads by itself
  std::string lastLog_;
};

}  // namespace Zorvan::Android::Ad
