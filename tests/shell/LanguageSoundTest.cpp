/*
 * Checks how language and sound follow the stored settings, using hand-made sprites, labels and
 * audio sources instead of a loaded scene. The first language is derived from Global::country and
 * kept in the preferences; texts and sprites follow from there, through MainManager's translation
 * calls or the toggle. Music and effects obey separate mute flags in the save record, read when a
 * sound is asked for. The country is global, so the fixture clears it at the end to keep it from
 * reaching other tests.
 */
#include "engine/UISprite.h"
#include "foundation/Global.h"
#include "shell/LanguageLabel.h"
#include "shell/ShellFixture.h"

using namespace shelltest;

namespace {

class LanguageSoundTest : public ShellTest {
 protected:
  ~LanguageSoundTest() override { Global::country.clear(); }
  // The object and its sprite start with the same name; a test keeps the pointer and watches
  // spriteName change.
  engine::UISprite* SpriteNamed(const std::string& name, bool active = true) {
    auto* s = engine().CreateObject(name)->AddComponent<engine::UISprite>();
    s->spriteName = name;
    s->gameObject().SetActive(active);
    return s;
  }
  MainManager* WithSounds() {
    MainManager* m = AddMainManager();
    // Fills the effect indices 0 to 18, so 19 is the first one without a source.
    for (int i = 0; i < 19; ++i) {
      auto* s = engine().CreateObject("se", &m->transform())->AddComponent<engine::AudioSource>();
      s->clip = "se" + std::to_string(i);
      m->soundList.emplace_back(s);
    }
    for (int i = 0; i < 3; ++i) {
      auto* s = engine().CreateObject("bgm", &m->transform())->AddComponent<engine::AudioSource>();
      s->clip = "bgm" + std::to_string(i);
      s->music = s->loop = true;
      m->bgmList.emplace_back(s);
    }
    return m;
  }
};

TEST_F(LanguageSoundTest, FirstValuesComeFromTheCountryAndAreNeverChangedLater) {
  EXPECT_TRUE(MainManager::GetLanguageIsJapanese(false));  // no key yet
  // The stored value is 0 for Japanese and 1 for English. The comparison is exact: "JP" gives 0,
  // while "jp" and an empty country give 1.
  for (auto [country, want] : {std::pair{"JP", 0}, {"jp", 1}, {"US", 1}, {"", 1}}) {
    // Existing keys are kept by InitPreferences, so without this the first round's values would
    // stand in all later rounds.
    engine().preferences().DeleteAll();
    Global::country = country;
    MainManager::InitPreferences();
    EXPECT_EQ(engine().preferences().GetInt(MainManager::settingLanguageKey, -1), want) << country;
    EXPECT_EQ(engine().preferences().GetInt(MainManager::settingButtonLanguageKey, -1), want);
  }
  // The last round stored English. The keys are not deleted this time, so the country "JP" no
  // longer has an effect.
  Global::country = "JP";
  MainManager::InitPreferences();
  EXPECT_FALSE(MainManager::GetLanguageIsJapanese(true));
}

TEST_F(LanguageSoundTest, SpritesSwapBetweenTheTwoRowsOfTheirTable) {
  MainManager* m = AddMainManager();
  auto* ranking = SpriteNamed("menu_ranking_2");
  auto* achieve = SpriteNamed("achieve_jp", false);  // hidden sprites change too
  auto* text = SpriteNamed("tx_shop_jp");
  auto* other = SpriteNamed("cat1_1");
  // The argument chooses the table: true changes the button sprites, false the text sprites. The
  // names follow no common ending, "_2" in one pair and "_jp" in another, so a sprite that is in
  // neither table keeps its name.
  m->AllSpriteTranslationEnglish(true);
  EXPECT_EQ(ranking->spriteName, "menu_ranking");
  EXPECT_EQ(achieve->spriteName, "achieve");
  EXPECT_EQ(text->spriteName, "tx_shop_jp");  // a text sprite: the other table
  EXPECT_EQ(other->spriteName, "cat1_1");
  m->AllSpriteTranslationEnglish(true);  // already English: nothing changes
  EXPECT_EQ(ranking->spriteName, "menu_ranking");
  m->AllSpriteTranslationJapanese(true);
  EXPECT_EQ(ranking->spriteName, "menu_ranking_2");
  m->AllSpriteTranslationEnglish(false);
  EXPECT_EQ(text->spriteName, "tx_shop");
}

TEST_F(LanguageSoundTest, TheToggleSwitchesTextsAndSprites) {
  AddMainManager();
  Global::country = "JP";
  auto* start = SpriteNamed("bt_t_start_jp");
  auto* label = engine().CreateObject("Caption")->AddComponent<engine::UILabel>();
  auto* lang = label->gameObject().AddComponent<shell::LanguageLabel>();
  lang->label = label;
  lang->jp = "スタート";
  lang->en = "Start";
  Frames(1);
  EXPECT_EQ(label->text(), "スタート");
  auto* toggle = engine().CreateObject("Toggle")->AddComponent<shell::LanguageToggle>();
  toggle->Toggle();
  Frames(1);
  EXPECT_EQ(label->text(), "Start");
  EXPECT_EQ(start->spriteName, "bt_t_start");
  EXPECT_FALSE(MainManager::GetLanguageIsJapanese(true));
  toggle->Toggle();
  Frames(1);
  EXPECT_EQ(label->text(), "スタート");
  EXPECT_EQ(start->spriteName, "bt_t_start_jp");
}

TEST_F(LanguageSoundTest, MusicFollowsItsMuteFlagAndIsNotRestartedWhenSelected) {
  MainManager* m = WithSounds();
  store.record.muteFlag = true;
  // Muted music is still selected, so bgm points to the track although it does not play.
  m->SetBGM(MainManager::BgmType::BgmMap);
  EXPECT_EQ(m->bgm.Get(), m->bgmList[0].Get());
  EXPECT_FALSE(m->bgm->isPlaying());
  store.record.muteFlag = false;
  m->SetBGM(MainManager::BgmType::BgmMap);  // selected but stopped: stays stopped
  EXPECT_FALSE(m->bgm->isPlaying());
  // A different track is a real change and starts, now that the mute flag is off.
  m->SetBGM(MainManager::BgmType::BgmGame);
  EXPECT_TRUE(m->bgmList[1]->isPlaying());
  // With three sources the valid indices are 0 to 2; the selection stays on track 1.
  m->SetBGM(static_cast<MainManager::BgmType>(7));  // out of range: ignored
  EXPECT_EQ(m->bgm.Get(), m->bgmList[1].Get());
}

TEST_F(LanguageSoundTest, EffectsFollowTheirMuteFlagAndStopAllReallyStops) {
  MainManager* m = WithSounds();
  using S = MainManager::SoundType;
  m->PlaySound(S::TouchSound);
  EXPECT_TRUE(m->soundList[14]->isPlaying());
  // Must return without touching the list, as no source belongs to this value.
  m->PlaySound(S::Max);  // no such effect
  EXPECT_FALSE(m->CheckSoundExist(19));
  store.record.muteSEFlag = true;
  m->PlaySound(S::Star);
  EXPECT_FALSE(m->soundList[13]->isPlaying());
  m->StopSoundAll();  // muted after the touch sound started: it still stops
  EXPECT_FALSE(m->soundList[14]->isPlaying());
}

}  // namespace
