#pragma once
// The app-wide manager: one for the whole run. It opens the run (lives for the time away, play
// time, server backup, the information dialog, advertisements), keeps the running state each
// frame, does the closing bookkeeping on pause and on the exit flow, and offers every scene the
// language choices, sprite translation, music and effects, the touch filter and the special
// advertisement.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/UILabel.h"
#include "foundation/Singleton.h"

class MessageWindow;

struct MainManagerParameter {
  int id = 0;
  std::string ticker, title, text;
  int64_t when = 0;
  int time = 0;
};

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
  bool specialAdPlay = false;
  int specialAdPlacement = ScreenSwitchingInterstitical;

  MainManager();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  // Closing the window is leaving through the exit dialog.
  void OnApplicationQuit() override;
  static void BindMethods(engine::MethodTable& table);

  // ---- opening, pause, exit
  void ApplicationQuit();
  void Finish() { ApplicationQuit(); }
  void SetDisplayFillter(bool on);
  bool DisplayFillter() const;
  void PlaySpecialAd(int index) { PlaySpecialAdSetting(index + ScreenSwitchingInterstitical); }
  void PlaySpecialAdSetting(int adSetting);
  void ReferrerInterstitialResult(bool result);
  void InitFirstLogin();
  void InitNotification();
  void OpenTwitter() {}
  // The offer wall's reward message.
  void OpenTapJoyMessage(int tapPoints);
  void FinishTapJoyMessage();

  // ---- server backup (its body belongs to the backup service)
  static bool LoadUserStatusFirst();
  void InitUserStatus();
  void SaveUserStatus();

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
