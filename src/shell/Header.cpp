/*
 * Keeps the top bar in step with the player record, the current world and the switches of the shop
 * configuration. Start decides which buttons are visible, and Update repeats that when the
 * configuration version has changed; the labels are compared with the current values on each
 * Update. The player record is fetched anew by each method that needs it and may be null. Event
 * windows open either from a start-open flag seen in Update or from a button, and both ways set
 * the same map window lock.
 */
#include "shell/Header.h"

#include <charconv>
#include <cstdio>

#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "shell/MainManager.h"
#include "shell/PlayerStore.h"
#include "shell/SceneFlow.h"
#include "shell/ShellNeeds.h"
#include "shell/WorldSeam.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

// Accepts the text only if all of it is one number that fits an int: "15" passes, while "", "15a"
// and " 15" fail. On failure out may already have been written, as "15a" stores 15 before it is
// refused, so callers must not use it then.
bool ParseDecimal(const std::string& text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// Null while no engine exists; the hide flag then reads as off and writes to it are dropped.
engine::Preferences* Prefs() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? &e->preferences() : nullptr;
}

}  // namespace

void Header::BindMethods(engine::MethodTable& t) {
  t.Bind("OpenLifePointBuyWindow", &Header::OpenLifePointBuyWindow);
  t.Bind("OpenShopWindow", &Header::OpenShopWindow);
  t.Bind("OpenFurnitureShopWindow", &Header::OpenFurnitureShopWindow);
  t.Bind("SetHideHeaderObject", &Header::SetHideHeaderObject);
  t.Bind("SetRankingToStage", &Header::SetRankingToStage);
  t.Bind("OpenEventWindow", &Header::OpenEventWindow);
  t.Bind("OpenWeeklyEventWindow", &Header::OpenWeeklyEventWindow);
  // The bound name CheckLevel leads to the text variant, which parses its argument and then calls
  // the int version.
  t.Bind("CheckLevel", &Header::CheckLevelText);
  t.Bind("PlaySpecialAd", &Header::PlaySpecialAd);
  t.Bind("SetDifficultWorld", &Header::SetDifficultWorld);
  t.Bind("InitLife", &Header::InitLife);
  t.Bind("UpdateShop", &Header::UpdateShop);
}

void Header::Start() {
  // Noted before the buttons are built, so a reply that lands during the rest of Start still
  // counts as new on the next Update.
  shopConfigSeen_ = shell::ShellNeeds::Get().shopConfigVersion();
  InitSceneObject();
  shell::ShellNeeds::Get().loadProductInfo();
  InitSaleObject();
}

// The header is often built before the configuration reply of the run lands (and every reply
// sets the switches afresh), so the buttons it gates follow each reply.
void Header::FollowShopConfig() {
  int version = shell::ShellNeeds::Get().shopConfigVersion();
  if (version == shopConfigSeen_) return;
  shopConfigSeen_ = version;
  InitSceneObject();
  InitSaleObject();
}

void Header::InitSaleObject() {
  Show(saleSprite, shell::ShellNeeds::Get().shopSwitch("SaleFlag"));
}

void Header::InitSceneObject() {
  auto& needs = shell::ShellNeeds::Get();
  // c tells the house from the map for the whole method; most buttons belong to just one of the
  // two.
  bool c = engine().activeSceneName() == "Cage";
  bool b = MainManager::GetLanguageIsJapanese(true);
  shell::World world = shell::CurrentWorld();
  Show(catHousePanel, c);
  Show(achiveButton, c);
  Show(eventButton, !c && world != shell::World::Event1 && needs.shopSwitch("EventButtonActive"));
  Show(weeklyEventButton, !c && world != shell::World::Event1);
  Show(eventMapBackButton, !c && world == shell::World::Event1);
  Show(catHelpButton, false);
  Show(achieveButton, c && needs.houseTutorialFinished());
  Show(helpButton, false);
  InitDifficultButton(c);
  Show(shopButton, false);
  Show(furnitureShopButton, c);
  Show(furnitureShopTapJoyObject, needs.shopSwitch("TapjoyFurnitureShop"));
  Show(normalShopTapJoyObject, needs.shopSwitch("TapjoyNormalShop"));
  // Comes after the calls above, so for an object that is also in hideHeaderObjectList the
  // player's hide choice overrides what they set, whether that shows or hides it.
  if (c) ApplyHideHeader();

  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  // Without a record, or before it holds any stage stars, the player has nowhere to go yet, so
  // these buttons are hidden again whatever was decided above. The early return also leaves the
  // move button's sprite, target and label untouched.
  if (!data || data->stageStars.empty()) {
    for (auto* h : {&sceneMoveButton, &shopButton, &furnitureShopButton, &eventButton,
                    &weeklyEventButton, &achieveButton})
      Show(*h, false);
    return;
  }
  // The sprite names the destination, not the place: the house with Japanese text gives
  // "go_out_jp", the map with English text "go_home".
  if (engine::UISprite* s = sceneMoveButtonSprite.Get())
    s->spriteName = std::string(c ? "go_out" : "go_home") + (b ? "_jp" : "");
  if (TouchMessage* m = SceneMoveButtonMessage.Get())
    m->nextSceneName = c ? "StageSelect000" : "Cage";
  if (auto* analytics = sceneMoveAnalyticsButton.Get())
    analytics->label = c ? "Cage_StageSelect" : "StageSelect_Cage";
  Show(sceneMoveButton, true);
  // The finger points to the house from the map until the house has been given its name.
  if (engine::UISprite* finger = fingerSprite.Get())
    finger->gameObject().SetActive(!c && !needs.houseNameSaved());
}

void Header::InitDifficultButton(bool cage) {
  auto& needs = shell::ShellNeeds::Get();
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  shell::World world = shell::CurrentWorld();
  bool mapWorld = world == shell::World::Normal || world == shell::World::Difficult;
  // In the Difficult world the button stays even with its switch off, because it is the way back
  // to the Normal world.
  Show(difficultButton,
       !cage && mapWorld &&
           (needs.shopSwitch("DifficultStageButtonActive") || world == shell::World::Difficult));
  // Only new players are held back: with newUser 1, level 14 is locked and level 15 is not. A
  // missing record shows no lock.
  bool locked = data && data->newUser == 1 && data->level < kDifficultLevel;
  Show(difficultButtonLevelLockSprite, locked);
  bool jp = MainManager::GetLanguageIsJapanese(false);
  // Outside the Normal world the button offers the return trip, so it wears the "normal" sprite
  // and the balloon and free mark make no sense.
  if (world != shell::World::Normal) {
    if (engine::UISprite* s = difficultButtonSprite.Get())
      s->spriteName = jp ? "normal_jp" : "normal";
    Show(difficultBaloon, false);
    Show(difficultFree, false);
    return;
  }
  if (engine::UISprite* s = difficultButtonSprite.Get())
    s->spriteName = jp ? "difficult_jp" : "difficult";
  // A locked player is not shown the free offer, since the button would refuse them.
  bool free = needs.shopSwitch("DifficultStageFree") && !locked;
  Show(difficultBaloon, free);
  Show(difficultFree, free);
}

void Header::Update() {
  FollowShopConfig();
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  engine::UILabel* dummy = diamondNumDummy.Get();
  if (engine::UILabel* d = diamondNum.Get()) {
    // While the dummy label is active it stands in for the real count, which is hidden and not
    // refreshed until the dummy goes.
    if (dummy && dummy->gameObject().activeSelf()) {
      d->gameObject().SetActive(false);
    } else {
      d->gameObject().SetActive(true);
      std::string text = std::to_string(data ? data->diamondPoint : 0);
      if (d->text() != text) d->setText(text);
    }
  }
  if (engine::UILabel* cats = catNum.Get()) {
    std::string text = std::to_string(shell::ShellNeeds::Get().houseCatNum()) + "/" +
                       std::to_string(data ? data->catCapacityCurrent : 0);
    if (cats->text() != text) cats->setText(text);
  }
  UpdateEventWindow(false);
  UpdateEventWindow(true);
  if (engine::UILabel* balloon = difficultBaloonLabel.Get()) {
    std::string text = MainManager::GetLanguageIsJapanese(false) ? "期間限定" : "Limited time";
    if (balloon->text() != text) balloon->setText(text);
  }
  UpdateLives();
}

void Header::UpdateLives() {
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  if (!data) return;
  auto set = [](const engine::Handle<engine::UILabel>& h, const std::string& text) {
    if (engine::UILabel* l = h.Get(); l && l->text() != text) l->setText(text);
  };
  // Gifts can lift the lives above the limit that regeneration fills up to; then the count
  // stands alone, as "7/5" would read like a fault.
  std::string lives = std::to_string(data->chancePoint);
  if (data->chancePoint <= data->chanceMax) lives += "/" + std::to_string(data->chanceMax);
  set(lifeNum, lives);
  set(lifeTimer, FormatLifeTimer(data->chancePoint, data->chanceMax, data->addChanceTimer));
  set(levelNum, "Lv." + std::to_string(data->level));
}

std::string Header::FormatLifeTimer(int lives, int maxLives, float seconds) {
  // At or above the limit no life is being regenerated, so there is no countdown to show; lives
  // lifted past the limit by gifts land here too.
  if (lives >= maxLives) return MainManager::GetLanguageIsJapanese(false) ? "満タン" : "MAX";
  // Rounds up, so the timer does not read 0:00 while part of a second is left: 0.2 becomes "0:01"
  // and 724.5 becomes "12:05". Zero or negative time gives "0:00". Minutes do not roll over into
  // hours, so 3661 seconds read "61:01".
  int whole = seconds <= 0 ? 0 : static_cast<int>(seconds + 0.999f);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

void Header::UpdateEventWindow(bool weekly) {
  auto& needs = shell::ShellNeeds::Get();
  // Copied into the back-button flags on each Update, so they follow the ranking window however it
  // was opened or closed.
  bool shown = needs.eventRankingShown(weekly);
  (weekly ? AndroidBackButtonCustom::WeeklyEventRankingFlag
          : AndroidBackButtonCustom::EventRankingFlag) = shown;
  bool& startOpen = weekly ? WeeklyEventWindowStartOpen : EventWindowStartOpen;
  // A request made before the event is running stays set and is tried again on later Updates.
  if (startOpen && needs.eventRunning(weekly)) {
    // Cleared before the no-life check, so a request that meets the no-life window is dropped
    // rather than postponed.
    startOpen = false;
    if (!needs.noLifeWindowShown()) {
      // Set before the window opens, so that the event buttons refuse to open a second one over
      // it.
      needs.mapWindowLock() = true;
      needs.openEventWindow(weekly);
    }
  }
}

void Header::OpenLifePointBuyWindow() {
  shell::ShellNeeds::Get().openLifePointBuyWindow();
}

void Header::OpenShopWindow() {
  if (MessageWindow* w = shopWindow.Get()) w->Open();
}

void Header::OpenFurnitureShopWindow() {
  // The switch is read again at each opening, so the object matches the latest configuration.
  Show(furnitureShopTapJoyObject, shell::ShellNeeds::Get().shopSwitch("TapjoyFurnitureShop"));
  if (MessageWindow* w = furnitureShopWindow.Get()) w->Open();
}

bool Header::HideHeaderFlag() {
  engine::Preferences* p = Prefs();
  return p && p->GetInt(HideHeaderFlagKey, 0) == 1;
}

void Header::SetHideHeaderFlag(bool on) {
  if (engine::Preferences* p = Prefs()) p->SetInt(HideHeaderFlagKey, on ? 1 : 0);
}

void Header::SetHideHeaderObject() {
  // The choice is stored in the preferences first, because ApplyHideHeader reads it back from
  // there; it therefore also holds for later headers.
  SetHideHeaderFlag(!HideHeaderFlag());
  ApplyHideHeader();
}

void Header::ApplyHideHeader() {
  bool hidden = HideHeaderFlag();
  for (auto& h : hideHeaderObjectList) Show(h, !hidden);
}

void Header::SetRankingToStage() {
  shell::ShellNeeds::Get().setRankingFromStage(true);
}

void Header::OpenEventWindow() {
  OpenEventWindowUnderLock(false);
}

void Header::OpenWeeklyEventWindow() {
  OpenEventWindowUnderLock(true);
}

// A map window that blocks the stage icons is up (the ready window, another event window): the
// event button waits for it, so two windows never open over each other.
void Header::OpenEventWindowUnderLock(bool weekly) {
  auto& needs = shell::ShellNeeds::Get();
  // A reference to the shared lock, so the assignment below is seen by everyone who asks
  // ShellNeeds for it. This class sets the lock but does not release it.
  bool& lock = needs.mapWindowLock();
  if (lock) return;
  lock = true;
  needs.openEventWindow(weekly);
}

void Header::CheckLevelText(const std::string& level) {
  int value = 0;
  if (!ParseDecimal(level, value)) {
    Debug::LogWarning("Header.CheckLevel: '" + level + "' is not a number");
    return;
  }
  CheckLevel(value, true);
}

// Returns whether the player may pass and, if window is true, explains a refusal. Players whose
// newUser is not 1 pass at any level; a new player at level 14 asked for 15 gets false and the
// text "Please level 15 to unlock." A missing record is refused, unlike in InitDifficultButton,
// where it shows no lock.
bool Header::CheckLevel(int level, bool window) {
  shell::PlayerRecord* data = shell::PlayerStore::Current().Data();
  if (data && (data->newUser != 1 || data->level >= level)) return true;
  MessageWindow* w = levelShortageWindow.Get();
  if (window && w) {
    w->Open();
    std::string n = std::to_string(level);
    w->setText(MainManager::GetLanguageIsJapanese(false) ? "レベル" + n + "で開放されるよ！"
                                                         : "Please level " + n + " to unlock.");
  }
  return false;
}

void Header::PlaySpecialAd(const std::string& indexString) {
  int index = 0;
  if (!ParseDecimal(indexString, index)) {
    Debug::LogWarning("Header.PlaySpecialAd: '" + indexString + "' is not a number");
    return;
  }
  // The button's index is moved up by 15 before it is handed on, so "2" arrives as 17.
  if (MainManager* m = MainManager::instance()) m->PlaySpecialAdSetting(index + 15);
}

void Header::SetDifficultWorld() {
  // The lock on the button holds a new player in the Normal world until the level opens it;
  // the way back to the Normal world is always open.
  if (shell::CurrentWorld() == shell::World::Normal && !CheckLevel(kDifficultLevel, true)) return;
  // Reached from the Normal world only once CheckLevel has passed. From other worlds that check is
  // skipped altogether, so no level window can pop up on the way back.
  shell::ToggleDifficultWorld();
}
