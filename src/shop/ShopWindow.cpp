// The shop window: building and refreshing its rows, tabs and stock counters, and the tabs.
#include "shop/ShopWindow.h"

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MethodTable.h"
#include "engine/UIPanel.h"
#include "house/CageManager.h"
#include "shell/HouseFurniture.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"

namespace {

const engine::Color kSelected{1, 1, 1, 1};
const engine::Color kUnselected{0.6f, 0.6f, 0.6f, 1};

bool Jp() {
  return MainManager::GetLanguageIsJapanese(false);
}

}  // namespace

// Each name bound here is the string by which a button or message reaches the method, so renaming
// the method must leave the string as it is.
void ShopWindow::BindMethods(engine::MethodTable& table) {
  table.Bind("CreateShopitemList", &ShopWindow::CreateShopitemList);
  table.Bind("OpenBuySuccessWindow", &ShopWindow::OpenBuySuccessWindow);
}

int ShopWindow::TutorialShopStep() {
  CageManager* house = CageManager::instance();
  return house ? house->tutorialshopNum : 0;
}

// Remembers where the scroll panel rests before anything scrolls it. Without a scroll area both
// fields keep their default values.
void ShopWindow::Awake() {
  engine::UIScrollView* scroll = draggablePanel.Get();
  engine::UIPanel* panel = scroll ? scroll->panel() : nullptr;
  if (!panel) return;
  dgPanelInitPosition = panel->transform().localPosition;
  dgPanelInitOffset = panel->clipOffset;
}

// Only the first enable builds the rows, because CreateShopitemList sets `create` at its end.
// Later enables leave the rows and their flags as they were and set just the label and, in a
// window without tabs or a tab template, the positions.
void ShopWindow::OnEnable() {
  if (!create) CreateShopitemList();
  if (engine::UILabel* l = haveItemLabel.Get()) l->setText(Jp() ? "アイテム所持数" : "Inventory");
  if (!tabItemBase.Get() && nonTab) SetShopItemPosition();
}

// Replaces the list with a run of consecutive enumeration values, so the types of one category
// must stay adjacent in ShopItemType. With a first value of 20 and a count of 3 the list becomes
// 20, 21, 22. A category whose first type is Max, or whose count is not positive, keeps the list
// it already has.
void ShopWindow::ApplyItemTypes() {
  if (BuyDiamondWindow::GetItemType(baseCategory) == ShopItemType::Max) return;
  int count = BuyDiamondWindow::GetItemNum(baseCategory);
  if (count <= 0) return;
  int first = static_cast<int>(BuyDiamondWindow::GetItemType(baseCategory));
  itemTypeList.clear();
  for (int i = 0; i < count; ++i) itemTypeList.push_back(static_cast<ShopItemType>(first + i));
}

// Row i belongs to itemTypeList[i]. Rows made earlier are given a new type and set up again, and a
// row is made only where the list outgrows them, so the method serves both the first build and
// every tab change.
void ShopWindow::CreateShopitemList() {
  ApplyItemTypes();
  ShopItem* base = shopItemBase.Get();
  engine::Transform* parent = base ? base->transform().parent() : &transform();
  engine::Vector3 origin = base ? base->transform().localPosition : engine::Vector3{};
  PossessionItem* counterBase = possessionItemBase.Get();
  for (size_t i = 0; i < itemTypeList.size(); ++i) {
    ShopItem* row = i < shopItemList.size() ? shopItemList[i].Get() : nullptr;
    // A new row is appended, so it may be made only when i lies past the end of shopItemList. A
    // slot whose row no longer exists is skipped below instead, which keeps the later rows at
    // their own index.
    if (!row && i >= shopItemList.size() && makeShopItem) {
      row = makeShopItem(parent);
      if (!row) break;
      // Tabs give two columns, filled left to right: i = 5 lands at x = 1 * 180 = 180 and y = -2 *
      // 174 = -348. Without tabs the same i lands at x = 0 and y = -5 * 110 = -550.
      float x = nonTab ? 0 : static_cast<float>(i % 2) * itemDistanceX;
      float y = nonTab ? -static_cast<float>(i) * normalItemDistanceY
                       : -static_cast<float>(i / 2) * itemDistanceY;
      row->transform().localPosition = origin + engine::Vector3{x, y, 0};
      if (base) row->transform().localScale = base->transform().localScale;
      row->shopWindow = this;
      shopItemList.emplace_back(row);
      // The stock counters stand in lines above the list, one per item the player keeps.
      if (counterBase && makePossessionItem &&
          BuyDiamondButton::GetItemPossession(itemTypeList[i]) >= 0) {
        // Counters are placed by their own number, not by the row's, since some rows have none.
        // The sixth counter, n = 5, goes to the second line: x = 1 * 120, y = -1 * 56. One is made
        // only together with a new row, so a reused row adds no counter.
        size_t n = possessionItemList.size();
        PossessionItem* counter = makePossessionItem(counterBase->transform().parent());
        counter->itemType = itemTypeList[i];
        counter->transform().localPosition =
            counterBase->transform().localPosition +
            engine::Vector3{static_cast<float>(n % possessionPerLine) * possessionDistanceX,
                            -static_cast<float>(n / possessionPerLine) * possessionDistanceY, 0};
        // Init reads itemType, which therefore has to be set first.
        counter->Init();
        possessionItemList.emplace_back(counter);
      }
    }
    if (!row) continue;
    // The type comes before the other steps because CheckHaveItem finds the catalogue entry
    // through it.
    row->itemType = itemTypeList[i];
    row->gameObject().SetActive(true);
    row->Init();
    CheckHaveItem(*row);
  }
  // A shorter category leaves rows over. With 12 rows made and 8 items, rows 8 to 11 are hidden
  // and wait for a longer list.
  for (size_t i = itemTypeList.size(); i < shopItemList.size(); ++i)
    if (ShopItem* row = shopItemList[i].Get()) row->gameObject().SetActive(false);
  if (nonTab) {
    if (engine::GameObject* bar = tabItemObject.Get()) bar->SetActive(false);
    engine::UIScrollView* scroll = draggablePanel.Get();
    if (engine::UIPanel* panel = scroll ? scroll->panel() : nullptr) {
      // As wide as the builder made the rows; the list without tabs reaches up to the stock.
      panel->clipCenter = {0, 5};
      panel->clipSize = {panel->clipSize.x, 420};
    }
  } else {
    // BuildTabs appends without looking for existing tabs, so it must run once. `create` is still
    // false only during the first pass.
    if (!create) BuildTabs();
    for (auto& h : tabItemList) {
      TabItem* tab = h.Get();
      if (engine::UISprite* s = tab ? tab->tabSprite.Get() : nullptr)
        s->color = tab->category == baseCategory ? kSelected : kUnselected;
    }
  }
  // The template lends its parent, position and scale but is not a row itself, so it is hidden
  // after they have been read.
  if (base) base->gameObject().SetActive(false);
  create = true;
}

// Makes one tab per entry of tabCategoryList, in that order. Tab 3 stands 3 * 84.5 = 253.5 to the
// right of the template. Without a template or a maker there are no tabs.
void ShopWindow::BuildTabs() {
  TabItem* base = tabItemBase.Get();
  if (!base || !makeTabItem) return;
  for (size_t i = 0; i < tabCategoryList.size(); ++i) {
    TabItem* tab = makeTabItem(base->transform().parent());
    tab->shopWindow = this;
    tab->category = tabCategoryList[i];
    tab->transform().localPosition = base->transform().localPosition +
                                     engine::Vector3{static_cast<float>(i) * tabDistanceX, 0, 0};
    tabItemList.emplace_back(tab);
  }
  base->gameObject().SetActive(false);
}

// Puts every made row, hidden ones included, into the single column that CreateShopitemList uses
// without tabs. Row 2 stands 220 below the template.
void ShopWindow::SetShopItemPosition() {
  ShopItem* base = shopItemBase.Get();
  engine::Vector3 origin = base ? base->transform().localPosition : engine::Vector3{};
  for (size_t i = 0; i < shopItemList.size(); ++i)
    if (ShopItem* row = shopItemList[i].Get())
      row->transform().localPosition =
          origin - engine::Vector3{0, static_cast<float>(i) * normalItemDistanceY, 0};
}

// Rows are reused for other items, so the old flags are cleared before any early return. An owned
// piece returns before the level test and is therefore never locked, whatever its level.
void ShopWindow::CheckHaveItem(ShopItem& row) {
  row.useFlag = row.haveFlag = row.lockFlag = false;
  row.haveIdentity = 0;
  row.category = baseCategory;
  if (BuyDiamondWindow::GetItemType(baseCategory) == ShopItemType::Max) return;
  SaveData* save = SaveData::instance;
  if (!save || !save->oRMAccess) return;
  const BuyDiamondButtonItem& item = BuyDiamondButton::Row(row.itemType);
  for (const Tbl_User_Item& owned :
       save->oRMAccess->GetDataItemList(static_cast<int>(baseCategory) - kHouseCategoryOffset)) {
    // The first matching row decides, so when one item is owned several times haveIdentity and
    // useFlag describe that first row.
    if (owned.item_id != item.addNum) continue;
    row.haveFlag = true;
    row.haveIdentity = owned.state03;
    row.useFlag = owned.use_flag == ORMAccess::Cage1;
    return;
  }
  // An item with lockLevel 18 is locked at level 17 and open at level 18.
  row.lockFlag = save->data.level < item.lockLevel;
}

// The category is stored first because CreateShopitemList takes the item list, the ownership flags
// and the tab colours from it.
void ShopWindow::SelectTab(ShopCategory category) {
  baseCategory = category;
  CreateShopitemList();
  if (engine::UIScrollView* scroll = draggablePanel.Get()) scroll->ResetPosition();
}

void ShopWindow::OpenBuySuccessWindow() {
  MessageWindow* w = buySuccessWindow.Get();
  if (!w) return;
  w->setText(Jp() ? "ダイヤモンドと交換しました！" : "Success!");
  w->Open();
}

// Both bounds are needed: hidden rows lie beyond itemTypeList, and the list can be longer than the
// rows if a maker gave none.
std::vector<ShopItem*> ShopWindow::ShownRows() const {
  std::vector<ShopItem*> out;
  for (size_t i = 0; i < itemTypeList.size() && i < shopItemList.size(); ++i)
    if (ShopItem* row = shopItemList[i].Get()) out.push_back(row);
  return out;
}

// Searches the shown rows only, since a hidden row still carries the type it had last.
ShopItem* ShopWindow::RowOf(ShopItemType type) const {
  for (ShopItem* row : ShownRows())
    if (row->itemType == type) return row;
  return nullptr;
}

TabItem* ShopWindow::TabOf(ShopCategory category) const {
  for (auto& h : tabItemList)
    if (TabItem* tab = h.Get(); tab && tab->category == category) return tab;
  return nullptr;
}

// ---- tabs

void TabItem::BindMethods(engine::MethodTable& table) {
  table.Bind("OnClick", &TabItem::OnClick);
}

// Cat is answered before the furniture table is asked. A category that the table lacks gives its
// number as text.
std::string TabItem::CategoryName(ShopCategory category) {
  if (category == ShopCategory::Cat) return "Cat";
  const auto* f = shell::HouseFurniture::FindShop(static_cast<int>(category));
  return f ? f->name : std::to_string(static_cast<int>(category));
}

std::string TabItem::Caption(ShopCategory category, bool japanese) {
  const auto* f = shell::HouseFurniture::FindShop(static_cast<int>(category));
  if (!f) return CategoryName(category);
  return japanese ? f->nameJp : f->nameEn;
}

void TabItem::Start() {
  gameObject().name = CategoryName(category);
  if (engine::UILabel* l = itemNameLabel.Get()) l->setText(Caption(category, Jp()));
  newFlag = BuyDiamondWindow::GetTabIsNew(category);
  if (engine::UISprite* s = newSprite.Get()) s->gameObject().SetActive(newFlag);
}

// The tab compares itself with the window's category, so SelectTab need not tell the old and the
// new tab about the change.
void TabItem::Update() {
  ShopWindow* window = shopWindow.Get();
  if (!window || window->nonTab) return;
  BuyDiamondWindow::SetTabSprite(tabSprite.Get(), category, window->baseCategory == category);
}

void TabItem::OnClick() {
  ShopWindow* window = shopWindow.Get();
  if (!window) return;
  if (window->nonTab) {
    if (MessageWindow* w = window->messageWindow.Get()) w->Open();
    return;
  }
  if (window->baseCategory == category) return;
  // During the tutorial's shop steps only the bed tab opens.
  int step = ShopWindow::TutorialShopStep();
  // Step 3, for example, ignores a click on any other tab, while step 0 or 6 lets each of them
  // open.
  if (step >= 1 && step <= 5 && category != ShopCategory::Bed) return;
  window->SelectTab(category);
  // The mark goes away only once the tab has really been opened; clicks refused above keep it.
  if (newFlag) {
    newFlag = false;
    if (engine::UISprite* s = newSprite.Get()) s->gameObject().SetActive(false);
    BuyDiamondWindow::UpdateTabKeyValue(category);
  }
}

// ---- stock counters

void PossessionItem::Init() {
  const BuyDiamondButtonItem& row = BuyDiamondButton::Row(itemType);
  if (engine::UISprite* s = itemSprite.Get()) {
    BuyDiamondButton::SetAtlas(row, s);
    s->spriteName = row.itemSpriteName;
  }
  gameObject().name = row.titleEN;
  Update();
}

// The label is written only when the text differs, so an unchanged stock costs no label update.
void PossessionItem::Update() {
  engine::UILabel* l = possessionLabel.Get();
  if (!l) return;
  std::string text = "x" + std::to_string(BuyDiamondButton::GetItemPossession(itemType));
  if (l->text() != text) l->setText(text);
}
