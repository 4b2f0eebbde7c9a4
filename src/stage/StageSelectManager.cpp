/*
 * Runs the stage map screen, from the choice of page to the start of a play. Start picks the page,
 * loads its map scene on top of this one and settles the selected stage; a ready window asked for
 * then waits in Update until the stage's icon is known. Ticking an item only reserves its price in
 * diamondDummy. Play charges the ticked items and sets off the heart, and PlayStage takes the life
 * and loads the board. The world, page and stage chosen live in WorldManager and StageData, which
 * carry them from scene to scene.
 */
#include "stage/StageSelectManager.h"

#include "bubble/BubbleManager.h"
#include "data/DataNeeds.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/WindowStack.h"
#include "foundation/Debug.h"
#include "shell/MessageWindow.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/ShareButtons.h"
#include "shopcore/Spend.h"
#include "stage/MapNeeds.h"
#include "stage/MapRewards.h"
#include "stage/MapWindow.h"
#include "stage/StageIcon.h"
#include "stage/StageItem.h"
#include "stage/StageMapManager.h"
#include "stage/StageModeManager.h"
#include "stage/UnlockManager.h"

namespace {

using Item = StageSelectManager::Item;

// Ties an item to the text UseItem receives for it and to the Normal world stage from which it
// opens.
struct ItemRule {
  Item item;
  const char* name;
  int unlockStage;
};

constexpr ItemRule kItemRules[] = {
    {Item::Bomb, "Bomb", StageSelectManager::UNLOCK_BOMB_BUBBLE},
    {Item::AllColor, "AllColor", StageSelectManager::UNLOCK_ALL_COLOR_BUBBLE},
    {Item::SameColor, "SameColor", StageSelectManager::UNLOCK_SAME_COLOR_BUBBLE},
    {Item::Reflection, "Reflection", StageSelectManager::UNLOCK_REFLECTION},
};

// An item without a rule, such as Item::Max, gets the first entry, Bomb.
const ItemRule& RuleOf(Item item) {
  for (const auto& r : kItemRules) {
    if (r.item == item) return r;
  }
  return kItemRules[0];
}

// An empty handle is skipped, so a scene may leave out any object switched through here.
void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

// Asks for activity through the parents too: a window that is on under a hidden parent does not
// count.
bool ActiveInScene(const engine::Handle<engine::GameObject>& h) {
  engine::GameObject* o = h.Get();
  return o && o->activeInHierarchy();
}

void SetLabel(const engine::Handle<engine::UILabel>& l, const std::string& text) {
  mapwindow::SetLabel(l.Get(), text);
}

// Counts the entries of the list, not the stars in them.
int NormalStarEntries() {
  return SaveData::instance ? static_cast<int>(SaveData::instance->data.stageStars.size()) : 0;
}

}  // namespace

// Puts the shared state back as at first launch: the next Start in each of the three worlds with a
// first flag selects the stage after the last one with stars. Item::Max stands for no default item
// and 0 for no stage to open.
void StageSelectManager::ResetState() {
  ReadyWindowStartOpen = false;
  ReadyActive = false;
  firstFlag = true;
  eventFirstFlag = true;
  difficultFirstFlag = true;
  ItemDefaultUseNo = Item::Max;
  OpenReadyOnStart = 0;
}

bool StageSelectManager::IsJapanese() const {
  return MainManager::GetLanguageIsJapanese(false);
}

// Gathers the windows of the map managers found, then adds the shared popups. Empty handles are
// left out, but duplicates are not looked for, so a window known to both sources is listed twice.
std::vector<engine::Handle<engine::GameObject>> StageSelectManager::PopupObjects(
    engine::Engine& e) {
  std::vector<engine::Handle<engine::GameObject>> out;
  for (StageSelectManager* m : e.FindObjectsOfType<StageSelectManager>(true)) {
    for (auto* h : {&m->readyWindow, &m->diamondShopWindow, &m->playLockWindow,
                    &m->playLockTextWindow, &m->noLifeWindow, &m->diamondItemInfoWindow}) {
      if (h->Get()) out.push_back(*h);
    }
    if (UnlockManager* u = m->unlockManager.Get()) {
      if (u->unlockWindow.Get()) out.push_back(u->unlockWindow);
    }
  }
  for (engine::GameObject* w : mapwindow::AllPopups(e)) out.emplace_back(w);
  return out;
}

// ---------------------------------------------------------------- creation, start, frame

void StageSelectManager::Awake() {
  // The icon appears one entry early, when the display stage is the next to play: for a display
  // stage of 10, 9 entries are enough.
  if (static_cast<int>(NormalStarEntries()) >= DiamondShop::AdDispStage() - 1)
    SetActive(adIcon, true);
  MapNeeds::Get().mapMusic();
  ReadyActive = false;
  SetLabel(itemHelpLabel, IsJapanese() ? "アイテムを選択して下さい" : "Please select an item");
}

void StageSelectManager::Start() {
  // Scene references are filled after creation: the help text is set again here.
  SetLabel(itemHelpLabel, IsJapanese() ? "アイテムを選択して下さい" : "Please select an item");
  InitStageIcon();
  using M = WorldManager::Mode;
  // Only these three worlds have a first-visit flag; in the others the pointer stays null and the
  // selected stage is kept. With 12 stages counted, a first visit selects stage 13.
  bool* first = nullptr;
  if (WorldManager::worldMode == M::Normal) first = &firstFlag;
  if (WorldManager::worldMode == M::Event1) first = &eventFirstFlag;
  if (WorldManager::worldMode == M::Difficult) first = &difficultFirstFlag;
  if (first && *first) {
    WorldManager::SetStageNumber(WorldManager::GetStageStarsCount() + 1);
    *first = false;
  }
  // Comes after the first-visit choice because it must win over it. The request is reset to 0 so
  // that it works for one visit only.
  if (OpenReadyOnStart > 0) {
    WorldManager::SetStageNumber(OpenReadyOnStart);
    ReadyWindowStartOpen = true;
    OpenReadyOnStart = 0;
  }
  // The filter covers the map while the next stage is to open by itself; SetNextStageReadyWindow
  // takes it off again.
  if (StageMapManager::autoNextStageOpen && animeFilter && !animeFilter->activeSelf())
    SetActive(animeFilter, true);
  SetLabel(stageStarNum, std::to_string(WorldManager::getStageStarsNum()));
  // Coming back to the map ends the endless event's mode, except on the old event map;
  // PlayEndlessEvent sets it again for the next play.
  if (!StageData::OldMapEventFlag()) StageData::SetEndlessEventFlag(false);
  SetActive(
      tapJoyObject,
      DiamondShop::TapjoyAndCARewardList[static_cast<size_t>(DiamondShop::TapjoyPlace::StageSelect)]
          .show);
  if (engine::UISprite* s = rankingStarSprite.Get()) {
    if (WorldManager::worldMode == M::Event1) s->color = {0, 1, 0, 1};
    if (WorldManager::worldMode == M::Difficult) s->color = {1, 0, 1, 1};
  }
  InitPlayLock();
  ShowHeartShare();
}

void StageSelectManager::Update() {
  UpdatePlayLock();
  ShowHeartShare();
  // The icon may not be known for some frames, so the request waits for it.
  if (ReadyWindowStartOpen && targetStageIcon) {
    // Dropped even if the no-life window or another ready window is in the way: the request is not
    // tried again later.
    ReadyWindowStartOpen = false;
    bool noLifeShown = noLifeWindow && mapwindow::IsShown(noLifeWindow.Get());
    if (!noLifeShown && !ReadyActive) OpenReadyWindow(targetStageIcon.Get());
  }
  // Done before the list is scanned, so a window opened now is already counted in this frame.
  OpenDueReadyWindow();
  // The map's window lock holds while the next stage's ready window waits its turn.
  bool any = static_cast<bool>(nextStageReadyDue);
  for (auto& w : readyWindowList) {
    if (ActiveInScene(w)) any = true;
  }
  // Worked out anew in each frame, so a value set elsewhere lasts only until the next Update.
  ReadyActive = any;
}

// ---------------------------------------------------------------- page choice

void StageSelectManager::InitStageIcon() {
  using M = WorldManager::Mode;
  // Only the Normal and Difficult worlds choose the map mode; any other world keeps the one
  // already set.
  if (WorldManager::worldMode == M::Normal)
    StageMapManager::CurrentMode = StageMapManager::Mode::Normal;
  if (WorldManager::worldMode == M::Difficult)
    StageMapManager::CurrentMode = StageMapManager::Mode::Difficult;
  int stageMaxPerPage = StageMapManager::StagesPerPage(StageMapManager::CurrentMode);
  int stars = WorldManager::GetStageStarsCount();
  int total = WorldManager::GetStageTotal();
  int page = WorldManager::GetWorldNumber();
  // A negative page means none was chosen, so the page of the next stage is taken: with 20 stages
  // a page, 45 cleared gives page 2. If all 40 of 40 are cleared, 40 / 20 would point to an empty
  // page 2, so it steps back to page 1.
  if (page < 0) {
    page = stars / stageMaxPerPage;
    if (stars >= total && stars % stageMaxPerPage == 0) page -= 1;
  }
  if (page <= 0) {
    page = 0;
    SetActive(prevWorldButton, false);
  }
  WorldManager::SetWorldNumber(page);
  // The next page needs all stages up to the end of this one cleared, and has to exist. With 20 a
  // page and 40 in total, page 0 shows the button from 20 cleared stages on; page 1 never does,
  // since 39 / 20 is 1.
  if (stars < stageMaxPerPage * (page + 1) || (total - 1) / stageMaxPerPage < page + 1)
    SetActive(nextWorldButton, false);
  Debug::Log("map page " + std::to_string(page) + ", stars " + std::to_string(stars) + ", total " +
             std::to_string(total));
  InitStageMap();
}

void StageSelectManager::InitStageMap() {
  // Set before the map scene is loaded, so that its objects can find this manager.
  StageMapManager::stageSelectManager = this;
  const StageMapManager::StageMap* map = StageMapManager::CurrentStageMap();
  // At least 1, because the page is divided by it below. The map scenes repeat: with 4 of them,
  // page 5 gives 5 % 4 + 1 and loads StageMap2.
  int mapMax = map ? std::max(1, map->mapMax) : 1;
  std::string scene =
      (!stage::CatFeaturesOn() && StageData::OldMapFlag)
          ? std::string("StageMapOld")
          : "StageMap" + std::to_string(std::max(0, WorldManager::GetWorldNumber()) % mapMax + 1);
  engine().LoadScene(scene, engine::LoadMode::Additive);
}

// ---------------------------------------------------------------- ready window

void StageSelectManager::OpenReadyWindow(StageIcon* icon) {
  // Comes first because the number and the stars below are read from WorldManager, not from the
  // icon. A null icon is the endless event's case: no number, no stars, no treasure and no cat.
  if (icon) icon->SetStageData();
  mapwindow::Open(readyWindow.Get());
  int stars = 0;
  if (icon) {
    int n = WorldManager::GetStageNumber();
    const std::vector<int>* list = WorldManager::GetStageStars();
    // Stage n has its stars at index n - 1; a stage beyond the list has not been cleared and shows
    // none.
    if (list && n >= 1 && n - 1 < static_cast<int>(list->size())) stars = (*list)[n - 1];
    SetLabel(stageNumLabel, "STAGE:" + std::to_string(n));
  } else {
    SetLabel(stageNumLabel, "STAGE");
  }
  for (size_t k = 0; k < readyStars.size(); ++k) {
    engine::UISprite* s = readyStars[k].Get();
    if (!s) continue;
    bool won = static_cast<int>(k) < stars;
    s->spriteName = won ? "result_star_1" : "result_star_2";
    s->SetDimensions(won ? 110 : 100, won ? 110 : 100);
  }
  SetLabel(itemSelectLabel, IsJapanese() ? "アイテムを選ぶ" : "Choose items");
  const auto* d = SaveData::instance ? &SaveData::instance->data : nullptr;
  // These calls show each slot's stock or lock, and the one that matches ItemDefaultUseNo also
  // ticks its item.
  checkItemLock(allColorBubble.Get(), UNLOCK_ALL_COLOR_BUBBLE, d ? d->allColorBubblePoint : 0,
                Item::AllColor);
  checkItemLock(bombBubble.Get(), UNLOCK_BOMB_BUBBLE, d ? d->bombBubblePoint : 0, Item::Bomb);
  checkItemLock(sameColorBubble.Get(), UNLOCK_SAME_COLOR_BUBBLE, d ? d->sameColorBubblePoint : 0,
                Item::SameColor);
  checkItemLock(reflection.Get(), UNLOCK_REFLECTION, d ? d->reflectionPoint : 0, Item::Reflection);
  SetActive(playLock, false);
  if (SaveData::instance) SaveData::instance->playLockFlag = false;
  if (icon && icon->treasureFlag) {
    OpenTreasure(icon, stars);
  } else {
    // The treasure is static and outlives this scene, so one left from another stage has to be
    // cleared here.
    StageModeManager::stageTreasureItem.reset();
    SetActive(treasureWindow, false);
  }
  if (icon && icon->catFlag) OpenCatAward(icon);
  SetActive(descriptionWindow, icon && icon->catFlag);
}

// A stage with a cat shows the cat's window in place of the treasure's, but its treasure is still
// set for the play.
void StageSelectManager::OpenTreasure(StageIcon* icon, int stars) {
  if (icon->catFlag) {
    SetActive(treasureWindow, false);
  } else {
    SetActive(treasureWindow, true);
    if (engine::UISprite* s = treasureItem.Get())
      s->spriteName = stage::RewardSpriteName(icon->treasureCategory, 1);
    SetLabel(treasureNum, "x" + std::to_string(icon->treasureNum));
  }
  // The treasure can be won only while the stage has no stars; after that the check mark shows and
  // nothing is handed to the play.
  if (stars <= 0) {
    if (engine::UISprite* c = treasureCheck.Get()) c->gameObject().SetActive(false);
    StageModeManager::stageTreasureItem = StageModeManager::StageTreasureItem{
        icon->treasureCategory, icon->treasureId, icon->treasureNum};
  } else {
    if (engine::UISprite* c = treasureCheck.Get()) c->gameObject().SetActive(true);
    StageModeManager::stageTreasureItem.reset();
  }
}

void StageSelectManager::OpenCatAward(StageIcon* icon) {
  engine::UISprite* s = catSprite.Get();
  if (s) {
    // The position is put back after the sprite changes, so the picture stays where the scene
    // placed it.
    engine::Vector3 pos = s->transform().localPosition;
    s->spriteName = stage::RewardSpriteName(static_cast<int>(ShopCategory::Cat), icon->catNo);
    s->transform().localPosition = pos;
  }
  if (icon->openFlag) {
    SetLabel(descriptionLabel, IsJapanese() ? "クリアおめでとう！" : "Congratulations");
    if (s) s->color = {1, 1, 1, 1};
  } else {
    SetLabel(descriptionLabel, icon->descriptionText);
    // A cat not yet won is drawn in plain black as a silhouette, except on the icon with
    // stageIndex 1, which shows its colours.
    if (s) s->color = icon->stageIndex == 1 ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
  }
}

// Locks exist only in the Normal world. An item opens as soon as its stage is the next to play:
// one for stage 10 needs 9 entries.
bool StageSelectManager::ItemOpen(int unlockStageNum) {
  return WorldManager::worldMode != WorldManager::Mode::Normal ||
         NormalStarEntries() + 1 >= unlockStageNum;
}

int StageSelectManager::OwnedCount(Item item) {
  if (!SaveData::instance) return 0;
  const auto& d = SaveData::instance->data;
  switch (item) {
    case Item::Bomb:
      return d.bombBubblePoint;
    case Item::AllColor:
      return d.allColorBubblePoint;
    case Item::SameColor:
      return d.sameColorBubblePoint;
    case Item::Reflection:
      return d.reflectionPoint;
    default:
      return 0;
  }
}

StageItem* StageSelectManager::Slot(Item item) const {
  switch (item) {
    case Item::Bomb:
      return bombBubble.Get();
    case Item::AllColor:
      return allColorBubble.Get();
    case Item::SameColor:
      return sameColorBubble.Get();
    case Item::Reflection:
      return reflection.Get();
    default:
      return nullptr;
  }
}

// Shows a slot as open with its stock, or as locked. Locking also takes away the tick and the
// board's flag, so a choice made where the item was open does not reach this play.
void StageSelectManager::checkItemLock(StageItem* slot, int unlockStageNum, int itemNum,
                                       Item itemNo) {
  if (slot) {
    if (ItemOpen(unlockStageNum)) {
      if (engine::UILabel* n = slot->numLabel.Get()) n->setText("x" + std::to_string(itemNum));
      if (engine::UISprite* s = slot->itemSprite.Get()) s->setAlpha(1);
      if (engine::UISprite* l = slot->lockSprite.Get()) l->gameObject().SetActive(false);
    } else {
      if (engine::UILabel* n = slot->numLabel.Get()) n->setText(" ");
      if (engine::UISprite* s = slot->itemSprite.Get()) s->setAlpha(0.3f);
      if (engine::UISprite* l = slot->lockSprite.Get()) l->gameObject().SetActive(true);
      BubbleManager::SetItemUseFlag(static_cast<int>(itemNo), false);
      slot->SetChecked(false);
    }
  }
  // UseItem has to run while ItemDefaultUseNo is still set, since that is how it knows to tick and
  // not to toggle. Clearing it afterwards makes the default work once.
  if (itemNo == ItemDefaultUseNo) {
    UseItem(RuleOf(itemNo).name);
    ItemDefaultUseNo = Item::Max;
  }
}

int StageSelectManager::ReservedDiamonds() const {
  return mapheader::Reserved(engine(), diamondDummy);
}

// Changes the reserved sum and the header's display; the saved diamonds stay as they are until
// Play.
void StageSelectManager::SetReserved(int value) {
  diamondDummy = value;
  int diamonds = SaveData::instance ? SaveData::instance->data.diamondPoint : 0;
  mapheader::ShowReserved(engine(), value, diamonds);
}

// Handles a press on an item slot: a locked one explains itself, an open one toggles its tick and
// reserves or frees its price. A name not in the rules falls back to Bomb.
void StageSelectManager::UseItem(const std::string& itemName) {
  Item item = Item::Bomb;
  for (const auto& r : kItemRules) {
    if (itemName == r.name) item = r.item;
  }
  if (int from = RuleOf(item).unlockStage; !ItemOpen(from)) {
    // A locked slot says when it opens.
    std::string n = std::to_string(from);
    SetLabel(itemHelpLabel, IsJapanese() ? "このアイテムはステージ" + n + "から使えるよ！"
                                         : "This item opens at stage " + n + ".");
    return;
  }
  StageItem* slot = Slot(item);
  if (!slot) return;
  int price = BuyDiamondButton::GetPriceButton(slot->buyItemType);
  SetLabel(itemHelpLabel, BuyDiamondButton::GetDescriptionTextNonNewLine(slot->buyItemType));
  int owned = OwnedCount(item);
  int diamonds = SaveData::instance ? SaveData::instance->data.diamondPoint : 0;
  // Other ticks have already claimed part of the balance: with 50 diamonds, 30 reserved and a
  // price of 25, only 20 are free and the shop opens. A ticked slot passes, so it can always be
  // unticked.
  if (owned <= 0 && diamonds - ReservedDiamonds() < price && !slot->checked()) {
    mapwindow::Open(diamondShopWindow.Get());
    return;
  }
  // The board's flag follows the tick: a flag left over from an earlier visit must not flip it.
  bool wasChecked = slot->checked();
  // A press flips the tick, but a default item is ticked whatever its state was.
  bool shown = !(wasChecked && ItemDefaultUseNo == Item::Max);
  slot->SetChecked(shown);
  BubbleManager::SetItemUseFlag(static_cast<int>(item), shown);
  // An item in stock costs nothing, and a default on a slot already ticked changes nothing;
  // reserving again would count its price twice.
  if (owned > 0 || shown == wasChecked) return;
  SetReserved(ReservedDiamonds() + (shown ? price : -price));
}

// ---------------------------------------------------------------- play

bool StageSelectManager::ChargeReservedItems() {
  // Without a save there is nothing to charge, so the play is not held up.
  if (!SaveData::instance) return true;
  std::vector<ShopItemType> toBuy;
  for (Item item : {Item::Reflection, Item::AllColor, Item::SameColor, Item::Bomb}) {
    StageItem* slot = Slot(item);
    // Only ticked items with no stock are bought; one in stock is not lowered here.
    if (slot && slot->checked() && OwnedCount(item) <= 0) toBuy.push_back(slot->buyItemType);
  }
  // The diamonds may have changed since the ticks were made: the spend checks again, and the
  // ticked items are bought all together or not at all.
  if (!toBuy.empty() && shopcore::Spend(toBuy) != shopcore::SpendResult::Spent) return false;
  // The price has now left the saved diamonds, so a reservation kept would be taken off a second
  // time.
  SetReserved(0);
  return true;
}

// Starts a play if there is a life or the world is free. It takes no life itself: that is left to
// PlayStage, after the heart.
void StageSelectManager::Play() {
  if (WorldManager::worldMode == WorldManager::Mode::Difficult && DiamondShop::DifficultStageFree)
    heartFree = true;
  int lives = SaveData::instance ? SaveData::instance->data.chancePoint : 0;
  if (lives > 0 || heartFree) {
    // Paid before anything else starts. If the spend fails, the shop opens and the ticks and
    // reservations stay for another try.
    if (!ChargeReservedItems()) {
      mapwindow::Open(diamondShopWindow.Get());
      MapNeeds::Get().openDiamondShop();
      return;
    }
    // The board places exactly the ticked items, each paid for or in stock.
    for (Item item : {Item::Reflection, Item::AllColor, Item::SameColor, Item::Bomb}) {
      if (StageItem* slot = Slot(item))
        BubbleManager::SetItemUseFlag(static_cast<int>(item), slot->checked());
    }
    // The Play button's analytics event, with the label of the stage shown.
    MapNeeds::Get().sendEvent("StageSelect", "Click", playAnalyticsLabel);
    MapNeeds::Get().playHeart(&gameObject(), playButton.Get(), heartFree);
    // Both filters stay on from here, as the play is already paid for and the map is about to be
    // left.
    SetActive(readyEndFilter, true);
    SetActive(animeFilter, true);
    for (StageItem* slot :
         {reflection.Get(), allColorBubble.Get(), sameColorBubble.Get(), bombBubble.Get()})
      if (slot) slot->update = false;
    return;
  }
  // No life: the no-life window offers the refill; without one, the refill itself.
  if (noLifeWindow) {
    mapwindow::Open(noLifeWindow.Get());
  } else {
    OpenLifePointBuyWindow();
  }
}

// Takes the life without looking at the count, so it relies on Play having checked it. A free play
// keeps its life and saves only if the hearts share's mark has to be cleared.
void StageSelectManager::PlayStage() {
  SaveData* s = SaveData::instance;
  if (s && (!heartFree || s->data.mapHeartShared)) {
    // Kept at once: a play that is cut off must not give its life back. A new play may earn
    // the hearts share's life again.
    if (!heartFree) s->data.chancePoint -= 1;
    s->data.mapHeartShared = false;
    s->Save();
  }
  DataNeeds::Get().loadScene("Stage");
}

// A stage event has a map of its own and goes there. A score event has no icon, so it opens the
// ready window directly.
void StageSelectManager::PlayEndlessEvent() {
  if (StageEventFlag()) {
    playAnalyticsLabel = "StageSelect_EventMap";
    MapNeeds::Get().sendEvent("StageSelect", "Click", playAnalyticsLabel);
    SetEventMap();
    return;
  }
  playAnalyticsLabel = StageModeManager::AccumulationEventFlag() ? "StageSelect_TimeAttackEvent2"
                                                                 : "StageSelect_TimeAttackEvent";
  // Set before the ready window opens, so that whatever the window reads already belongs to the
  // endless event.
  StageData::SetEndlessEventFlag(true);
  OpenReadyWindow(nullptr);
}

// Leaves the ticks and the reserved diamonds alone; only the help text goes back to its first
// wording.
void StageSelectManager::CloseReadyWindow() {
  SetLabel(itemHelpLabel, IsJapanese() ? "アイテムを選択して下さい" : "Please select an item");
  mapwindow::Close(readyWindow.Get());
}

// The unlock check comes first because it may open a window of its own; the ready window is
// therefore only marked as due and opens when the screen is free. ReadyActive goes up at once to
// hold the map until the next Update.
void StageSelectManager::SetNextStageReadyWindow() {
  SetActive(animeFilter, false);
  if (UnlockManager* u = unlockManager.Get()) u->CheckUnlockItem();
  ReadyActive = true;
  nextStageReadyDue = stageIcon.Get();
  OpenDueReadyWindow();
}

// Only modal windows count; others on the stack do not delay the ready window.
bool StageSelectManager::OthersHoldTheScreen() {
  engine::WindowStack& windows = engine().Service<engine::WindowStack>();
  for (engine::GameObject* w : windows.Shown())
    if (windows.ModalShown(*w)) return true;
  return false;
}

// Tried once when the window becomes due and then in each Update until no modal window is shown.
// If the icon is gone by then, the handle is empty and nothing opens.
void StageSelectManager::OpenDueReadyWindow() {
  if (!nextStageReadyDue || OthersHoldTheScreen()) return;
  StageIcon* icon = nextStageReadyDue.Get();
  // Emptied before opening, so the window opens once.
  nextStageReadyDue = {};
  ReadyActive = true;
  OpenReadyWindow(icon);
}

void StageSelectManager::OpenLifePointBuyWindow() {
  MapNeeds::Get().openLifeShop();
}

// One life may be earned by sharing until the next play starts, and only below the maximum: 4 of 5
// lives gets the offer, 5 of 5 does not.
bool StageSelectManager::HeartShareOffered() {
  const SaveData* s = SaveData::instance;
  return s && !s->data.mapHeartShared && s->data.chancePoint < s->data.chanceMax;
}

void StageSelectManager::ShowHeartShare() {
  NormalTweetButton* b = tweetButtonOnHart.Get();
  if (!b) return;
  bool show = HeartShareOffered();
  // Runs every frame, so it leaves early when the button already has the right state.
  if (b->gameObject().activeSelf() == show) return;
  // A post under way keeps its sheet until it is closed.
  if (!show)
    for (MessageWindow* w : b->gameObject().GetComponentsInChildren<MessageWindow>(true))
      if (w->openFlag()) return;
  b->gameObject().SetActive(show);
}

// Checks the offer again, because lives may have been refilled while the post was being written.
// The button is hidden whether or not a life was given.
void StageSelectManager::HartPlus() {
  SaveData* s = SaveData::instance;
  if (!s) return;
  // As the stage's own share: one life per play, never past the maximum. The mark goes into the
  // same save as the life.
  if (HeartShareOffered()) {
    s->data.chancePoint += 1;
    s->data.mapHeartShared = true;
    s->Save();
  }
  if (NormalTweetButton* b = tweetButtonOnHart.Get()) b->gameObject().SetActive(false);
}

void StageSelectManager::SetScoreSuccess(bool result) {
  Debug::Log(std::string("score sent: ") + (result ? "true" : "false"));
}

// Text that is not a number gives stage 0.
void StageSelectManager::SetCameraTargetIcon(const std::string& index) {
  WorldManager::SetStageNumber(std::atoi(index.c_str()));
}

// ---------------------------------------------------------------- worlds

void StageSelectManager::RemoveWorldButtonColliders() {
  // With the colliders gone neither button can be pressed again, so one visit turns one page. They
  // are not put back.
  for (auto* h : {&nextWorldButton, &prevWorldButton}) {
    if (engine::GameObject* o = h->Get()) {
      if (auto* box = o->GetComponent<engine::UIBoxCollider>()) engine().Destroy(box);
    }
  }
}

// The new page is not checked against a range: InitStageIcon hides the buttons that would lead
// outside. It also reads the new page when the map is next set up.
void StageSelectManager::ChangePage(int delta) {
  SetActive(animeFilter, true);
  RemoveWorldButtonColliders();
  WorldManager::SetWorldNumber(WorldManager::GetWorldNumber() + delta);
  MapNeeds::Get().playSound(MainManager::SoundType::BookFlip);
}

void StageSelectManager::SetNextWorld() {
  ChangePage(1);
}

void StageSelectManager::SetPrevWorld() {
  ChangePage(-1);
}

// The number is cast to a world mode unchecked, so callers must pass a valid one. No scene is
// loaded here; firstFlag is raised so that the Normal world selects its next stage again.
void StageSelectManager::SwitchWorld(int mode) {
  SetActive(animeFilter, true);
  WorldManager::worldMode = static_cast<WorldManager::Mode>(mode);
  firstFlag = true;
}

void StageSelectManager::SetDifficultWorld() {
  SetActive(animeFilter, true);
  RemoveWorldButtonColliders();
  // Any world other than Normal leads back to Normal, so this button also leaves the event worlds.
  WorldManager::worldMode = WorldManager::worldMode == WorldManager::Mode::Normal
                                ? WorldManager::Mode::Difficult
                                : WorldManager::Mode::Normal;
  firstFlag = true;
}

// The numbers here and below are values of WorldManager::Mode, 3 to 8 for Sunday to Friday and 2
// for Event1; they must change together with that enum.
void StageSelectManager::SetSundayWorld() {
  SwitchWorld(3);
}
void StageSelectManager::SetMondayWorld() {
  SwitchWorld(4);
}
void StageSelectManager::SetTuesdayWorld() {
  SwitchWorld(5);
}
void StageSelectManager::SetWednesdayWorld() {
  SwitchWorld(6);
}
void StageSelectManager::SetThursdayWorld() {
  SwitchWorld(7);
}
void StageSelectManager::SetFridayWorld() {
  SwitchWorld(8);
}
void StageSelectManager::SetEvent1World() {
  SwitchWorld(2);
}

// The flag and the world are set before the scene loads, because its Start reads both.
// SetNormalMap undoes the two in the same way.
void StageSelectManager::SetEventMap() {
  StageData::SetOldMapEventFlag(true);
  WorldManager::worldMode = WorldManager::Mode::Event1;
  DataNeeds::Get().loadScene("StageSelect000");
}

void StageSelectManager::SetNormalMap() {
  StageData::SetOldMapEventFlag(false);
  WorldManager::worldMode = WorldManager::Mode::Normal;
  DataNeeds::Get().loadScene("StageSelect000");
}

// These methods are found by text, so a bound name must stay as it is even if the C++ method is
// renamed.
void StageSelectManager::BindMethods(engine::MethodTable& t) {
  t.Bind("UseItem", &StageSelectManager::UseItem);
  t.Bind("Play", &StageSelectManager::Play);
  t.Bind("PlayStage", &StageSelectManager::PlayStage);
  t.Bind("PlayEndlessEvent", &StageSelectManager::PlayEndlessEvent);
  t.Bind("CloseReadyWindow", &StageSelectManager::CloseReadyWindow);
  t.Bind("SetNextStageReadyWindow", &StageSelectManager::SetNextStageReadyWindow);
  t.Bind("SetNextWorld", &StageSelectManager::SetNextWorld);
  t.Bind("SetPrevWorld", &StageSelectManager::SetPrevWorld);
  t.Bind("SetDifficultWorld", &StageSelectManager::SetDifficultWorld);
  t.Bind("SetSundayWorld", &StageSelectManager::SetSundayWorld);
  t.Bind("SetMondayWorld", &StageSelectManager::SetMondayWorld);
  t.Bind("SetTuesdayWorld", &StageSelectManager::SetTuesdayWorld);
  t.Bind("SetWednesdayWorld", &StageSelectManager::SetWednesdayWorld);
  t.Bind("SetThursdayWorld", &StageSelectManager::SetThursdayWorld);
  t.Bind("SetFridayWorld", &StageSelectManager::SetFridayWorld);
  t.Bind("SetEvent1World", &StageSelectManager::SetEvent1World);
  t.Bind("SetEventMap", &StageSelectManager::SetEventMap);
  t.Bind("SetNormalMap", &StageSelectManager::SetNormalMap);
  t.Bind("SetCameraTargetIcon", &StageSelectManager::SetCameraTargetIcon);
  t.Bind("OpenLifePointBuyWindow", &StageSelectManager::OpenLifePointBuyWindow);
  t.Bind("HartPlus", &StageSelectManager::HartPlus);
  t.Bind("SetScoreSuccess", &StageSelectManager::SetScoreSuccess);
  t.Bind("InitLife", &StageSelectManager::InitLife);
  t.Bind("StageUnlockTimeButton", &StageSelectManager::StageUnlockTimeButton);
  t.Bind("StageUnlockDiamondButton", &StageSelectManager::StageUnlockDiamondButton);
  t.Bind("StageUnlockStarButton", &StageSelectManager::StageUnlockStarButton);
  t.Bind("StageUnlockStrokeButton", &StageSelectManager::StageUnlockStrokeButton);
}
