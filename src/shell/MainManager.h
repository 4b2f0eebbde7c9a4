#pragma once
// The app-wide manager: one for the whole run. It opens the run (lives for the time away, play
// time, server backup, the information dialog, advertisements), keeps the running state each
// frame, does the closing bookkeeping on pause and on the exit flow, and offers every scene the
// language choices, sprite translation, music and effects, the touch filter and the special
// advertisement.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/ServiceReplies.h"
#include "engine/AudioSource.h"
#include "engine/UILabel.h"
#include "foundation/Singleton.h"
#include "foundation/WebCallJsonOperation.h"
#include "shell/AdSlot.h"
#include "shell/IncentiveFlag.h"

class MessageWindow;
class TouchMessage;

struct MainManagerParameter {
  int id = 0;
  std::string ticker, title, text;
  int64_t when = 0;
  int time = 0;
};

// The rewarded-video manager belongs to the shop, built after the shell; it fills the handle.
class AdmobVideoMediationManager;

class CatAtlasList;

class MainManager : public engine::Behaviour<MainManager, Zorvan::Singleton<MainManager>> {
 public:
  using Parameter = MainManagerParameter;
  enum class BgmType { BgmMap = 0, BgmGame = 1, BgmCage = 2 };
  enum class SoundType {
    BookFlip = 0,
    BuyItem,
    Dialog,
    GameOver,
    GetDiamond,
    GetExp,
    GetNewCat,
    HeatSound,
    LevelUp,
    RestTouchBonus,
    StageClear,
    StageLockOpen,
    StageOpen,
    Star,
    TouchSound,
    BubbleBreak,
    BubbleFall,
    EatFood,
    Stroke,
    Max
  };

  static constexpr const char* loadUserStatusKestrin12Key = "LoadUserStatusKestrin12Key";
  static constexpr const char* settingLanguageKey = "Setting_Language_Key";
  static constexpr const char* settingButtonLanguageKey = "Setting_Language_Button_Key";
  static constexpr const char* noLifeFlagKey = "NoLifeFlagKey";
  static constexpr const char* adDispStageKey = "AdDispStageKey";
  static constexpr int languageJapanese = 0;
  static constexpr int languageEnglish = 1;
  static constexpr float DisplayFillterTime = 3.0f;
  static constexpr float AddChanceTime = 1800.0f;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int ScreenSwitchingInterstitical = 15;
  static constexpr int TitleVerCheck = 3;

  static MainManager* instance() { return Zorvan::Singleton<MainManager>::instance.Get(); }

  // ---- scene-set references and state
  bool catFlag = true;
  engine::Handle<engine::AudioSource> bgm;
  // The rewarded-video manager; the start sequence loads its video.
  engine::Handle<AdmobVideoMediationManager> admobVideoManager;
  // The cat atlases the house and the shop draw with (the start scene puts it here).
  engine::Handle<CatAtlasList> catAtlasList;
  std::vector<engine::Handle<engine::AudioSource>> bgmList;
  std::vector<engine::Handle<engine::AudioSource>> soundList;
  engine::Handle<engine::GameObject> tapJoyMessageObject;
  engine::Handle<MessageWindow> tapJoyMessageWindow;
  engine::Handle<engine::UILabel> tapJoyMessageWindowTitle;
  bool appEnd = false;
  double playTimeTotal = 0;
  bool save = false;
  bool overwrite = false;
  int startTime = 0;
  std::array<Parameter, 2> Parameters;
  std::array<std::array<std::string, 13>, 2> spriteTable;
  std::array<std::array<std::string, 39>, 2> spriteButtonTable;
  bool adReferrerFlag = false;
  bool backbuttonAdFlag = false;
  engine::Handle<engine::GameObject> displayFillter;
  float displayFillterTimer = 0;
  // The slots of the special advertisement and of the install-referrer advertisement.
  engine::Handle<shell::AdSlot> specialAd;
  engine::Handle<shell::AdSlot> referrerInterstitial;
  bool specialAdPlay = false;
  int specialAdPlacement = ScreenSwitchingInterstitical;

  MainManager();

  void Awake() override;
  void Start() override;
  void Update() override;
  // The display filter's and the information dialog's timed ends, the header's countdown of the
  // next heart (whenever its whole seconds turn) and a special advertisement waiting to play.
  double StepDueIn() const override;
  void OnApplicationPause(bool paused) override;
  // Closing the window is leaving through the exit dialog.
  void OnApplicationQuit() override;
  static void BindMethods(engine::MethodTable& table);

  // ---- opening, pause, exit
  void ApplicationQuit();
  void Finish() { ApplicationQuit(); }
  void SetDisplayFillter(bool on);
  // The filter for as long as something over the whole app runs (a rewarded video): no time
  // limit, and a window of its own on top of the open ones, so no window under it takes a touch.
  void HoldDisplayFillter(bool on);
  bool DisplayFillter() const;
  void PlaySpecialAd(int index) { PlaySpecialAdSetting(index + ScreenSwitchingInterstitical); }
  void PlaySpecialAdSetting(int adSetting);
  void ReferrerInterstitialResult(bool result);
  void InitFirstLogin();
  void InitNotification();
  // The ready window's play lock counts its own time (StageSelectManager); these two are kept
  // empty, and nothing at the start or in the frame calls them.
  void InitStagePlayLockTimer() {}
  void UpdateStagePlayLockTimer() {}
  void OpenTwitter() {}
  // The offer wall's reward message.
  void OpenTapJoyMessage(int tapPoints);
  void FinishTapJoyMessage();

  // ---- server backup and restore
  using JsonOperation = Velmora::SceneScript::WebCall::Json::JsonOperation;
  using Callback = std::function<void(JsonOperation&)>;
  using UserStatus = MainManagerReplies::UserStatus;
  using UserStatusItems = MainManagerReplies::UserStatusItems;
  static bool LoadUserStatusFirst();
  static void SetLoadUserStatusFirst(bool pending);
  // Gives a record without a first-restore mark of its own the one it must have.
  static void SettleFirstRestoreMark();
  void InitUserStatus();
  void SaveUserStatus();
  // Uploads the backup, then the cats and the furniture; nothing while the first restore is
  // pending (and then neither handler runs).
  void SaveUserStatus(Callback success, Callback failure);
  void SaveUserStatusFinish(JsonOperation& op);
  // The upload reply's handling on its record: badges, the new-player flag, the server's
  // identity, and the full reload the server asks for with its delete flag.
  void ApplyUserStatus(const UserStatus& status);
  // The most badges a reply may give; more is not a count the server keeps.
  static constexpr int kBadgeMax = 9999;
  void SaveUserStatusFailure(JsonOperation&) {}
  void SaveUserData(const UserStatus& status);
  void LoadUserStatus();
  void LoadUserStatusSuccess(JsonOperation& op);
  // The merge of a reply already read; false (and nothing changed) when it is not usable.
  bool ApplyUserStatusItems(const UserStatusItems& items);
  void LoadCatAsServer(const std::string& name, int strokeNum, int eatNum, int identityNo,
                       int scale, int coupleTime, int catNo, int useFlag);
  void LoadItemAsServer(int itemNo, int useFlagType, int categoryType);
  void InitDeleteFlg();
  void InitData();
  void LoadDataForcing();
  void UpdateCatStatus();
  void UpdateItemStatus(int categoryType, const std::string& url);
  // The cats' upload is not read back: its reply and its failure change nothing here.
  static void SaveCatStatusFinish(JsonOperation&) {}
  static void SaveCatStatusFailure(JsonOperation&) {}
  void GetCatGift(int category, int itemNo, int scale);
  static int GetIdentityNo(int category, int itemNo);

  // ---- information dialog
  using IncentiveFlag = MainManagerIncentiveFlag;
  enum class IncentiveParamsType {
    TitleRate = 0,
    StageStartRate = 1,
    StageResultRate = 2,
    TitleVerCheck = 3,
    Max = 4
  };
  static constexpr int kAppVersion = 65;
  std::optional<IncentiveFlag> incentiveFlag;
  std::array<bool, 4> incentiveMessageEndFlags{};
  int incentiveDispType = 0;
  float dialogOpenTimer = 0;
  int attributeIndex = -1;
  engine::Handle<MessageWindow> informationDialog;
  engine::Handle<engine::UILabel> informationDialogTitle;
  engine::Handle<TouchMessage> positiveMessage;
  engine::Handle<TouchMessage> positiveMessageVerCheck;
  engine::Handle<engine::GameObject> informationDialogPositiveObject;
  engine::Handle<engine::GameObject> informationDialogNegativeObject;
  engine::Handle<engine::UILabel> informationDialogPositiveLabel;
  engine::Handle<engine::UILabel> informationDialogNegativeLabel;
  engine::Vector3 positivePos;
  engine::Vector3 negativePos;
  void OpenInformationDialog(int dispType);
  void LoadIncentiveFlagSuccess(JsonOperation& op);
  void LoadIncentiveFlagFailure(JsonOperation& op);
  // The rules and the filling of the dialog for a reply already read.
  void ShowIncentive(const IncentiveFlag& flag);
  void InformationDialogPositive();
  void InformationDialogNeutral() {}
  void InformationDialogNegative();
  void CheckLatestVersion(bool verCheck);
  void InitInformationDailog();
  void UpdateInformationDialog();

  // ---- lives, play time, login, notification
  void InitChancePoint();
  void UpdateChancePoint();
  void InitPlayTime();
  void UpdatePlayTime();
  void InitUserLogin();
  void SaveUserLogin();
  void SetNotification();

  // ---- language and sprites
  static bool GetLanguageIsJapanese(bool buttonCheckFlag);
  static void InitPreferences();
  void AllSpriteTranslationInit();
  // Texts and buttons always share one language, whichever control changed it.
  static void SetLanguageEverywhere(engine::Engine& engine, bool japanese);
  void AllSpriteTranslationJapanese(bool buttonFlag);
  void AllSpriteTranslationEnglish(bool buttonFlag);
  void CheckAndChangeSpriteTable(int language, bool buttonFlag);
  template <size_t N>
  static void ChangeSprite(const std::vector<std::string*>& spriteNames,
                           const std::array<std::array<std::string, N>, 2>& table, int language);
  static std::string GetFacebookButtonLabel();
  static std::string GetTweetButtonLabel();

  // ---- music and effects
  void InitBGM() { SetBGM(BgmType::BgmMap); }
  void SetBGM(BgmType bgmType);
  bool CheckSoundExist(int index) const;
  void PlaySound(SoundType soundType) { PlaySound(soundType, false); }
  void PlaySound(SoundType soundType, bool checkIsPlay);
  void PlayDelaydSound(SoundType soundType, float pitch, float delay);
  void StopSound(SoundType soundType);
  void StopSoundAll();

  // The whole seconds of real time since the run started.
  int RealSeconds() const;

 private:
  void RunOpeningSteps();
  void UpdateDisplayFillter();
  void UpdateSpecialAd();
  void PauseSteps();
  void RunExitBookkeeping();
  void ResumeSteps();
  engine::AudioSource* Sound(int index) const;
  bool opened_ = false;
  bool closedForPause_ = false;  // the pause bookkeeping ran and no resume came since
};

template <size_t N>
void MainManager::ChangeSprite(const std::vector<std::string*>& spriteNames,
                               const std::array<std::array<std::string, N>, 2>& table,
                               int language) {
  if (language < 0 || language > 1) return;
  const auto& source = table[language == languageJapanese ? 1 : 0];
  const auto& target = table[language];
  for (std::string* name : spriteNames) {
    for (size_t column = 0; column < N; ++column) {
      if (*name == source[column]) {
        *name = target[column];
        break;
      }
    }
  }
}
