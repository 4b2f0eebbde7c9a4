#include "shop/ItemShop.h"

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/ShopNeeds.h"

namespace {

constexpr int kShopDepth = 300;
constexpr int kDialogDepth = 340;
constexpr int kNoticeDepth = 380;
const engine::Color kInk{0.25f, 0.18f, 0.12f, 1};

// The catalogue step that raises the cat capacity from `capacity`; none at the top.
std::optional<ShopItemType> CatCapacityStep(int capacity) {
  if (capacity < 1 || capacity >= SaveData::catCapacityMax) return std::nullopt;
  return static_cast<ShopItemType>(capacity + 16);
}

const char* Text(const char* jp, const char* en) {
  return MainManager::GetLanguageIsJapanese(false) ? jp : en;
}

// A selling button: frame, icon, name and price.
BuyDiamondButton* ItemButton(engine::Engine& e, engine::Transform* parent, ShopItemType type,
                             engine::Vector3 at, BuyDiamondWindow* dialog) {
  const shell::UiBuilder ui{e};
  const auto& row = BuyDiamondButton::Row(type);
  engine::GameObject* frame = ui.Button(parent, {.name = "Item " + row.titleEN,
                                                 .sprite = "shop_item_frame",
                                                 .pos = at,
                                                 .size = {150, 150},
                                                 .depth = kShopDepth + 2});
  auto* icon = ui.Sprite(&frame->transform(), {.name = "Icon",
                                               .sprite = row.itemSpriteName,
                                               .pos = {0, 20, 0},
                                               .size = {70, 70},
                                               .depth = kShopDepth + 3});
  BuyDiamondButton::SetAtlas(row, icon);
  ui.Label(&frame->transform(), {.name = "Name",
                                 .text = BuyDiamondButton::GetTitleText(type),
                                 .pos = {0, -32, 0},
                                 .fontSize = 18,
                                 .width = 144,
                                 .depth = kShopDepth + 3,
                                 .color = kInk});
  ui.Label(&frame->transform(), {.name = "Price",
                                 .text = "◆" + BuyDiamondButton::GetPriceButtonText(type),
                                 .pos = {0, -56, 0},
                                 .fontSize = 20,
                                 .width = 144,
                                 .depth = kShopDepth + 3,
                                 .color = engine::Color{0.1f, 0.35f, 0.8f, 1}});
  auto* button = frame->AddComponent<BuyDiamondButton>();
  button->itemType = type;
  button->buyDiamondWindow = dialog;
  return button;
}

BuyDiamondWindow* AddDialog(engine::Engine& e, engine::Transform* parent) {
  const shell::UiBuilder ui{e};
  engine::GameObject* holder = ui.Node(parent, {.name = "Buy Diamond Window"});
  auto* dialog = holder->AddComponent<BuyDiamondWindow>();
  MessageWindow* popup =
      ui.Popup(&holder->transform(), {.name = "Exchange", .depth = kDialogDepth});
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(
      t,
      {.name = "Frame", .sprite = "dialog_frame", .size = {440, 520}, .depth = kDialogDepth + 1});
  dialog->title = ui.Label(t, {.name = "Title",
                               .pos = {0, 215, 0},
                               .fontSize = 30,
                               .width = 400,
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

  // Short of diamonds, the plus button tells the player so.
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
  engine::GameObject* plus = ui.Node(t, {.name = "Plus"});
  plus->AddComponent<TouchMessage>()->sendObjects.push_back({&notice->gameObject(), "Open"});
  dialog->plusButton = plus;
  dialog->window = popup;
  return dialog;
}

}  // namespace

void ItemShopList::Update() {
  auto* save = SaveData::instance;
  if (!save) return;
  if (auto* button = catCapacityButton.Get()) {
    auto step = CatCapacityStep(save->data.catCapacityCurrent);
    button->gameObject().SetActive(step.has_value());
    if (step) button->itemType = *step;
  }
  if (auto* button = babyCapacityButton.Get()) {
    button->gameObject().SetActive(save->data.babyCatCapacityCurrent <
                                   SaveData::babyCatCapacityMax);
  }
}

namespace shop {

ItemShopParts AddItemShop(engine::Engine& e, engine::UIRoot& root, Header* header) {
  const shell::UiBuilder ui{e};
  ItemShopParts parts;
  engine::Transform* top = &ui.Node(&root.transform(), {.name = "Item Shop Layer"})->transform();
  MessageWindow* shop = ui.Popup(top, {.name = "Item Shop", .depth = kShopDepth});
  engine::Transform* t = shell::PopupContent(shop);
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
                .pos = {0, -370, 0},
                .size = {200, 64},
                .depth = kShopDepth + 2,
                .target = &shop->gameObject(),
                .method = "Close",
                .caption = Text("とじる", "Close")});
  // The list lives in the window, so it keeps the offer current only while the shop is shown.
  parts.dialog = AddDialog(e, top);

  const ShopItemType offer[] = {
      ShopItemType::ContinueTicket, ShopItemType::LifeUp,          ShopItemType::LifeLimitPlus,
      ShopItemType::StarBubble,     ShopItemType::Reflection,      ShopItemType::BombBubble,
      ShopItemType::AllColorBubble, ShopItemType::SameColorBubble, ShopItemType::BuyCat1,
      ShopItemType::CatCapacity2,   ShopItemType::BabyCapacity,
  };
  auto* list = shop->window.Get()->AddComponent<ItemShopList>();
  for (size_t i = 0; i < std::size(offer); ++i) {
    float x = (static_cast<float>(i % 3) - 1) * 160;
    float y = 240 - static_cast<float>(i / 3) * 160;
    auto* button = ItemButton(e, t, offer[i], {x, y, 0}, parts.dialog);
    if (offer[i] == ShopItemType::CatCapacity2) list->catCapacityButton = button;
    if (offer[i] == ShopItemType::BabyCapacity) list->babyCapacityButton = button;
    parts.buttons.push_back(button);
  }
  parts.shopWindow = shop;
  if (header) {
    header->shopWindow = shop;
    parts.headerButton =
        ui.Button(&header->gameObject().transform(), {.name = "Shop Button",
                                                      .sprite = "button_shop",
                                                      .pos = {-60, -70, 0},
                                                      .size = {120, 50},
                                                      .depth = 41,
                                                      .target = &header->gameObject(),
                                                      .method = "OpenShopWindow",
                                                      .caption = Text("ショップ", "Shop")});
  }
  return parts;
}

}  // namespace shop
