/*
 * Runs the settings window. InitSetting picks the captions for the current language and has the
 * rows laid out once; the toggles change stored state and then call UpdateMarks, which draws the
 * marks from that state instead of flipping them. A language button goes through MainManager, and
 * OnLanguageChanged redraws captions and marks.
 */
#include "shell/Setting.h"

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/PlayerStore.h"
#include "shell/PlayerSwitches.h"
#include "shell/ShellNeeds.h"

namespace {

// A static inside a function is built on first use, so it does not depend on the order in which
// other statics are set up.
std::string& SiteUrl() {
  static std::string url;
  return url;
}
engine::ResetForTests resetSiteUrl([] { SiteUrl().clear(); });

// There are two language settings: false asks for that of the texts, true for that of the buttons.
bool Japanese(bool buttons) {
  return MainManager::GetLanguageIsJapanese(buttons);
}

void Caption(engine::UISprite* sprite, const char* jp, const char* en) {
  if (sprite) sprite->spriteName = Japanese(false) ? jp : en;
}

// The state is compared first, so repeated updates do not switch an object that is already right.
void Mark(engine::UISprite* sprite, bool on) {
  if (sprite && sprite->gameObject().activeSelf() != on) sprite->gameObject().SetActive(on);
}

// Can be null, so callers test it before reading a flag.
shell::PlayerRecord* Record() {
  return shell::PlayerStore::Current().Data();
}

}  // namespace

// The window's builder gives its buttons these same strings as method names, so a name changed
// here has to change there too.
void Setting::BindMethods(engine::MethodTable& t) {
  t.Bind("Open", &Setting::Open);
  t.Bind("Close", &Setting::Close);
  t.Bind("ToggleMute", &Setting::ToggleMute);
  t.Bind("ToggleMuteSE", &Setting::ToggleMuteSE);
  t.Bind("ToggleNotification", &Setting::ToggleNotification);
  t.Bind("ToggleBabyNotification", &Setting::ToggleBabyNotification);
  t.Bind("TogglePushNotification", &Setting::TogglePushNotification);
  t.Bind("ToggleNameDisp", &Setting::ToggleNameDisp);
  t.Bind("SetJpLanguage", &Setting::SetJpLanguage);
  t.Bind("SetEnLanguage", &Setting::SetEnLanguage);
  t.Bind("SetJpButtonLanguage", &Setting::SetJpButtonLanguage);
  t.Bind("SetEnButtonLanguage", &Setting::SetEnButtonLanguage);
  t.Bind("InitLanguage", &Setting::InitLanguage);
  t.Bind("InitButtonLanguage", &Setting::InitButtonLanguage);
  t.Bind("OpenNameInputWindow", &Setting::OpenNameInputWindow);
  t.Bind("OpenPlivacyPolicy", &Setting::OpenPlivacyPolicy);
  t.Bind("OnLanguageChanged", &Setting::OnLanguageChanged);
}

void Setting::Start() {
  InitSetting();
  InitLanguage();
  InitButtonLanguage();
}

void Setting::InitSetting() {
  Caption(lifeNotificationLabel.Get(), "tx_setting_5", "tx_setting_3");
  Caption(babyNotificationLabel.Get(), "tx_setting_19", "tx_setting_18");
  Caption(pushNotificationLabel.Get(), "tx_setting_21", "tx_setting_20");
  Caption(languageLabel.Get(), "tx_setting_11", "tx_setting_10");
  Caption(buttonLanguageLabel.Get(), "tx_setting_9", "tx_setting_8");
  Caption(nameInputLabel.Get(), "tx_setting_13", "tx_setting_12");
  Caption(catNameLabel.Get(), "tx_setting_15", "tx_setting_14");
  Caption(helpLabel.Get(), "tx_setting_17", "tx_setting_16");
  // This has to follow the captions, since the size is taken from the picture now set.
  for (auto* s :
       {lifeNotificationLabel.Get(), babyNotificationLabel.Get(), pushNotificationLabel.Get()})
    if (s) s->MakePixelPerfect();
  if (auto* l = nameInputButtonLabel.Get()) l->setText(Japanese(true) ? "確認・変更" : "Change");
  const bool jp = Japanese(false);
  if (auto* l = deviceChangeCodeTitleLabel.Get())
    l->setText(jp ? "データ引き継ぎ" : "Game data at device change");
  if (auto* l = deviceChangeCodeDesLabel.Get())
    l->setText(jp ? "機種変更を行う際に、ゲームデータを引き継いでプレイすることができます。"
                  : "Game data is preserved. User can continue playing after changing device "
                    "model!");
  // A second layout would measure its gaps from rows that have already been moved.
  if (!create) {
    create = true;
    LayOutRows();
  }
}

void Setting::LayOutRows() {
  // The gaps are measured before a row is moved, each from the row listed just before, hidden or
  // not. With three rows k takes 2 and 1; with an empty list the test fails at once and nothing is
  // indexed.
  for (size_t k = contentsList.size(); k-- > 1;) {
    engine::GameObject* row = contentsList[k].col.Get();
    engine::GameObject* above = contentsList[k - 1].col.Get();
    if (row && above)
      contentsList[k].distance = row->transform().localPosition - above->transform().localPosition;
  }
  MainManager* manager = MainManager::instance();
  // With no MainManager the cat rows are kept.
  const bool cats = !manager || manager->catFlag;
  engine::Vector3 top;
  if (!contentsList.empty())
    if (engine::GameObject* first = contentsList.front().col.Get())
      top = first->transform().localPosition;
  engine::GameObject* previous = nullptr;
  for (auto& row : contentsList) {
    engine::GameObject* o = row.col.Get();
    if (!o) continue;
    if ((row.catOnly && !cats) || row.disable) {
      o->SetActive(false);
      continue;
    }
    // A shown row goes its own gap below the last shown one. With rows at 250, 195 and 140 and the
    // middle one hidden, the third has a gap of -55 and lands at 195. The first shown row takes
    // the top place even if the list's first row is hidden.
    o->transform().localPosition =
        previous ? previous->transform().localPosition + row.distance : top;
    previous = o;
  }
}

void Setting::Update() {
  UpdateMarks();
  shell::PlayerRecord* d = Record();
  // Without a record or an id the id text is emptied, while the caption beside it stays as it was.
  if (d && !d->resisteredId.value_or("").empty()) {
    if (auto* l = contactIDLabel.Get()) l->setText(*d->resisteredId);
    if (auto* l = desLabel.Get())
      l->setText(Japanese(false) ? "・ お問い合わせID" : "・ Contact ID");
  } else if (auto* l = contactIDLabel.Get()) {
    l->setText("");
  }
}

void Setting::UpdateMarks() {
  shell::PlayerRecord* d = Record();
  // While settingLogoFade is set the marks are left alone, here and in ShowLanguageMarks.
  if (settingLogoFade || !d) return;
  // The first three flags mean off, so their marks show while the flag is clear; the two after
  // them mean on.
  Mark(SoundCheckSprite.Get(), !d->muteFlag);
  Mark(SECheckSprite.Get(), !d->muteSEFlag);
  Mark(lifeNotificationCheckSprite.Get(), !d->notificationFlag);
  Mark(babyNotificationCheckSprite.Get(), d->babyNotificationFlag);
  Mark(pushNotificationCheckSprite.Get(), d->pushNotificationFlag);
  Mark(nameDispCheckSprite.Get(), SettingNameDispFlag());
}

void Setting::Open() {
  if (MessageWindow* w = window.Get()) w->Open();
}

void Setting::Close() {
  if (MessageWindow* w = window.Get()) w->Close();
}

void Setting::ToggleMute() {
  shell::ToggleMusic();
  UpdateMarks();
}

void Setting::ToggleMuteSE() {
  shell::ToggleEffects();
  UpdateMarks();
}

void Setting::ToggleNotification() {
  shell::ToggleLifeNotification();
  UpdateMarks();
}

void Setting::ToggleBabyNotification() {
  // With no record there is nothing to flip, and UpdateMarks returns early as well.
  if (shell::PlayerRecord* d = Record()) d->babyNotificationFlag = !d->babyNotificationFlag;
  UpdateMarks();
}

void Setting::TogglePushNotification() {
  if (shell::PlayerRecord* d = Record()) d->pushNotificationFlag = !d->pushNotificationFlag;
  UpdateMarks();
}

void Setting::ToggleNameDisp() {
  SetSettingNameDispFlag(!SettingNameDispFlag());
  UpdateMarks();
}

// The early return needs both languages to match already. With Japanese texts and English buttons,
// a press on Japanese still goes through, whichever row it came from.
void Setting::SetLanguage(bool buttonFlag, bool japanese) {
  // Either switch moves both languages, so a screen never mixes the two.
  if (Japanese(buttonFlag) == japanese && Japanese(!buttonFlag) == japanese) return;
  MainManager::SetLanguageEverywhere(engine(), japanese);
}

void Setting::OnLanguageChanged() {
  InitSetting();
  ShowLanguageMarks(false);
  ShowLanguageMarks(true);
  // The contact caption is worded in Update and not in InitSetting, so it needs this call to
  // follow the language.
  Update();
}

void Setting::ShowLanguageMarks(bool buttonFlag) {
  if (settingLogoFade) return;
  const bool jp = Japanese(buttonFlag);
  // The two marks of a pair get opposite states, so they never both claim the language.
  Mark(buttonFlag ? ButtonLanguageJpCheckSprite.Get() : LanguageJpCheckSprite.Get(), jp);
  Mark(buttonFlag ? ButtonLanguageEnCheckSprite.Get() : LanguageEnCheckSprite.Get(), !jp);
}

void Setting::OpenNameInputWindow() {
  shell::ShellNeeds::Get().openNameInputWindow();
}

void Setting::OpenPlivacyPolicy() {
  shell::ExternalUrl::Open(PolicyUrl());
}

// Names are shown by default: a key not yet stored reads as 1, and with no engine the answer is
// also true.
bool Setting::SettingNameDispFlag() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return !e || e->preferences().GetInt(SettingNameDispKey, 1) == 1;
}

// With no engine the choice is dropped.
void Setting::SetSettingNameDispFlag(bool show) {
  if (engine::Engine* e = engine::Engine::CurrentOrNull())
    e->preferences().SetInt(SettingNameDispKey, show ? 1 : 0);
}

// Trailing slashes are cut because PolicyUrl adds its own. A text of nothing but slashes ends up
// empty and counts as no site.
void Setting::UseSiteUrl(const std::string& url) {
  SiteUrl() = url;
  while (!SiteUrl().empty() && SiteUrl().back() == '/') SiteUrl().pop_back();
}

// An empty result means there is no page; AddContactRows tests for it to leave the policy row out.
std::string Setting::PolicyUrl() {
  return SiteUrl().empty() ? std::string() : SiteUrl() + "/policy.html";
}
