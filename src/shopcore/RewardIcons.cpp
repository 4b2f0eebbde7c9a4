// Reward icons, the tables of the house categories and the NEW marks of the furniture tabs.
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/HouseFurniture.h"
#include "shell/MainManager.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/RewardIconBase.h"
#include "shopcore/ShopNeeds.h"

namespace {

using Category = BuyDiamondWindow::Category;

// A cat is no furniture: its reward post and shop tab stand here; every furniture category is
// a row of the one furniture table.
constexpr const char* kCatPost = "c";
constexpr const char* kCatTab = "shop_tab_icon_1";

// Null means the category has no row in the furniture table; the callers below test for it before
// reading a field.
const shell::HouseFurniture* Furniture(Category category) {
  return shell::HouseFurniture::FindShop(static_cast<int>(category));
}

// The icons of the counter, diamond and unlock categories.
const char* PlainIcon(Category category) {
  // A null result is how SetSpriteName learns that it must go on to the cat and house categories.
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
  // The offset is added to the stored base and not to the current position: with a base z of 5 the
  // icon lands on -5 at the first call and at every later one.
  auto& object = sprite.gameObject();
  object.transform().localPosition =
      RewardIconBase::BaseOf(object) + engine::Vector3(0, 0, -1) * 10.0f;
}

// Null while no engine is current; tab marks then read as 0 and updates to them are skipped.
engine::Preferences* Prefs() {
  auto* engine = engine::Engine::CurrentOrNull();
  return engine ? &engine->preferences() : nullptr;
}

// The category's number is part of the saved key, so renumbering a category would cut it off from
// the mark already stored for it.
std::string TabKey(Category category) {
  return BuyDiamondWindow::FurnitureShopTabKey + std::to_string(static_cast<int>(category));
}

}  // namespace

namespace {

// The class's counts and NEW marks by category (the furniture table holds the same counts).
struct HouseCounts {
  Category category;
  int itemCount;
  // Compared with the mark stored in the preferences. A value of 0 or -1 is not above the default
  // of 0, so such a tab is not shown as new.
  int newMark;
};
// A category without a row here counts 0 items, which makes the icon code refuse every id for it.
constexpr HouseCounts kHouseCounts[] = {
    {Category::Cat, BuyDiamondWindow::BuyCatMax, 0},
    {Category::Bed, BuyDiamondWindow::BedMax, BuyDiamondWindow::NewBed},
    {Category::Bowl, BuyDiamondWindow::BowlMax, BuyDiamondWindow::NewBowl},
    {Category::Board, BuyDiamondWindow::BoardMax, BuyDiamondWindow::NewBoard},
    {Category::Floor, BuyDiamondWindow::FloorMax, BuyDiamondWindow::NewFloor},
    {static_cast<Category>(46), BuyDiamondWindow::CurtainMax, -1},
    {Category::Food, BuyDiamondWindow::FoodMax, BuyDiamondWindow::NewFood},
    {Category::Wall, BuyDiamondWindow::WallMax, BuyDiamondWindow::NewWall},
    {Category::Window, BuyDiamondWindow::WindowMax, BuyDiamondWindow::NewWindow},
    {static_cast<Category>(50), BuyDiamondWindow::MatMax, -1},
    {Category::Dangle, BuyDiamondWindow::DangleMax, BuyDiamondWindow::NewDangle},
    {Category::Toy, BuyDiamondWindow::ToyMax, BuyDiamondWindow::NewToy},
};

// Null when no row matches; GetItemNum and GetTabNewValue turn that into their own defaults.
const HouseCounts* CountsOf(Category category) {
  for (const auto& c : kHouseCounts)
    if (c.category == category) return &c;
  return nullptr;
}

}  // namespace

int BuyDiamondWindow::GetItemNum(Category category) {
  const auto* c = CountsOf(category);
  return c ? c->itemCount : 0;
}
ShopItemType BuyDiamondWindow::GetItemType(Category category) {
  // A furniture tab lists the catalogue from the category's first row on.
  if (!Furniture(category)) return ShopItemType::Max;
  const auto& rows = BuyDiamondButton::itemList;
  // The row's index is itself the returned value, so the order of itemList and the numbering of
  // ShopItemType must stay in step: a first match at index 12 comes back as ShopItemType 12.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].category == category) return static_cast<ShopItemType>(i);
  }
  // Max stands for "nothing found", both here and for a category that is no furniture.
  return ShopItemType::Max;
}
// The cat is answered before the table is asked; a category found in neither place gives an empty
// string.
std::string BuyDiamondWindow::GetItemPost(Category category) {
  if (category == Category::Cat) return kCatPost;
  const auto* f = Furniture(category);
  return f ? f->code : "";
}
// The fallback of -1 lies below the stored default of 0, so an unlisted category is not marked as
// new.
int BuyDiamondWindow::GetTabNewValue(Category category) {
  const auto* c = CountsOf(category);
  return c ? c->newMark : -1;
}

// Without a prefix the name stays empty instead of becoming a bare number. A prefix "p" with id 3
// gives "p3", and the shop variant below turns that into "shop_icon_p3".
std::string BuyDiamondWindow::GetItemSpriteName(Category category, int itemId) {
  const auto* f = Furniture(category);
  std::string prefix = f ? f->spritePrefix : "";
  return prefix.empty() ? std::string() : prefix + std::to_string(itemId);
}

std::string BuyDiamondWindow::GetShopItemSpriteName(Category category, int itemId) {
  return "shop_icon_" + GetItemSpriteName(category, itemId);
}

std::string BuyDiamondWindow::GetItemSpriteName(engine::UISprite* sprite, int itemId,
                                                Category category) {
  if (!sprite) return {};
  // Ids start at 1 and the count itself is valid: with 12 items, 1 to 12 pass while 0 and 13 clear
  // the name. This test comes first, so a refused id leaves atlas, position and scale as they
  // were.
  if (itemId <= 0 || itemId > GetItemNum(category)) {
    sprite->spriteName.clear();
    return {};
  }
  sprite->atlas = ShopAtlases::kShopAtlas;
  PlaceHouseIcon(*sprite);
  sprite->spriteName = GetShopItemSpriteName(category, itemId);
  auto& scale = sprite->gameObject().transform().localScale;
  // The height is derived from x and not from the old y, so dressing the same sprite again does
  // not flatten it further: x = 1 gives y = 0.761 every time.
  scale.y = scale.x * 0.761f;
  return sprite->spriteName;
}

std::string BuyDiamondWindow::SetSpriteName(engine::UISprite* sprite, Category category,
                                            int itemId) {
  if (!sprite) return {};
  // The plain icons are tried first and ignore itemId, so no range check applies to them.
  if (const char* name = PlainIcon(category)) {
    sprite->spriteName = name;
    return sprite->spriteName;
  }
  if (category == Category::Cat) {
    auto* save = SaveData::instance;
    // The highest valid cat id is the size of the cat list held by the save data. With no save
    // instance it is 0, and every cat id is refused.
    int kinds = save ? static_cast<int>(save->mst_catList.size()) : 0;
    if (itemId <= 0 || itemId > kinds) {
      sprite->spriteName.clear();
      return {};
    }
    sprite->atlas = ShopAtlases::CatAtlas(itemId);
    PlaceHouseIcon(*sprite);
    // Cat 3 becomes "cat3_1", looked up in the atlas chosen above for the same id.
    sprite->spriteName = "cat" + std::to_string(itemId) + "_1";
    return sprite->spriteName;
  }
  // This overload takes itemId before category, the reverse of SetSpriteName's own order; it does
  // its own range check and clears the name on a bad id.
  if (IsHouseCategory(category)) return GetItemSpriteName(sprite, itemId, category);
  sprite->spriteName.clear();
  return {};
}

// Icon and label are each optional, so a caller may mark just one of them.
void BuyDiamondWindow::NotSupport(engine::UISprite* icon, engine::UILabel* itemName) {
  if (itemName)
    itemName->setText(MainManager::GetLanguageIsJapanese(false) ? "バージョン未対応"
                                                                : "Version not supported");
  if (icon) icon->spriteName = "block_24_1";
}

void BuyDiamondWindow::SetTabSprite(engine::UISprite* sprite, Category category, bool onFlag) {
  if (!sprite) return;
  const auto* f = Furniture(category);
  std::string name = category == Category::Cat ? kCatTab : f ? f->tabIcon : "";
  // The selected look is a second sprite with the same name plus "_on": the cat tab switches
  // between "shop_tab_icon_1" and "shop_tab_icon_1_on".
  sprite->spriteName = onFlag ? name + "_on" : name;
}

int BuyDiamondWindow::GetTabKeyValue(Category category) {
  auto* prefs = Prefs();
  return prefs ? prefs->GetInt(TabKey(category), 0) : 0;
}

// Stores the current mark as seen, which makes GetTabIsNew false until the constant is raised.
// With a mark of 3 and nothing stored, 0 < 3 shows the tab as new; after this call 3 < 3 does not,
// and raising the mark to 4 shows it again.
void BuyDiamondWindow::UpdateTabKeyValue(Category category) {
  if (auto* prefs = Prefs()) prefs->SetInt(TabKey(category), GetTabNewValue(category));
}

bool BuyDiamondWindow::GetTabIsNew(Category category) {
  return GetTabKeyValue(category) < GetTabNewValue(category);
}
