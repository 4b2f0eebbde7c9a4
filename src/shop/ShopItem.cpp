// One row of the shop window: what it shows each frame, and placing or removing furniture.
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Database.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MethodTable.h"
#include "house/CageManager.h"
#include "shell/MainManager.h"
#include "shop/ShopWindow.h"
#include "shopcore/BuyDiamondButton.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Update calls this every frame, so the label is written only when its words differ. A null label
// is skipped, because the row builders fill different sets of fields.
void SetText(engine::UILabel* l, const std::string& text) {
  if (l && l->text() != text) l->setText(text);
}

void Show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void ShopItem::BindMethods(engine::MethodTable& table) {
  table.Bind("Click", &ShopItem::Click);
}

// Pieces of these categories can be swapped for another but not taken away: while one is in use,
// Click refuses it and Update captions its button as in use instead of "Remove".
bool ShopItem::NotRemoveItem() const {
  return category == ShopCategory::Floor || category == ShopCategory::Food ||
         category == ShopCategory::Wall;
}

std::string ShopItem::GradeText(int level, bool japanese) {
  std::string n = std::to_string(level);
  return japanese ? "レベル" + n + "で解放" : "Release at level" + n;
}

// Needs itemType set beforehand. What is written here depends on the item type alone, so Update
// leaves it be; an addNum of 5 reads "x5".
void ShopItem::Init() {
  const BuyDiamondButtonItem& row = BuyDiamondButton::Row(itemType);
  if (BuyDiamondButton* b = buyDiamondButton.Get()) b->itemType = itemType;
  if (engine::UISprite* s = itemSprite.Get()) {
    BuyDiamondButton::SetAtlas(row, s);
    s->spriteName = row.itemSpriteName;
  }
  SetText(addNumLabel.Get(), "x" + std::to_string(row.addNum));
  gameObject().name = row.titleEN;
}

void ShopItem::Update() {
  const BuyDiamondButtonItem& row = BuyDiamondButton::Row(itemType);
  bool jp = MainManager::GetLanguageIsJapanese(false);
  SetText(descriptionLabel.Get(), BuyDiamondButton::GetDescriptionText(itemType));
  if (engine::UISprite* s = useLabel.Get()) Show(&s->gameObject(), useFlag);
  if (engine::UILabel* g = gradeLabel.Get()) {
    g->color = kWhite;
    // An open item gets an empty text rather than a hidden label; a lockLevel of 5 gives "Release
    // at level5".
    SetText(g, lockFlag ? GradeText(row.lockLevel, jp) : "");
    // A card's grade words may sit on a plate of their own, which goes with them.
    if (engine::Transform* plate = g->transform().parent(); plate && plate != &transform())
      Show(&plate->gameObject(), lockFlag);
  }
  SetText(priceLabel.Get(), BuyDiamondButton::GetPriceButtonText(itemType));
  // The lock sprite serves as a marker here: a row built without one keeps its picture untinted
  // even when locked.
  if (engine::UISprite* s = itemSprite.Get(); s && lockSprite.Get())
    s->color = lockFlag ? kGrey : kWhite;
  // Buying needs an item neither locked nor owned, while the use button below follows ownership
  // alone, so the two are not shown together.
  if (BuyDiamondButton* b = buyDiamondButton.Get()) Show(&b->gameObject(), !lockFlag && !haveFlag);
  Show(useButton.Get(), haveFlag);
  if (!haveFlag) return;
  // Passing true asks for the language of buttons, which is looked up separately from that of the
  // texts above.
  bool button = MainManager::GetLanguageIsJapanese(true);
  std::string caption, sprite;
  if (useFlag && NotRemoveItem()) {
    caption = button ? "使用中" : "Use";
    sprite = "bt_use";
  } else if (useFlag) {
    caption = button ? "はずす" : "Remove";
    sprite = "bt_remove";
  } else {
    caption = button ? "配置する" : "Select";
    sprite = "bt_put";
  }
  if (engine::UILabel* l = useButtonLabel.Get()) {
    l->color = kWhite;
    SetText(l, caption);
  }
  // The button's picture follows the same language as its caption: "bt_put" becomes "bt_put_jp" in
  // Japanese.
  if (engine::UISprite* s = useButtonSprite.Get()) s->spriteName = sprite + (button ? "_jp" : "");
}

void ShopItem::Click() {
  // Update hides the button in some of these cases, but the click checks the flags itself before
  // anything is written.
  if (lockFlag || !haveFlag || (useFlag && NotRemoveItem())) return;
  if (ShopWindow::TutorialShopStep() == 2) return;
  SaveData* save = SaveData::instance;
  engine::sql::Database* db = save && save->oRMAccess ? save->oRMAccess->dbManager() : nullptr;
  if (!db) return;
  int n = BuyDiamondButton::Row(itemType).addNum;
  int c = static_cast<int>(category) - kHouseCategoryOffset;
  // Read once, so the database step and the house step below act on the same decision.
  bool removing = useFlag;
  {
    // One piece per category is in the house: the old one leaves and the new one comes in
    // together, or neither does.
    engine::sql::Transaction tx(*db);
    if (!tx.ok()) return;
    if (removing) {
      // Get marks a piece as owned but not placed, Cage1 as standing in the house; taking a piece
      // away leaves it owned.
      save->UpdateItemUseFlag(c, n, haveIdentity, ORMAccess::Get);
    } else {
      // Whatever stands in this category goes back to Get first. Each placed piece is addressed by
      // its own id and state03, not by this row's.
      for (const Tbl_User_Item& placed :
           save->oRMAccess->GetDataItemListByFlag(c, ORMAccess::Cage1))
        save->UpdateItemUseFlag(c, placed.item_id, placed.state03, ORMAccess::Get);
      save->UpdateItemUseFlag(c, n, haveIdentity, ORMAccess::Cage1);
    }
    // On failure the method leaves before the house is touched, so the picture shown still agrees
    // with the saved flags.
    if (!tx.Commit()) {
      engine::Log::Error("furniture not moved: " + db->lastError());
      return;
    }
  }
  CageManager* house = cageManager.Get();
  if (!house) house = CageManager::instance();
  if (house) {
    // The tutorial hears of a placement, not of a removal; -1 in the next call stands for no piece
    // in the category.
    if (!removing) house->TutorialCloseShop();
    house->ChangeFurnitureSprite(category, removing ? -1 : n);
  }
  // The piece that was replaced belongs to another row, so the whole list is rebuilt and not just
  // this one.
  if (ShopWindow* window = shopWindow.Get()) window->CreateShopitemList();
}
