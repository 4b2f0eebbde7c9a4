// Reward icons, the tables of the house categories and the NEW marks of the furniture tabs.
#include <array>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/MainManager.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/RewardIconBase.h"
#include "shopcore/ShopNeeds.h"

namespace {

using Category = BuyDiamondWindow::Category;

struct HouseRow {
  int itemNum;
  ShopItemType firstItem;
  const char* post;
  const char* prefix;
  const char* tab;
  int newValue;
};

// Categories 41..52. A cat tab has no catalogue rows of its own, so it lists nothing.
constexpr std::array<HouseRow, 12> kHouseRows{{
    {BuyDiamondWindow::BuyCatMax, ShopItemType::Max, "c", "", "shop_tab_icon_1", 0},
    {BuyDiamondWindow::BedMax, ShopItemType::Bed1, "h", "bed_", "shop_tab_icon_4",
     BuyDiamondWindow::NewBed},
    {BuyDiamondWindow::BowlMax, ShopItemType::Bowl1, "b", "bowl_", "shop_tab_icon_5",
     BuyDiamondWindow::NewBowl},
    {BuyDiamondWindow::BoardMax, ShopItemType::Max, "t", "pool_", "shop_tab_icon_3",
     BuyDiamondWindow::NewBoard},
    {BuyDiamondWindow::FloorMax, ShopItemType::Floor1, "f", "floor_", "shop_tab_icon_7",
     BuyDiamondWindow::NewFloor},
    {BuyDiamondWindow::CurtainMax, ShopItemType::Max, "", "", "", -1},
    {BuyDiamondWindow::FoodMax, ShopItemType::Max, "fd", "food_", "shop_tab_icon_2",
     BuyDiamondWindow::NewFood},
    {BuyDiamondWindow::WallMax, ShopItemType::Wall1, "w", "wall_", "shop_tab_icon_9",
     BuyDiamondWindow::NewWall},
    {BuyDiamondWindow::WindowMax, ShopItemType::Max, "wd", "window_", "shop_tab_icon_8",
     BuyDiamondWindow::NewWindow},
    {BuyDiamondWindow::MatMax, ShopItemType::Max, "", "", "", -1},
    {BuyDiamondWindow::DangleMax, ShopItemType::Max, "d", "decoration_", "shop_tab_icon_6",
     BuyDiamondWindow::NewDangle},
    {BuyDiamondWindow::ToyMax, ShopItemType::Toy1, "to", "attraction_", "shop_tab_icon_10",
     BuyDiamondWindow::NewToy},
}};

constexpr HouseRow kOutside{0, ShopItemType::Max, "", "", "", -1};

const HouseRow& Row(Category category) {
  int v = static_cast<int>(category);
  return v >= 41 && v <= 52 ? kHouseRows[static_cast<size_t>(v - 41)] : kOutside;
}

// The icons of the counter, diamond and unlock categories.
const char* PlainIcon(Category category) {
  switch (category) {
    case Category::ContinueTicket:
      return "continue";
    case Category::LifeUp:
      return "life";
    case Category::StarBubble:
      return "block_26_1";
    case Category::Reflection:
      return "reflect";
    case Category::LifeLimitPlus:
      return "add_life";
    case Category::BombBubble:
      return "block_18_1";
    case Category::AllColorBubble:
      return "block_19_1";
    case Category::SameColorBubble:
      return "block_22_1";
    case Category::Diamond:
      return "diamond";
    case Category::StageUnlock:
      return "frame_6_1";
    case Category::DifficultStageUnlock:
      return "frame_6_6";
    default:
      return nullptr;
  }
}

// Cat and furniture icons sit 10 units in front of where the icon was laid out.
void PlaceHouseIcon(engine::UISprite& sprite) {
  auto& object = sprite.gameObject();
  object.transform().localPosition =
      RewardIconBase::BaseOf(object) + engine::Vector3(0, 0, -1) * 10.0f;
}

engine::Preferences* Prefs() {
  auto* engine = engine::Engine::CurrentOrNull();
  return engine ? &engine->preferences() : nullptr;
}

std::string TabKey(Category category) {
  return BuyDiamondWindow::FurnitureShopTabKey + std::to_string(static_cast<int>(category));
}

}  // namespace

int BuyDiamondWindow::GetItemNum(Category category) {
  return Row(category).itemNum;
}
ShopItemType BuyDiamondWindow::GetItemType(Category category) {
  return Row(category).firstItem;
}
std::string BuyDiamondWindow::GetItemPost(Category category) {
  return Row(category).post;
}
int BuyDiamondWindow::GetTabNewValue(Category category) {
  return Row(category).newValue;
}

std::string BuyDiamondWindow::GetItemSpriteName(Category category, int itemId) {
  std::string prefix = Row(category).prefix;
  return prefix.empty() ? std::string() : prefix + std::to_string(itemId);
}

std::string BuyDiamondWindow::GetShopItemSpriteName(Category category, int itemId) {
  return "shop_icon_" + GetItemSpriteName(category, itemId);
}

std::string BuyDiamondWindow::GetItemSpriteName(engine::UISprite* sprite, int itemId,
                                                Category category) {
  if (!sprite) return {};
  if (itemId <= 0 || itemId > GetItemNum(category)) {
    sprite->spriteName.clear();
    return {};
  }
  sprite->atlas = ShopAtlases::kShopAtlas;
  PlaceHouseIcon(*sprite);
  sprite->spriteName = GetShopItemSpriteName(category, itemId);
  auto& scale = sprite->gameObject().transform().localScale;
  scale.y = scale.x * 0.761f;
  return sprite->spriteName;
}

std::string BuyDiamondWindow::SetSpriteName(engine::UISprite* sprite, Category category,
                                            int itemId) {
  if (!sprite) return {};
  if (const char* name = PlainIcon(category)) {
    sprite->spriteName = name;
    return sprite->spriteName;
  }
  if (category == Category::Cat) {
    auto* save = SaveData::instance;
    int kinds = save ? static_cast<int>(save->mst_catList.size()) : 0;
    if (itemId <= 0 || itemId > kinds) {
      sprite->spriteName.clear();
      return {};
    }
    sprite->atlas = ShopAtlases::CatAtlas(itemId);
    PlaceHouseIcon(*sprite);
    sprite->spriteName = "cat" + std::to_string(itemId) + "_1";
    return sprite->spriteName;
  }
  if (IsHouseCategory(category)) return GetItemSpriteName(sprite, itemId, category);
  sprite->spriteName.clear();
  return {};
}

void BuyDiamondWindow::NotSupport(engine::UISprite* icon, engine::UILabel* itemName) {
  if (itemName)
    itemName->setText(MainManager::GetLanguageIsJapanese(false) ? "バージョン未対応"
                                                                : "Version not supported");
  if (icon) icon->spriteName = "block_24_1";
}

void BuyDiamondWindow::SetTabSprite(engine::UISprite* sprite, Category category, bool onFlag) {
  if (!sprite) return;
  std::string name = Row(category).tab;
  sprite->spriteName = onFlag ? name + "_on" : name;
}

int BuyDiamondWindow::GetTabKeyValue(Category category) {
  auto* prefs = Prefs();
  return prefs ? prefs->GetInt(TabKey(category), 0) : 0;
}

void BuyDiamondWindow::UpdateTabKeyValue(Category category) {
  if (auto* prefs = Prefs()) prefs->SetInt(TabKey(category), GetTabNewValue(category));
}

bool BuyDiamondWindow::GetTabIsNew(Category category) {
  return GetTabKeyValue(category) < GetTabNewValue(category);
}
