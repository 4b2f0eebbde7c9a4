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
#include "shell/UiParts.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/ShopNeeds.h"

namespace ui = shell::ui;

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

using ui::Popup;

engine::Transform* Content(MessageWindow* popup) {
  return ui::PopupContent(popup);
}

// A selling button: frame, icon, name and price.
BuyDiamondButton* ItemButton(engine::Engine& e, engine::Transform* parent, ShopItemType type,
                             engine::Vector3 at, BuyDiamondWindow* dialog) {
  const auto& row = BuyDiamondButton::Row(type);
  engine::GameObject* frame = ui::Button(e, parent, "Item " + row.titleEN, "shop_item_frame", at,
                                         150, 150, kShopDepth + 2, nullptr, "");
  auto* icon = ui::Sprite(e, &frame->transform(), "Icon", row.itemSpriteName, {0, 20, 0}, 70, 70,
                          kShopDepth + 3);
  BuyDiamondButton::SetAtlas(row, icon);
  ui::Label(e, &frame->transform(), "Name", {0, -32, 0}, 18, kInk,
            BuyDiamondButton::GetTitleText(type), 144, kShopDepth + 3);
  ui::Label(e, &frame->transform(), "Price", {0, -56, 0}, 20, {0.1f, 0.35f, 0.8f, 1},
            "◆" + BuyDiamondButton::GetPriceButtonText(type), 144, kShopDepth + 3);
  auto* button = frame->AddComponent<BuyDiamondButton>();
  button->itemType = type;
  button->buyDiamondWindow = dialog;
  return button;
}

BuyDiamondWindow* AddDialog(engine::Engine& e, engine::Transform* parent) {
  engine::GameObject* holder = ui::Node(e, parent, "Buy Diamond Window");
  auto* dialog = holder->AddComponent<BuyDiamondWindow>();
  MessageWindow* popup = Popup(e, &holder->transform(), "Exchange", kDialogDepth);
  engine::Transform* t = Content(popup);
  ui::Sprite(e, t, "Frame", "dialog_frame", {}, 440, 520, kDialogDepth + 1);
  dialog->title = ui::Label(e, t, "Title", {0, 215, 0}, 30, kInk, "", 400, kDialogDepth + 2);
  dialog->itemSprite = ui::Sprite(e, t, "Item", "", {0, 120, 0}, 110, 110, kDialogDepth + 2);
  auto* text = ui::Label(e, t, "Text", {0, 10, 0}, 22, kInk, "", 400, kDialogDepth + 2);
  text->SetDimensions(400, 90);
  dialog->text = text;
  dialog->diamondText =
      ui::Label(e, t, "Price", {0, -60, 0}, 28, {0.1f, 0.35f, 0.8f, 1}, "", 200, kDialogDepth + 2);
  dialog->text2 = ui::Label(e, t, "Question", {0, -110, 0}, 22, kInk, "", 400, kDialogDepth + 2);
  // The dialog centres its yes button when it opens; no is the cross in the corner.
  dialog->yesButton = ui::Button(e, t, "Yes", "button_yes", {0, -195, 0}, 200, 70, kDialogDepth + 3,
                                 holder, "OnClick", Text("交換する", "Use"));
  ui::Button(e, t, "No", "button_close_x", {190, 230, 0}, 56, 56, kDialogDepth + 3, holder, "Close",
             "×");

  // Short of diamonds, the plus button tells the player so.
  MessageWindow* notice = Popup(e, parent, "Diamond Shortage", kNoticeDepth);
  notice->autoCloseTime = 2;
  // A tap anywhere dismisses it sooner.
  ui::Button(e, &notice->fillter.Get()->transform(), "Dismiss", ui::kScreenSprite, {},
             engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight, kNoticeDepth,
             &notice->gameObject(), "Close")
      ->GetComponent<engine::UISprite>()
      ->color.a = 0;
  ui::Sprite(e, Content(notice), "Frame", "dialog_frame", {}, 380, 160, kNoticeDepth + 1);
  ui::Label(e, Content(notice), "Text", {}, 24, kInk,
            Text("ダイヤモンドが足りません", "Not enough diamonds"), 340, kNoticeDepth + 2);
  engine::GameObject* plus = ui::Node(e, t, "Plus");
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
  ItemShopParts parts;
  engine::Transform* top = &ui::Node(e, &root.transform(), "Item Shop Layer")->transform();
  MessageWindow* shop = Popup(e, top, "Item Shop", kShopDepth);
  engine::Transform* t = Content(shop);
  ui::Sprite(e, t, "Frame", "dialog_frame", {0, -20, 0}, 510, 800, kShopDepth + 1);
  ui::Label(e, t, "Title", {0, 340, 0}, 34, kInk, Text("ショップ", "Shop"), 400, kShopDepth + 2);
  ui::Button(e, t, "Close", "button_close", {0, -370, 0}, 200, 64, kShopDepth + 2,
             &shop->gameObject(), "Close", Text("とじる", "Close"));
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
    parts.headerButton = ui::Button(
        e, &header->gameObject().transform(), "Shop Button", "button_shop", {-60, -70, 0}, 120, 50,
        41, &header->gameObject(), "OpenShopWindow", Text("ショップ", "Shop"));
  }
  return parts;
}

}  // namespace shop
