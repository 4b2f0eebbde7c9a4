#pragma once
// The one shop window of the game, in two forms. The furniture shop of the house: a row of
// category tabs over a two-column grid of that category's furniture; each piece is bought for
// diamonds once, then placed in the house or taken out of it. The item shop (the header's): one
// scrolling column of consumable items with the player's stock of each. Every row shows one
// catalogue item (icon, amount, description, price, the level that unlocks it, a buy button that
// opens the exchange dialog, and for furniture the place/remove button). Rows, tabs and stock
// counters are made by the scene's makers and reused, never destroyed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "shopcore/ShopVocabulary.h"

class BuyDiamondButton;
class CageManager;
class MessageWindow;
class PossessionItem;
class ShopItem;
class TabItem;

class ShopWindow : public engine::Behaviour<ShopWindow> {
 public:
  engine::Handle<MessageWindow> messageWindow;
  // The furniture category of the selected tab; None in the item shop.
  ShopCategory baseCategory = ShopCategory::None;
  std::vector<ShopItemType> itemTypeList;
  std::vector<ShopCategory> tabCategoryList;
  // The templates: where the first row, counter and tab stand.
  engine::Handle<ShopItem> shopItemBase;
  engine::Handle<PossessionItem> possessionItemBase;
  engine::Handle<TabItem> tabItemBase;
  engine::Handle<engine::GameObject> tabItemObject;
  engine::Handle<engine::UIScrollView> draggablePanel;
  engine::Handle<MessageWindow> buySuccessWindow;
  std::vector<engine::Handle<ShopItem>> shopItemList;
  std::vector<engine::Handle<TabItem>> tabItemList;
  std::vector<engine::Handle<PossessionItem>> possessionItemList;
  engine::Handle<engine::UILabel> haveItemLabel;
  engine::Vector3 dgPanelInitPosition;
  engine::Vector2 dgPanelInitOffset;
  bool nonTab = false;
  bool create = false;
  static constexpr float normalItemDistanceY = 110;
  static constexpr float itemDistanceX = 180;
  static constexpr float itemDistanceY = 174;
  static constexpr float possessionDistanceX = 120;
  static constexpr float possessionDistanceY = 56;
  static constexpr int possessionPerLine = 4;
  static constexpr float tabDistanceX = 84.5f;
  // How the scene makes a row, a stock counter and a tab under a parent (its templates).
  std::function<ShopItem*(engine::Transform* parent)> makeShopItem;
  std::function<PossessionItem*(engine::Transform* parent)> makePossessionItem;
  std::function<TabItem*(engine::Transform* parent)> makeTabItem;

  void Awake() override;
  void OnEnable() override;
  static void BindMethods(engine::MethodTable& table);

  // Builds the rows (and the tabs once) for the list or the selected tab, or refreshes them.
  void CreateShopitemList();
  void OpenBuySuccessWindow();
  void SetShopItemPosition();
  void CheckHaveItem(ShopItem& row);
  // A tab was chosen: the grid shows its category from the top.
  void SelectTab(ShopCategory category);
  // The rows shown now (the first `itemTypeList.size()` of the made rows).
  std::vector<ShopItem*> ShownRows() const;
  ShopItem* RowOf(ShopItemType type) const;
  TabItem* TabOf(ShopCategory category) const;
  // The house tutorial's shop step (0 when it does not run).
  static int TutorialShopStep();

 private:
  void ApplyItemTypes();
  void BuildTabs();
};

class ShopItem : public engine::Behaviour<ShopItem> {
 public:
  engine::Handle<CageManager> cageManager;
  engine::Handle<ShopWindow> shopWindow;
  engine::Handle<BuyDiamondButton> buyDiamondButton;
  ShopItemType itemType = ShopItemType::Max;
  ShopCategory category = ShopCategory::None;
  engine::Handle<engine::GameObject> useButton;
  engine::Handle<engine::UISprite> itemSprite;
  engine::Handle<engine::UISprite> lockSprite;
  engine::Handle<engine::UILabel> priceLabel, descriptionLabel, addNumLabel;
  engine::Handle<engine::UISprite> useLabel;
  engine::Handle<engine::UILabel> useButtonLabel;
  engine::Handle<engine::UISprite> useButtonSprite;
  engine::Handle<engine::UILabel> gradeLabel;
  bool useFlag = false;
  bool haveFlag = false;
  bool lockFlag = false;
  // The identity number of the owned row (several rows of one item may exist after gifts).
  int haveIdentity = 0;

  void Init();
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& table);
  // Places the owned piece in the house or takes it out.
  void Click();
  bool NotRemoveItem() const;
  // The level text of a locked row ("レベル18で解放" / "Release at level18").
  static std::string GradeText(int level, bool japanese);
};

class TabItem : public engine::Behaviour<TabItem> {
 public:
  engine::Handle<ShopWindow> shopWindow;
  ShopCategory category = ShopCategory::None;
  engine::Handle<engine::UISprite> tabSprite;
  engine::Handle<engine::UISprite> newSprite;
  engine::Handle<engine::UILabel> itemNameLabel;
  bool newFlag = false;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& table);
  void OnClick();
  // The category's enumeration name ("Bed") and its caption in the player's language.
  static std::string CategoryName(ShopCategory category);
  static std::string Caption(ShopCategory category, bool japanese);
};

class PossessionItem : public engine::Behaviour<PossessionItem> {
 public:
  ShopItemType itemType = ShopItemType::Max;
  engine::Handle<engine::UISprite> itemSprite;
  engine::Handle<engine::UILabel> possessionLabel;

  void Init();
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};
