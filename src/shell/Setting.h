#pragma once
// The settings window: music, sound effects, the three notification switches, the display of
// cat names, the languages of texts and of buttons, the house name, the account's contact id,
// the data transfer and the privacy policy. Rows that do not apply are hidden once and the
// remaining rows close up from the top.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

class MessageWindow;

struct SettingContents {
  engine::Handle<engine::GameObject> col;
  bool catOnly = false;
  bool disable = false;
  bool androidOnly = false;
  engine::Vector3 distance;
};

class Setting : public engine::Behaviour<Setting> {
 public:
  using Contents = SettingContents;
  static constexpr const char* SettingNameDispKey = "SettingNameDispKey";

  std::vector<Contents> contentsList;
  bool settingLogoFade = false;
  engine::Handle<MessageWindow> window;
  engine::Handle<engine::UISprite> lifeNotificationLabel;
  engine::Handle<engine::UISprite> babyNotificationLabel;
  engine::Handle<engine::UISprite> pushNotificationLabel;
  engine::Handle<engine::UISprite> languageLabel;
  engine::Handle<engine::UISprite> buttonLanguageLabel;
  engine::Handle<engine::UISprite> nameInputLabel;
  engine::Handle<engine::UILabel> nameInputButtonLabel;
  engine::Handle<engine::UISprite> helpLabel;
  engine::Handle<engine::UISprite> catNameLabel;
  engine::Handle<engine::UILabel> deviceChangeCodeTitleLabel;
  engine::Handle<engine::UILabel> deviceChangeCodeDesLabel;
  bool create = false;
  engine::Handle<engine::UISprite> SoundCheckSprite;
  engine::Handle<engine::UISprite> SECheckSprite;
  engine::Handle<engine::UISprite> lifeNotificationCheckSprite;
  engine::Handle<engine::UISprite> babyNotificationCheckSprite;
  engine::Handle<engine::UISprite> pushNotificationCheckSprite;
  engine::Handle<engine::UISprite> nameDispCheckSprite;
  engine::Handle<engine::UISprite> LanguageJpCheckSprite;
  engine::Handle<engine::UISprite> LanguageEnCheckSprite;
  engine::Handle<engine::UISprite> ButtonLanguageJpCheckSprite;
  engine::Handle<engine::UISprite> ButtonLanguageEnCheckSprite;
  engine::Handle<engine::UILabel> desLabel;
  engine::Handle<engine::UILabel> contactIDLabel;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& table);

  void InitSetting();
  void Open();
  void Close();
  void ToggleMute();
  void ToggleMuteSE();
  void ToggleNotification();
  void ToggleBabyNotification();
  void TogglePushNotification();
  void ToggleNameDisp();
  void SetJpLanguage() { SetLanguage(false, true); }
  void SetEnLanguage() { SetLanguage(false, false); }
  void SetJpButtonLanguage() { SetLanguage(true, true); }
  void SetEnButtonLanguage() { SetLanguage(true, false); }
  void InitLanguage() { ShowLanguageMarks(false); }
  void InitButtonLanguage() { ShowLanguageMarks(true); }
  void OpenNameInputWindow();
  void OpenPlivacyPolicy();
  // Every language change, from this window or elsewhere, redraws its captions and marks.
  void OnLanguageChanged();

  static bool SettingNameDispFlag();
  static void SetSettingNameDispFlag(bool show);
  // The maker's web site that serves "/policy.html" (a setting; empty opens nothing).
  static void UseSiteUrl(const std::string& url);
  static std::string PolicyUrl();

 private:
  void SetLanguage(bool buttonFlag, bool japanese);
  void ShowLanguageMarks(bool buttonFlag);
  void LayOutRows();
  void UpdateMarks();
};
