/*
 * Fills one shared popup with a picture, a name and a text, then opens it for a pre-stage item,
 * the house, a new cat or an achievement reward. The callers choose the contents in the current
 * language and hand them to OpenUnlockWindow, which writes the widgets before it shows the window.
 * CheckUnlockItem starts from the current stage number and also grants the item and saves.
 * UnlockCat sets its picture beforehand and passes an empty sprite name, so the shared step leaves
 * that picture in place.
 */
#include "stage/UnlockManager.h"

#include "data/DataNeeds.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/GameObject.h"
#include "shopcore/ShareButtons.h"
#include "stage/MapNeeds.h"
#include "stage/MapRewards.h"
#include "stage/MapWindow.h"
#include "stage/StageModeManager.h"
#include "stage/StageNeeds.h"
#include "stage/StageSelectManager.h"

namespace {

// One row ties a stage to the item it gives. The stock is a pointer to member, so CheckUnlockItem
// can raise the right counter without a switch over the items.
struct ItemUnlock {
  int stage;
  int SaveDataRecord::*stock;
  StageSelectManager::Item item;
  const char* picture;
  const char* nameJp;
  const char* nameEn;
  const char* textJp;
  const char* textEn;
};

// The stage numbers must stay distinct, because the search stops at the first match. Stage 10, for
// example, adds 1 to bombBubblePoint and shows block_18_1.
const ItemUnlock kItemUnlocks[] = {
    {5, &SaveDataRecord::allColorBubblePoint, StageSelectManager::Item::AllColor, "block_19_1",
     "虹バブル", "AllColorBubble", "全ての色のバブルと同じとして扱います。",
     "The same as the bubble of all colors."},
    {10, &SaveDataRecord::bombBubblePoint, StageSelectManager::Item::Bomb, "block_18_1",
     "ボムバブル", "BombBubble", "周りのバブルを破壊します。", "Destroy the bubble around."},
    {20, &SaveDataRecord::sameColorBubblePoint, StageSelectManager::Item::SameColor, "block_22_1",
     "同色破壊バブル", "SameColorBreakBubble", "同じ色のバブルを全て破壊します。",
     "Destroy all bubbles of the same color."},
    {30, &SaveDataRecord::reflectionPoint, StageSelectManager::Item::Reflection, "reflect", "反射",
     "Reflection", "ターゲットが壁に反射するようになります",
     "Target will be to reflect on the wall."},
};

bool Jp() {
  return MainManager::GetLanguageIsJapanese(false);
}

}  // namespace

void UnlockManager::Start() {
  // The text takes the language in force when Start runs; nothing else here rebuilds it.
  tweetText = std::string(Jp() ? "あたらしいどうぶつが開放されたよ!!\nとってもかわいい!!"
                               : " new animal has been released \n very cute ") +
              "\n\nAndroid\n" + shareLink + "\n\n#drimmoss_game";
  if (NormalTweetButton* b = tweetButton.Get()) b->text = tweetText;
}

void UnlockManager::OpenUnlockWindow(const std::string& spriteName, const std::string& itemName,
                                     const std::string& powerText, int maxLine) {
  // An empty name means the sprite set by the caller stays.
  if (!spriteName.empty()) {
    if (engine::UISprite* s = unlockItemSprite.Get()) s->spriteName = spriteName;
  }
  if (engine::UILabel* l = unlockItemName.Get()) l->setText(itemName);
  if (engine::UILabel* l = unlockPowerText.Get()) {
    l->setText(powerText);
    l->maxLineCount = maxLine;
    l->width = 395;
  }
  engine::GameObject* w = unlockWindow.Get();
  // A popup that is still up is switched off first, so the new contents get an opening of their
  // own.
  if (w && mapwindow::IsOpen(w)) w->SetActive(false);
  mapwindow::Open(w);
}

void UnlockManager::ChangeUnlockItemSpriteAtlas(int catNo) {
  engine::UISprite* s = unlockItemSprite.Get();
  if (!s) return;
  s->spriteName = stage::RewardSpriteName(static_cast<int>(ShopCategory::Cat), catNo);
  s->transform().localPosition.z = -500;
}

void UnlockManager::CheckUnlockItem() {
  if (WorldManager::worldMode != WorldManager::Mode::Normal) return;
  int stage = WorldManager::GetStageNumber();
  SaveData* save = SaveData::instance;
  // The house stage returns before the item table is searched. With the cat features off it
  // neither opens the popup nor saves.
  if (stage == StageSelectManager::UNLOCK_CAGE) {
    if (!stage::CatFeaturesOn()) return;
    OpenUnlockWindow("cat_face", Jp() ? "広場が開放されました！" : "House Open!",
                     Jp() ? "どうぶつを育てよう！" : "Let's grow the Animal!", 2);
    if (save) save->Save();
    return;
  }
  for (const auto& u : kItemUnlocks) {
    if (u.stage != stage) continue;
    // No earlier grant is checked here: a second call for stage 5 would add a second bubble, so
    // the caller must call once per unlock.
    if (save) save->data.*u.stock += 1;
    StageSelectManager::ItemDefaultUseNo = u.item;
    OpenUnlockWindow(u.picture, Jp() ? u.nameJp : u.nameEn, Jp() ? u.textJp : u.textEn, 2);
    if (save) save->Save();
    return;
  }
}

void UnlockManager::UnlockCat(int catNo) {
  if (engine::GameObject* o = animalOpenobj.Get()) o->SetActive(true);
  if (engine::GameObject* o = okButton.Get()) o->SetActive(false);
  ChangeUnlockItemSpriteAtlas(catNo);
  OpenUnlockWindow("", Jp() ? "新種類開放！" : "Get new Animal!",
                   Jp() ? "新しいどうぶつを\nなでなでしよう！" : "Let's pat a new Animal!", 2);
}

void UnlockManager::CheckUnlockCat() {
  if (WorldManager::worldMode != WorldManager::Mode::Normal) return;
  std::optional<Mst_Cat> cat;
  StageModeManager::InitMstCat(cat, WorldManager::GetStageNumber());
  SaveData* s = SaveData::instance;
  // The optional stays empty for a stage without a cat, and then there is nothing to announce.
  if (!cat || !s || !s->oRMAccess) return;
  if (s->oRMAccess->GetDataItemOne(ORMAccess::Cat, cat->image_id, 0)) UnlockCat(cat->image_id);
}

void UnlockManager::UnlockAchieve(int category, int itemId, int) {
  std::string name = stage::RewardSpriteName(category, itemId);
  if (engine::UISprite* s = unlockItemSprite.Get()) s->spriteName = name;
  if (engine::UISprite* t = unlockTitleSprite.Get())
    t->spriteName = Jp() ? "tx_achieve_jp" : "tx_achieve";
  OpenUnlockWindow(name, Jp() ? "達成！" : "Clear!", Jp() ? "報酬を受け取ろう！" : "Get the item!",
                   1);
}

void UnlockManager::GoCage() {
  // The request goes in before the scene load, so it is already waiting when the house scene
  // arrives.
  StageNeeds::Get().openCatSelectOnArrival();
  DataNeeds::Get().loadScene("Cage");
}

void UnlockManager::BindMethods(engine::MethodTable& t) {
  t.Bind("CheckUnlockItem", &UnlockManager::CheckUnlockItem);
  t.Bind("UnlockCat", &UnlockManager::UnlockCat);
  t.Bind("GoCage", &UnlockManager::GoCage);
}
