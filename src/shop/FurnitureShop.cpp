/*
 * Builds the furniture shop as a popup whose content object carries a ShopWindow, then gives that
 * window its tabs, its tiles and the functions that make more of them. A purchase sends messages
 * to the content object, which refreshes the list and opens a separate success popup. When a
 * CageManager is given, opening, buying and closing also report to its tutorial. The returned
 * parts let the caller reach the pieces made here.
 */
#include "shop/FurnitureShop.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "house/CageManager.h"
#include "house/FurnitureManager.h"
#include "shell/HouseFurniture.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shop/ShopRows.h"
#include "shop/ShopWindow.h"
#include "shopcore/BuyDiamondWindow.h"

namespace shop {
namespace {

// Base for the whole shop: the filter is at 300, the frame at 301, title and close button at 302,
// tabs from 303. Content added later has to stay below kSuccessDepth.
constexpr int kDepth = 300;
// Far enough above kDepth that the success popup covers the shop: its filter is at 360, frame 361,
// text 362, OK button 363 and caption 364.
constexpr int kSuccessDepth = 360;
const engine::Color kInk{0.25f, 0.18f, 0.12f, 1};

// Passing true asks for the language of buttons, which is what the pictures and captions here use.
bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

MessageWindow* AddSuccessPopup(engine::Engine& e, engine::Transform* parent) {
  const shell::UiBuilder ui{e};
  // Hung on the shop's parent rather than its content, so hiding the shop window does not hide
  // this popup with it.
  MessageWindow* popup = ui.Popup(parent, {.name = "Buy Success Window", .depth = kSuccessDepth});
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(
      t,
      {.name = "Frame", .sprite = "dialog_frame", .size = {380, 220}, .depth = kSuccessDepth + 1});
  // Left without text here; the message is filled in through the popup's textMesh.
  popup->textMesh = ui.Label(t, {.name = "Text",
                                 .pos = {0, 30, 0},
                                 .fontSize = 24,
                                 .width = 340,
                                 .depth = kSuccessDepth + 2,
                                 .color = kInk});
  // Close goes to the popup's node, which stays active, and not to the window inside it. With both
  // captions given, this one follows a later language change.
  ui.Button(t, {.name = "OK",
                .sprite = "button_small",
                .pos = {0, -55, 0},
                .size = {150, 56},
                .depth = kSuccessDepth + 3,
                .target = &popup->gameObject(),
                .method = "Close",
                .caption = "OK",
                .captionJp = shell::kOkJp});
  return popup;
}

// The house's button: its pictures are children so the tutorial can draw them over its filter.
engine::GameObject* AddShopButton(engine::Engine& e, engine::Transform* parent, engine::Vector3 at,
                                  MessageWindow* popup, CageManager* house) {
  const shell::UiBuilder ui{e};
  // A clear touch area; the pictures are its children.
  engine::GameObject* button = ui.Button(parent, {.name = "Shop Button",
                                                  .sprite = "",
                                                  .pos = at,
                                                  .size = {96, 64},
                                                  .depth = 30,
                                                  .target = &popup->gameObject(),
                                                  .method = "Open"});
  // The tutorial learns of the opening from the shop itself.
  if (house) popup->openFinishMethodList.emplace_back(&house->gameObject(), "TutorialBuy");
  // The picture is chosen when the button is built, so a later language change does not swap it by
  // itself.
  ui.Sprite(&button->transform(), {.name = "Sprite",
                                   .sprite = Jp(true) ? "goods_shop_jp" : "goods_shop",
                                   .size = {96, 64},
                                   .depth = 30});
  engine::UISprite* mark = ui.Sprite(
      &button->transform(),
      {.name = "New", .sprite = "shop_new", .pos = {38, 28, 0}, .size = {44, 22}, .depth = 31});
  mark->gameObject().SetActive(false);
  // The component sits on the button, which stays active, so it can switch the hidden mark on;
  // placed on the mark itself it would be inactive too.
  button->AddComponent<GetFurnutureShopNew>()->newSprite = mark;
  return button;
}

}  // namespace

FurnitureShopParts AddFurnitureShop(engine::Engine& e, engine::Transform* parent,
                                    BuyDiamondWindow* dialog, CageManager* house,
                                    engine::Vector3 buttonAt) {
  const shell::UiBuilder ui{e};
  FurnitureShopParts parts;
  MessageWindow* popup = ui.Popup(parent, {.name = "Furniture Shop", .depth = kDepth});
  engine::Transform* t = shell::PopupContent(popup);
  ui.Sprite(t, {.name = "Frame",
                .sprite = "dialog_frame",
                .pos = {0, -20, 0},
                .size = {510, 800},
                .depth = kDepth + 1});
  ui.Sprite(t, {.name = "Title",
                .sprite = Jp(true) ? "tx_goods_shop_jp" : "tx_goods_shop",
                .pos = {0, 332, 0},
                .size = {300, 64},
                .depth = kDepth + 2});
  // Kept in a variable because its touch box is handed to the house further down and the button is
  // returned in the parts.
  engine::GameObject* close = ui.Button(t, {.name = "Close",
                                            .sprite = "button_close",
                                            .pos = {0, -362, 0},
                                            .size = {200, 64},
                                            .depth = kDepth + 2,
                                            .target = &popup->gameObject(),
                                            .method = "Close",
                                            .caption = Jp(true) ? "とじる" : "Close"});

  // The same object that `t` belongs to. It is inactive until the popup opens, so ShopWindow is
  // added to a hidden object.
  engine::GameObject* holder = popup->window.Get();
  auto* window = holder->AddComponent<ShopWindow>();
  window->baseCategory = ShopCategory::Bed;
  // A tab for every furniture category the catalogue sells.
  window->tabCategoryList.clear();
  // Tabs keep the catalogue's order. A category that GetItemType answers with Max has no item type
  // to sell and gets no tab.
  for (const auto& f : shell::HouseFurniture::All()) {
    auto category = static_cast<ShopCategory>(f.shopCategory);
    if (BuyDiamondWindow::GetItemType(category) != ShopItemType::Max)
      window->tabCategoryList.push_back(category);
  }
  window->buySuccessWindow = AddSuccessPopup(e, parent);

  engine::UIScrollView* tabs = AddScrollArea(e, t, {0, 262, 0}, {450, 84}, true);
  window->tabItemObject = &tabs->gameObject();
  TabItem* tabBase = MakeTab(e, &tabs->transform(), kDepth + 3);
  // Two tab steps left of the centre, so five tabs one step apart would lie evenly around the
  // middle: -2, -1, 0, 1 and 2 steps.
  tabBase->transform().localPosition = {-2 * ShopWindow::tabDistanceX, 0, 0};
  window->tabItemBase = tabBase;
  // Holds the engine by reference and is called later by the window, so the engine must outlive
  // it.
  window->makeTabItem = [&e](engine::Transform* p) { return MakeTab(e, p, kDepth + 3); };

  engine::UIScrollView* items = AddScrollArea(e, t, {0, -45, 0}, {380, 500}, false);
  window->draggablePanel = items;
  RowParts rows{.dialog = dialog, .afterBuy = {}, .depth = kDepth};
  // Listed in this order: rebuild the item list first, then open the success popup. Both go by
  // name to the object that carries ShopWindow, so that object must answer to them.
  rows.afterBuy = {{holder, "CreateShopitemList", ""}, {holder, "OpenBuySuccessWindow", ""}};
  // Must be added before the lambda below copies `rows`; later additions would not reach the tiles
  // it makes.
  if (house) rows.afterBuy.emplace_back(&house->gameObject(), "TutorialPut", "");
  ShopItem* base = MakeFurnitureTile(e, &items->transform(), rows);
  // Half a tile step left of the centre, so a second tile one full step on lands just as far to
  // the right.
  base->transform().localPosition = {-ShopWindow::itemDistanceX / 2, 150, 0};
  window->shopItemBase = base;
  // `rows` is copied because it is a local that is gone when the window calls this. The house and
  // the dialog are plain pointers and must live as long as tiles can be made.
  window->makeShopItem = [&e, rows, house](engine::Transform* p) {
    ShopItem* row = MakeFurnitureTile(e, p, rows);
    row->cageManager = house;
    return row;
  };

  // The house is optional: without one the shop is built the same but sends no tutorial messages.
  // With one, closing reports TutorialEnd, and the house gets both scroll views and the close
  // button's box.
  if (house) {
    popup->closeFinishMethodList.emplace_back(&house->gameObject(), "TutorialEnd");
    house->tabscroll = tabs;
    house->Itemscroll = items;
    // Button adds this box to everything it builds, so the lookup finds one.
    house->shopCloseButton = close->GetComponent<engine::UIBoxCollider>();
  }
  parts.popup = popup;
  parts.window = window;
  parts.closeButton = close;
  // An empty node, hidden from the start and returned in the parts so the caller can reach it.
  parts.tapJoyObject = ui.Node(t, {.name = "TapJoy Offer", .pos = {-180, -370, 0}});
  parts.tapJoyObject->SetActive(false);
  parts.shopButton = AddShopButton(e, parent, buttonAt, popup, house);
  // Done after AddShopButton because the button does not exist before that call.
  if (house) house->shopButton = parts.shopButton;
  return parts;
}

}  // namespace shop
