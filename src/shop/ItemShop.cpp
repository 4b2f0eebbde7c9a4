#include "shop/ItemShop.h"

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"
#include "shop/ShopRows.h"
#include "shop/ShopWindow.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/ShopNeeds.h"

namespace {

constexpr int kShopDepth = 300;
constexpr int kDialogDepth = 340;
constexpr int kNoticeDepth = 380;
constexpr int kHeaderButtonDepth = 41;  // among the header's own buttons
const engine::Color kInk{0.25f, 0.18f, 0.12f, 1};

// The catalogue step that raises the cat capacity from `capacity`; none at the top.
std::optional<ShopItemType> CatCapacityStep(int capacity) {
  if (capacity < 1 || capacity >= SaveData::catCapacityMax) return std::nullopt;
  return static_cast<ShopItemType>(capacity + 16);
}

const char* Text(const char* jp, const char* en) {
  return MainManager::GetLanguageIsJapanese(false) ? jp : en;
}

// The exchange's frame and words: the title, the item, what it does, its price, the question.
void AddExchangeText(const shell::UiBuilder& ui, engine::Transform* t, BuyDiamondWindow* dialog) {
  ui.Sprite(
      t,
      {.name = "Frame", .sprite = "dialog_frame", .size = {440, 520}, .depth = kDialogDepth + 1});
  // The title keeps clear of the × in the corner: a long item name shrinks.
  dialog->title = ui.Label(t, {.name = "Title",
                               .pos = {0, 215, 0},
                               .fontSize = 30,
                               .width = 310,
                               .depth = kDialogDepth + 2,
                               .color = kInk});
  dialog->itemSprite = ui.Sprite(t, {.name = "Item",
                                     .sprite = "",
                                     .pos = {0, 120, 0},
                                     .size = {110, 110},
                                     .depth = kDialogDepth + 2});
  auto* text = ui.Label(t, {.name = "Text",
                            .pos = {0, 10, 0},
                            .fontSize = 22,
                            .width = 400,
                            .depth = kDialogDepth + 2,
                            .color = kInk});
  text->SetDimensions(400, 90);
  dialog->text = text;
  // The price is in diamonds: the diamond stands before it.
  ui.Sprite(t, {.name = "PriceDiamond",
                .sprite = "icon_diamond",
                .pos = {-56, -60, 0},
                .size = {32, 32},
                .depth = kDialogDepth + 2});
  dialog->diamondText = ui.Label(t, {.name = "Price",
                                     .pos = {0, -60, 0},
                                     .fontSize = 28,
                                     .width = 200,
                                     .depth = kDialogDepth + 2,
                                     .color = engine::Color{0.1f, 0.35f, 0.8f, 1}});
  dialog->text2 = ui.Label(t, {.name = "Question",
                               .pos = {0, -110, 0},
                               .fontSize = 22,
                               .width = 400,
                               .depth = kDialogDepth + 2,
                               .color = kInk});
}

void AddExchangeButtons(const shell::UiBuilder& ui, engine::Transform* t, BuyDiamondWindow* dialog,
                        engine::GameObject* holder) {
  // The dialog centres its yes button when it opens; no is the cross in the corner.
  dialog->yesButton = ui.Button(t, {.name = "Yes",
                                    .sprite = "button_yes",
                                    .pos = {0, -195, 0},
                                    .size = {200, 70},
                                    .depth = kDialogDepth + 3,
                                    .target = holder,
                                    .method = "OnClick",
                                    .caption = Text("交換する", "Use")});
  ui.Button(t, {.name = "No",
                .sprite = "button_close_x",
                .pos = {190, 230, 0},
                .size = {56, 56},
                .depth = kDialogDepth + 3,
                .target = holder,
                .method = "Close",
                .caption = "×"});
}

// Short of diamonds, the plus button tells the player so.
MessageWindow* AddShortageNotice(const shell::UiBuilder& ui, engine::Transform* parent) {
  MessageWindow* notice = ui.Popup(parent, {.name = "Diamond Shortage", .depth = kNoticeDepth});
  notice->autoCloseTime = 2;
  // A tap anywhere dismisses it sooner.
  ui.Button(&notice->fillter.Get()->transform(),
            {.name = "Dismiss",
             .sprite = shell::kScreenSprite,
             .size = {engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight},
             .depth = kNoticeDepth,
             .target = &notice->gameObject(),
             .method = "Close"})
      ->GetComponent<engine::UISprite>()
      ->color.a = 0;
  ui.Sprite(
      shell::PopupContent(notice),
      {.name = "Frame", .sprite = "dialog_frame", .size = {380, 160}, .depth = kNoticeDepth + 1});
  ui.Label(shell::PopupContent(notice),
           {.name = "Text",
            .text = Text("ダイヤモンドが足りません", "Not enough diamonds"),
            .fontSize = 24,
            .width = 340,
            .depth = kNoticeDepth + 2,
            .color = kInk});
  return notice;
}

BuyDiamondWindow* AddDialog(engine::Engine& e, engine::Transform* parent) {
  const shell::UiBuilder ui{e};
  engine::GameObject* holder = ui.Node(parent, {.name = "Buy Diamond Window"});
  auto* dialog = holder->AddComponent<BuyDiamondWindow>();
  MessageWindow* popup =
      ui.Popup(&holder->transform(), {.name = "Exchange", .depth = kDialogDepth});
  engine::Transform* t = shell::PopupContent(popup);
  AddExchangeText(ui, t, dialog);
  AddExchangeButtons(ui, t, dialog, holder);
  MessageWindow* notice = AddShortageNotice(ui, parent);
  engine::GameObject* plus = ui.Node(t, {.name = "Plus"});
  plus->AddComponent<TouchMessage>()->sendObjects.push_back({&notice->gameObject(), "Open"});
  dialog->plusButton = plus;
  dialog->window = popup;
  return dialog;
}

}  // namespace

// The offer of the scene's list as it stands now: the next capacity step, and nothing for a
// capacity that is full.
std::vector<ShopItemType> ItemShopList::Offer() const {
  std::vector<ShopItemType> out;
  auto* save = SaveData::instance;
  for (ShopItemType type : offer) {
    if (type == ShopItemType::CatCapacity2) {
      auto step = save ? CatCapacityStep(save->data.catCapacityCurrent) : std::nullopt;
      if (step) out.push_back(*step);
      continue;
    }
    if (type == ShopItemType::BabyCapacity && save &&
        save->data.babyCatCapacityCurrent >= SaveData::babyCatCapacityMax)
      continue;
    out.push_back(type);
  }
  return out;
}

void ItemShopList::Update() {
  ShopWindow* w = window.Get();
  if (!w) return;
  std::vector<ShopItemType> now = Offer();
  if (now == w->itemTypeList) return;
  w->itemTypeList = now;
  w->CreateShopitemList();
}

namespace shop {
namespace {

void AddShopFrame(const shell::UiBuilder& ui, engine::Transform* t, MessageWindow* shop) {
  ui.Sprite(t, {.name = "Frame",
                .sprite = "dialog_frame",
                .pos = {0, -20, 0},
                .size = {510, 800},
                .depth = kShopDepth + 1});
  ui.Label(t, {.name = "Title",
               .text = Text("ショップ", "Shop"),
               .pos = {0, 340, 0},
               .fontSize = 34,
               .width = 400,
               .depth = kShopDepth + 2,
               .color = kInk});
  ui.Button(t, {.name = "Close",
                .sprite = "button_close",
                .pos = {0, -358, 0},
                .size = {200, 64},
                .depth = kShopDepth + 2,
                .target = &shop->gameObject(),
                .method = "Close",
                .caption = Text("とじる", "Close")});
}

// The stock the player keeps, counted over the list.
void AddShopStock(engine::Engine& e, engine::Transform* t, ShopWindow* window) {
  const shell::UiBuilder ui{e};
  window->haveItemLabel = ui.Label(t, {.name = "Inventory",
                                       .pos = {0, 292, 0},
                                       .fontSize = 20,
                                       .width = 300,
                                       .depth = kShopDepth + 2,
                                       .color = kInk});
  PossessionItem* counter = MakeCounter(e, t, kShopDepth + 2);
  counter->transform().localPosition = {-180, 250, 0};
  counter->gameObject().SetActive(false);
  window->possessionItemBase = counter;
  window->makePossessionItem = [&e](engine::Transform* p) {
    return MakeCounter(e, p, kShopDepth + 2);
  };
}

// The items in one scrolling column, from one row built here and cloned per item.
void AddShopRows(engine::Engine& e, engine::Transform* t, ShopWindow* window,
                 BuyDiamondWindow* dialog) {
  engine::UIScrollView* items = AddScrollArea(e, t, {0, -40, 0}, {440, 420}, false);
  window->draggablePanel = items;
  RowParts rows{.dialog = dialog, .afterBuy = {}, .depth = kShopDepth};
  ShopItem* base = MakeItemRow(e, &items->transform(), rows);
  base->transform().localPosition = {0, 160, 0};
  window->shopItemBase = base;
  window->makeShopItem = [&e, rows](engine::Transform* p) { return MakeItemRow(e, p, rows); };
}

// The header's shop button, and the header's lives leading to the shop's life pack.
void AddHeaderShopButton(const shell::UiBuilder& ui, Header* header, ItemShopParts& parts) {
  header->shopWindow = parts.shopWindow;
  // The offer wall's entry in the shop: an empty slot on the desktop (no offer network), which
  // the header shows or hides by the remote switch.
  engine::GameObject* offer = ui.Node(shell::PopupContent(parts.shopWindow),
                                      {.name = "TapJoy Offer", .pos = {-180, -370, 0}});
  offer->SetActive(false);
  header->normalShopTapJoyObject = offer;
  parts.headerButton =
      ui.Button(&header->gameObject().transform(), {.name = "Shop Button",
                                                    .sprite = "button_shop",
                                                    .pos = {-60, -70, 0},
                                                    .size = {120, 50},
                                                    .depth = kHeaderButtonDepth,
                                                    .target = &header->gameObject(),
                                                    .method = "OpenShopWindow",
                                                    .caption = Text("ショップ", "Shop")});
  // The bar keeps this button hidden (the gear menu opens the shop); without the handle it
  // stood over the ranking button.
  header->shopButton = parts.headerButton;
  // The header's lives open the shop's life pack.
  for (BuyDiamondButton* b : parts.buttons)
    if (b->itemType == BuyDiamondButton::ItemType::LifeUp)
      header->lifePointBuyButton = &b->gameObject();
}

}  // namespace

ItemShopParts AddItemShop(engine::Engine& e, engine::UIRoot& root, Header* header) {
  const shell::UiBuilder ui{e};
  ItemShopParts parts;
  engine::Transform* top = &ui.Node(&root.transform(), {.name = "Item Shop Layer"})->transform();
  MessageWindow* shop = ui.Popup(top, {.name = "Item Shop", .depth = kShopDepth});
  engine::Transform* t = shell::PopupContent(shop);
  AddShopFrame(ui, t, shop);
  // The list lives in the window, so it keeps the offer current only while the shop is shown.
  parts.dialog = AddDialog(e, top);

  auto* window = shop->window.Get()->AddComponent<ShopWindow>();
  window->nonTab = true;
  AddShopStock(e, t, window);
  AddShopRows(e, t, window, parts.dialog);
  auto* list = shop->window.Get()->AddComponent<ItemShopList>();
  list->window = window;
  list->offer = {
      ShopItemType::ContinueTicket, ShopItemType::LifeUp,          ShopItemType::LifeLimitPlus,
      ShopItemType::StarBubble,     ShopItemType::Reflection,      ShopItemType::BombBubble,
      ShopItemType::AllColorBubble, ShopItemType::SameColorBubble, ShopItemType::BuyCat1,
      ShopItemType::CatCapacity2,   ShopItemType::BabyCapacity,
  };
  window->itemTypeList = list->Offer();
  window->CreateShopitemList();
  for (ShopItem* row : window->ShownRows())
    if (BuyDiamondButton* b = row->buyDiamondButton.Get()) parts.buttons.push_back(b);
  parts.list = window;
  parts.shopWindow = shop;
  if (header) AddHeaderShopButton(ui, header, parts);
  return parts;
}

}  // namespace shop
