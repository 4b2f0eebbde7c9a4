/*
 * Fills the map's hook table with defaults that forward to the app manager, the shop and the
 * shell, and looks up item stock, reward pictures and owned cats. Current hands out a reference to
 * one shared table, so an owner replaces a hook by assigning to its field; Reset puts back the
 * default hooks and switches and clears the event rewards. The lookups treat a missing save model
 * as a normal case.
 */
#include "stage/MapNeighbours.h"

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "shell/MainManager.h"
#include "shell/ShellServices.h"
#include "shop/BuyDiamondButton.h"

namespace mapnb {
namespace {

// The cast goes by number, so both enums must keep the same values: Reflection passes over as 3.
BuyDiamondButton::ItemType ShopType(ItemType t) {
  return static_cast<BuyDiamondButton::ItemType>(static_cast<int>(t));
}

}  // namespace

// The pointer leads into the live save data, so a write through it changes the stock itself, and
// it must not outlive that SaveData. Two types share each counter: Reflection and ReflectionOne
// both lead to reflectionPoint.
int* ItemCounter(ItemType t) {
  if (!SaveData::instance) return nullptr;
  auto& d = SaveData::instance->data;
  switch (t) {
    case ItemType::Reflection:
    case ItemType::ReflectionOne:
      return &d.reflectionPoint;
    case ItemType::BombBubble:
    case ItemType::BombBubbleOne:
      return &d.bombBubblePoint;
    case ItemType::AllColorBubble:
    case ItemType::AllColorBubbleOne:
      return &d.allColorBubblePoint;
    case ItemType::SameColorBubble:
    case ItemType::SameColorBubbleOne:
      return &d.sameColorBubblePoint;
    default:
      return nullptr;
  }
}

namespace {

Hooks Defaults() {
  Hooks h;
  h.isJapanese = [](bool button) { return MainManager::GetLanguageIsJapanese(button); };
  h.playSound = [](Sound s) {
    if (MainManager* m = MainManager::instance())
      m->PlaySound(static_cast<MainManager::SoundType>(static_cast<int>(s)));
  };
  h.mapMusic = [] {
    if (MainManager* m = MainManager::instance()) m->SetBGM(MainManager::BgmType::BgmMap);
  };
  // The shop's catalogue prices, describes and grants the items.
  h.price = [](ItemType t) { return BuyDiamondButton::GetPriceButton(ShopType(t)); };
  h.description = [](ItemType t) {
    return BuyDiamondButton::GetDescriptionTextNonNewLine(ShopType(t));
  };
  h.grantItem = [](ItemType t) { BuyDiamondButton::BuySccessItem(ShopType(t)); };
  h.openLifeShop = [] { return false; };
  h.openDiamondShop = [] {};
  // Without the lives display a heart sprite flies over the map and the call comes back at its
  // end, so the road into the stage keeps its timing.
  h.playHeart = [](engine::GameObject* manager, engine::GameObject* to, bool) {
    if (!manager) return;
    // The tween ends 0.6 seconds later and the manager may be destroyed by then, so the handle is
    // resolved again at that point instead of a raw pointer being kept.
    engine::Handle<engine::GameObject> target(manager);
    engine::TweenParams p;
    p.kind = engine::TweenKind::Value;
    p.time = 0.6f;
    p.onCompleteCall = [target] {
      if (engine::GameObject* m = target.Get()) m->SendMessage("PlayStage");
    };
    engine::Tween::Start(to ? to : manager, p);
  };
  h.screenView = [](const std::string&) {};
  h.sendEvent = [](const std::string& c, const std::string& a, const std::string& l) {
    shell::ShellServices::Current().SendEvent(c, a, l);
  };
  h.catFeatures = [] {
    MainManager* m = MainManager::instance();
    // Without an app manager the cat features count as on.
    return !m || m->catFlag;
  };
  return h;
}

}  // namespace

Hooks& Current() {
  static Hooks hooks = Defaults();
  return hooks;
}

void Reset() {
  Current() = Defaults();
  ShopSwitches::AdDispStage = 99999;
  ShopSwitches::DifficultStageFree = false;
  ShopSwitches::StageSelectOfferShown = false;
  eventReward.reset();
}

// A stored preference wins over the field, which serves as the fallback value and as the answer
// when no engine is running.
int ShopSwitches::AdDispStageNow() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->preferences().GetInt("AdDispStageKey", AdDispStage) : AdDispStage;
}

bool ShopSwitches::DifficultStageFreeNow() {
  return DifficultStageFree || shell::ShellServices::Current().ShopSwitch("DifficultStageFree");
}

std::string RewardSpriteName(int category, int itemId) {
  switch (category) {
    case 3:
      return "continue";
    case 5:
      return "life";
    case 11:
      return "block_26_1";
    case 12:
      return "reflect";
    case 13:
      return "add_life";
    case 14:
      return "block_18_1";
    case 15:
      return "block_19_1";
    case 16:
      return "block_22_1";
    case 21:
      return "diamond";
    case 41:
      // Cat numbers start at 1: with 20 cats in mst_catList, 20 gives "cat20_1" while 0 and 21
      // give "". Without a save model the range is not checked and the name is built from any
      // number.
      if (SaveData::instance &&
          (itemId < 1 || itemId > static_cast<int>(SaveData::instance->mst_catList.size())))
        return "";
      return "cat" + std::to_string(itemId) + "_1";
    default:
      return "";
  }
}

bool OwnsCat(int catNo) {
  if (!SaveData::instance) return false;
  for (const auto& row : SaveData::instance->tbl_user_catList) {
    if (row.item_id == catNo) return true;
  }
  return false;
}

}  // namespace mapnb
