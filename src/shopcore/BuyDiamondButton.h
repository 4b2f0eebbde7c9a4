#pragma once
// The diamond catalogue (every item the player can get for diamonds, with its price) and the
// button that sells one of its rows through the item exchange dialog. The purchase operations
// are class-wide, so the stage, the map and the house buy without a button of their own.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UISprite.h"
#include "foundation/CallMethod.h"
#include "shopcore/ShopVocabulary.h"

class BuyDiamondWindow;
namespace shopcore {
struct SpendBook;
}

struct BuyDiamondButtonItem {
  std::string titleJP, titleEN;
  std::string textJP, textEN;
  std::string itemSpriteName;
  std::string itemAtlasName;  // "Shop" for furniture, empty for the normal icons
  int itemPrice = 0;
  int addNum = 0;  // furniture: the item number within its category
  int lockLevel = 0;
  ShopCategory category = ShopCategory::None;
};

class BuyDiamondButton : public engine::Behaviour<BuyDiamondButton> {
 public:
  using Item = BuyDiamondButtonItem;
  using ItemType = ShopItemType;

  static const std::vector<Item> itemList;

  float longTapDuration = 1.2f;
  float lastTap = 0;
  bool tapFlg = false;
  ItemType itemType = ItemType::ContinueTicket;
  engine::Handle<BuyDiamondWindow> buyDiamondWindow;
  bool onClickFlag = true;
  bool longTapFlag = false;
  engine::Handle<engine::GameObject> sendObject;
  std::string methodName;
  bool directFlag = false;
  bool immediateFlag = false;
  std::vector<CallMethod> buySccessMethodList;

  // ---- the catalogue
  // The row of a type; the last row ("MAX", not for sale) for a value outside the catalogue.
  static const Item& Row(ItemType type);
  static int GetPriceButton(ItemType type) { return Row(type).itemPrice; }
  static std::string GetPriceButtonText(ItemType type);
  static std::string GetDescriptionText(ItemType type);
  static std::string GetDescriptionTextNonNewLine(ItemType type);
  static std::string GetTitleText(ItemType type);
  static int GetItemPossession(ItemType type);
  static void SetAtlas(const Item& row, engine::UISprite* sprite);

  // ---- buying
  // Whether buying the row would put something into the player record now.
  static bool IsSellable(ItemType type);
  // The whole purchase (shopcore::Spend): true when it was paid, granted and stored.
  static bool Purchase(ItemType type);
  // Ends every running mix at once (the spend of the mix shortening logs it).
  static void BuySuccessCoupling(int itemNo);

  // ---- the button
  void OnClick();
  void OnTap();
  void OnRelease();
  void OnPress(bool pressed) { pressed ? OnTap() : OnRelease(); }
  void Update() override;
  double StepDueIn() const override { return tapFlg && longTapFlag ? 0 : kNever; }
  void OpenBuyWindow();
  // The button's row bought by name (a message): the whole purchase, never a grant alone.
  void BuySccessItem();
  static void BindMethods(engine::MethodTable& table);

 private:
  // Only a spend grants a catalogue row (shopcore::SpendBook): a grant reachable on its own
  // would hand out what was never paid for.
  friend struct shopcore::SpendBook;
  // The purchase of one row, as a spend.
  static bool BuySccessItem(ItemType type);
  // The grant of one row's category inside a spend (nothing taken, nothing saved, nothing
  // logged): the counter's new value, the new life maximum, the furniture item number, -1 for
  // the rest; none when nothing was granted.
  static std::optional<int> Grant(ShopCategory category, int addNum);
};
