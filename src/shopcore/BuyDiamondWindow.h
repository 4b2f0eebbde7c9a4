#pragma once
// The item exchange dialog (one catalogue item for diamonds: title, icon, texts, price, yes and
// no) and, as class-wide operations, the one grant through which every reward reaches the
// player record, the reward icons, the furniture tables and the item log sent to the server.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "foundation/CallMethod.h"
#include "shopcore/ShopVocabulary.h"

class BuyDiamondButton;
class MessageWindow;

class BuyDiamondWindow : public engine::Behaviour<BuyDiamondWindow> {
 public:
  using Category = ShopCategory;

  static constexpr const char* FurnitureShopTabKey = "FurnitureShopTabKey";
  // The items of each house category (the furniture table's counts), and the NEW marks of the
  // furniture shop's tabs: raising one marks that tab NEW again.
  static constexpr int BuyCatMax = 4, BedMax = 4, BowlMax = 4, BoardMax = 0, FloorMax = 4,
                       CurtainMax = 0, FoodMax = 1, WallMax = 4, WindowMax = 0, MatMax = 0,
                       DangleMax = 0, ToyMax = 4;
  static constexpr int NewBed = 0, NewBowl = 0, NewBoard = 0, NewFloor = 0, NewCurtain = 0,
                       NewFood = 0, NewWall = 0, NewWindow = 0, NewMat = 0, NewDangle = 0,
                       NewToy = 0;
  // The highest cat kind a grant accepts.
  static constexpr int CatKindMax = 31;
  // Where a logged item came from ("item_id" of the item log).
  enum ItemSource : int { Bought = 0, UsedInStage = 1, FoundInStage = 2, RouletteWin = 3 };

  // ---- the grant
  // Puts `itemNum` of `category` into the player record (`itemId`: the cat or furniture item,
  // or the stars of a stage unlock; `scale`: a new cat's size in hundredths, 0 for full size)
  // and saves at once. Answers the counter's new value, the new life maximum for
  // LifeLimitPlus, 0 otherwise. Amounts below 1 are refused (logged, nothing changes).
  static int GetItem(Category category, int itemId, int itemNum, int scale, bool reloadScene);
  // The same, answering none when nothing was put into the record (refused amount, no record,
  // a category this client does not grant, an item that could not be stored).
  static std::optional<int> GrantItem(Category category, int itemId, int itemNum, int scale,
                                      bool reloadScene);
  // Whether GetItem would put anything into the record for this reward.
  static bool CanGrant(Category category, int itemId);
  // One owned cat or furniture row awaiting the server, reported to it (the app manager's
  // cat gift). False when the item is out of range or the user database cannot take the row.
  static bool GetCatGift(int houseCategory, int itemNo, int scale);

  // ---- icons and tables (furniture from the one table, shell::HouseFurniture)
  static std::string SetSpriteName(engine::UISprite* sprite, Category category, int itemId);
  static void NotSupport(engine::UISprite* icon, engine::UILabel* itemName);
  static std::string GetItemSpriteName(Category category, int itemId);
  static std::string GetShopItemSpriteName(Category category, int itemId);
  static std::string GetItemSpriteName(engine::UISprite* sprite, int itemId, Category category);
  static int GetItemNum(Category category);
  static ShopItemType GetItemType(Category category);
  static std::string GetItemPost(Category category);
  static void SetTabSprite(engine::UISprite* sprite, Category category, bool onFlag);
  static int GetTabNewValue(Category category);
  static int GetTabKeyValue(Category category);
  static void UpdateTabKeyValue(Category category);
  static bool GetTabIsNew(Category category);

  // ---- the item log
  static void SendUserItemsData(int itemCategory, int itemId, int stageNumber, int itemNum,
                                int itemBefore, int itemAfter, int diamondValue, int diamondBefore,
                                int diamondAfter);
  // The form of one item log record, in the order the server reads it.
  static std::vector<std::string> UserItemsFields(int itemCategory, int itemId, int stageNumber,
                                                  int itemNum, int itemBefore, int itemAfter,
                                                  int diamondValue, int diamondBefore,
                                                  int diamondAfter);
  // ---- the dialog (filled and opened by a selling button)
  engine::Handle<engine::UILabel> title;
  std::string titleJp, titleEn;
  int itemNo = -1;
  engine::Handle<engine::UISprite> itemSprite;
  engine::Handle<engine::UILabel> text;
  std::string textJp, textEn;
  engine::Handle<engine::UILabel> text2;
  engine::Handle<engine::UILabel> diamondText;
  int itemPrise = 0;
  // Its TouchMessage's messages run when the diamonds are short.
  engine::Handle<engine::GameObject> plusButton;
  std::vector<CallMethod> buySccessMethodList;
  std::vector<CallMethod> buyCloseMethodList;
  // The popup that opens and closes the dialog; without one the dialog's own object is shown
  // and hidden.
  engine::Handle<MessageWindow> window;
  bool directFlag = false;
  engine::Handle<engine::GameObject> yesButton;
  engine::Vector3 yesButtonPosDefault;

  void Start() override;
  static void BindMethods(engine::MethodTable& table);
  void InitBuy();
  void Open();
  void Close();
  bool IsOpen() const;
  void OnClick();
  // The exchange: the purchase of row `itemNo` (granted directly, not by message), then the
  // success and close lists; short of diamonds, the plus button's messages.
  void BuyStart();
  void BuyStartDirectDiamond();
  void SetyesButtonPosDefault();

  // The same texts the dialog shows.
  static std::string QuestionText(bool japanese);
  static std::string PriceText(int price) { return "x" + std::to_string(price); }

 private:
  bool Exchange(bool playSound);
  void ExchangeOrOfferMore(bool playSound);
  void SetTexts();
  void RunPlusButton();
  void OpenPopup();
  void ClosePopup();
};
