// Language choices, sprite translation and sound of the app manager.
#include "engine/ArtRules.h"
#include "engine/ClickSound.h"
#include "engine/Engine.h"
#include "foundation/Global.h"
#include "shell/LanguageLabel.h"
#include "shell/MainManager.h"
#include "shell/PlayerStore.h"
#include "shell/SpriteNames.h"

namespace {

// Gives null when no engine is running, so the language methods that use it also work, with a
// default, outside a running app.
engine::Preferences* Prefs() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? &e->preferences() : nullptr;
}

}  // namespace

// Fills the tables that pair the languages by index: row 0 is Japanese, row 1 English, and the
// same column names the same picture in both.
MainManager::MainManager() {
  Parameters[0] = {1, "体力が全回復したよ！", "Fizzmelt", "体力が全回復したよ!", 0, 0};
  Parameters[1] = {1, "Life was all recovered.", "Fizzmelt", "Life was all recovered.", 0, 0};
  const char* texts[] = {"logo_30",    "tx_cat_food",   "tx_event",    "tx_ready",   "tx_setting",
                         "tx_shop",    "tx_unlock",     "tx_level_up", "tx_publish", "tx_take_over",
                         "tx_achieve", "tx_goods_shop", "tx_menu"};
  // The table's size drives the loop, not the list's, so a name added to the list needs the table
  // to grow with it.
  for (size_t i = 0; i < spriteTable[0].size(); ++i) {
    spriteTable[0][i] = std::string(texts[i]) + "_jp";
    spriteTable[1][i] = texts[i];
  }
  const char* buttons[] = {"achieve",       "event",          "event_explanation",
                           "event_present", "event_ranking",  "go_home",
                           "go_out",        "logo_1",         "logo_2",
                           "logo_3",        "logo_4",         "logo_13",
                           "logo_14",       "logo_15",        "logo_20",
                           "logo_24",       "logo_28",        "logo_29",
                           "logo_32",       "logo_33",        "logo_34",
                           "logo_36",       "logo_37",        "logo_38",
                           "shop",          "achieve",        "bt_t_start",
                           "goods_shop",    "menu_ranking",   "menu_notice",
                           "menu_life_off", "menu_life_on",   "menu_setting",
                           "menu_shop",     "menu_sound_off", "menu_sound_on",
                           "bt_buy",        "difficult",      "normal"};
  for (size_t i = 0; i < spriteButtonTable[0].size(); ++i) {
    spriteButtonTable[0][i] = std::string(buttons[i]) + "_jp";
    spriteButtonTable[1][i] = buttons[i];
  }
  // The one name that does not follow the "_jp" pattern. Index 28 is the position of
  // "menu_ranking" in the list above, so inserting a name before it means moving this index too.
  spriteButtonTable[0][28] = "menu_ranking_2";
}

// Text and buttons each have their own stored choice. Without an engine, or without a stored
// value, the answer is Japanese.
bool MainManager::GetLanguageIsJapanese(bool buttonCheckFlag) {
  engine::Preferences* p = Prefs();
  if (!p) return true;
  const char* key = buttonCheckFlag ? settingButtonLanguageKey : settingLanguageKey;
  return p->GetInt(key, languageJapanese) == languageJapanese;
}

// Writes only the keys that are missing, so a choice the player has made survives. A first start
// in country "JP" gets Japanese, any other country English.
void MainManager::InitPreferences() {
  engine::Preferences* p = Prefs();
  if (!p) return;
  int first = Global::country == "JP" ? languageJapanese : languageEnglish;
  for (const char* key : {settingLanguageKey, settingButtonLanguageKey}) {
    if (!p->HasKey(key)) p->SetInt(key, first);
  }
}

// Applies the two stored choices one after the other, as text and buttons may be set to different
// languages.
void MainManager::AllSpriteTranslationInit() {
  InitPreferences();
  if (GetLanguageIsJapanese(false)) {
    AllSpriteTranslationJapanese(false);
  } else {
    AllSpriteTranslationEnglish(false);
  }
  if (GetLanguageIsJapanese(true)) {
    AllSpriteTranslationJapanese(true);
  } else {
    AllSpriteTranslationEnglish(true);
  }
}

// Sets both choices to one language. The preferences are written before the announcement, so
// whoever reacts to it by asking GetLanguageIsJapanese gets the new answer.
void MainManager::SetLanguageEverywhere(engine::Engine& engine, bool japanese) {
  InitPreferences();
  int value = japanese ? languageJapanese : languageEnglish;
  engine.preferences().SetInt(settingLanguageKey, value);
  engine.preferences().SetInt(settingButtonLanguageKey, value);
  if (MainManager* m = instance()) {
    for (bool buttons : {false, true}) m->CheckAndChangeSpriteTable(value, buttons);
  } else {
    // Without a manager there are no sprite tables to apply, so only the shared art rule is set,
    // which CheckAndChangeSpriteTable would otherwise do.
    engine::ArtRules::Shared().SetJapanese(japanese);
  }
  shell::AnnounceLanguageChange(engine);
}

// Changes the pictures only; the stored choice stays as it is, apart from InitPreferences filling
// in missing keys.
void MainManager::AllSpriteTranslationJapanese(bool buttonFlag) {
  InitPreferences();
  CheckAndChangeSpriteTable(languageJapanese, buttonFlag);
}

void MainManager::AllSpriteTranslationEnglish(bool buttonFlag) {
  InitPreferences();
  CheckAndChangeSpriteTable(languageEnglish, buttonFlag);
}

void MainManager::CheckAndChangeSpriteTable(int language, bool buttonFlag) {
  // One name serves both languages for some pictures with words; they follow the text language.
  if (!buttonFlag) engine::ArtRules::Shared().SetJapanese(language == languageJapanese);
  std::vector<std::string*> names = shell::LoadedSpriteNames(engine());
  // The art rule has been set by now, so a switch to another language counts even while no sprites
  // are loaded.
  if (names.empty()) return;
  if (buttonFlag) {
    ChangeSprite(names, spriteButtonTable, language);
  } else {
    ChangeSprite(names, spriteTable, language);
  }
}

// The label sits on a button, so it follows the button language, not the text language.
std::string MainManager::GetFacebookButtonLabel() {
  return GetLanguageIsJapanese(true) ? "友達招待" : "Invitation";
}

std::string MainManager::GetTweetButtonLabel() {
  return GetLanguageIsJapanese(true) ? "つぶやく" : "Tweet";
}

// ---------------------------------------------------------------- music and effects

void MainManager::SetBGM(BgmType bgmType) {
  int index = static_cast<int>(bgmType);
  if (index < 0 || index >= static_cast<int>(bgmList.size())) return;
  engine::AudioSource* next = bgmList[index].Get();
  // An empty slot leaves the current music playing, and asking for the track already chosen does
  // not start it over.
  if (!next || next == bgm.Get()) return;
  if (engine::AudioSource* current = bgm.Get()) current->Stop();
  // Stored even when the music is muted, so bgm names the chosen track whether or not it plays.
  bgm = next;
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  // Without a player record the music counts as not muted.
  if (!data || !data->muteFlag) next->Play();
}

// Gives null both for an index out of range and for an empty slot, so callers need only one test.
engine::AudioSource* MainManager::Sound(int index) const {
  if (index < 0 || index >= static_cast<int>(soundList.size())) return nullptr;
  return soundList[index].Get();
}

bool MainManager::CheckSoundExist(int index) const {
  return Sound(index) != nullptr;
}

namespace {
// Effects have a mute flag separate from the music's. Without a record they are heard.
bool EffectsMuted() {
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  return data && data->muteSEFlag;
}
}  // namespace

void MainManager::PlaySound(SoundType soundType, bool checkIsPlay) {
  // Counted before the mute and source checks, so a touch registers even when no sound comes out.
  if (soundType == SoundType::TouchSound) ++engine().Service<engine::ClickSound>().touches;
  engine::AudioSource* source = Sound(static_cast<int>(soundType));
  if (!source || EffectsMuted()) return;
  // With checkIsPlay a sound still running is left to finish instead of being played again.
  if (checkIsPlay && source->isPlaying()) return;
  source->Play();
}

void MainManager::PlayDelaydSound(SoundType soundType, float pitch, float delay) {
  engine::AudioSource* source = Sound(static_cast<int>(soundType));
  // The mute flag is read when the delay begins, so muting during the wait takes a StopSound to
  // silence it.
  if (!source || EffectsMuted()) return;
  source->pitch = pitch;
  source->PlayDelayed(delay);
}

void MainManager::StopSound(SoundType soundType) {
  // Stopping works whatever the mute flag says, so muting followed by stop-all is silence.
  if (engine::AudioSource* source = Sound(static_cast<int>(soundType))) source->Stop();
}

void MainManager::StopSoundAll() {
  // Goes over every sound type below Max; types without a source are passed over by StopSound. The
  // chosen music in bgm is not addressed here.
  for (int i = 0; i < static_cast<int>(SoundType::Max); ++i) StopSound(static_cast<SoundType>(i));
}
