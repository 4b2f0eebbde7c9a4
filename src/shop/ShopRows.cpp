/*
 * Builds the pieces a shop window is made of: the furniture card, the item row, the stock counter,
 * the category tab and the clipped area that scrolls them. The makers of cards, rows, counters and
 * tabs create a node, put its component on it and store the child sprites and labels in the
 * component's fields. Pictures and words that depend on the item stay empty here; for cards and
 * rows, ShopItem's Init and Update fill them through those fields. Depths are offsets from the
 * caller's base, so children draw over their frame.
 */
#include "shop/ShopRows.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "shell/UiBuilder.h"
#include "shop/ShopWindow.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"

namespace shop {
namespace {

const engine::Color kInk{0.25f, 0.18f, 0.12f, 1};
const engine::Color kPrice{0.1f, 0.35f, 0.8f, 1};

// The buy button: a diamond and the price on a button that opens the exchange dialog.
void AddBuyButton(const shell::UiBuilder& ui, ShopItem* item, engine::Vector3 at,
                  shell::UiSize size, const RowParts& p) {
  // No target or method is given: the BuyDiamondButton added to this same object below carries the
  // dialog and the calls to make after a purchase.
  engine::GameObject* b = ui.Button(&item->transform(), {.name = "Buy Button",
                                                         .sprite = "shop_buy_button",
                                                         .pos = at,
                                                         .size = size,
                                                         .depth = p.depth + 4});
  engine::Transform* t = &b->transform();
  // Placed from the left edge: a button 110 wide puts the diamond's centre at -37, so it covers
  // -49 to -25.
  ui.Sprite(t, {.name = "Diamond",
                .sprite = "icon_diamond",
                .pos = {-size.width / 2.0f + 18, 0, 0},
                .size = {24, 24},
                .depth = p.depth + 5});
  // Shifted right to clear the diamond: at width 110 the label is 70 wide around 12 and starts at
  // -23, just past the diamond's edge at -25.
  item->priceLabel = ui.Label(t, {.name = "Price",
                                  .pos = {12, 0, 0},
                                  .fontSize = 18,
                                  .width = size.width - 40,
                                  .depth = p.depth + 5,
                                  .color = kPrice});
  // A tall button holds the price over its unit, each line at the row's reading size.
  item->priceLabel->SetDimensions(size.width - 40, size.height - 8);
  auto* buy = b->AddComponent<BuyDiamondButton>();
  buy->buyDiamondWindow = p.dialog;
  buy->buySccessMethodList = p.afterBuy;
  // Init passes the item type on through this field and Update hides the button by it, so a row
  // without it could not be bought from.
  item->buyDiamondButton = buy;
}

}  // namespace

// The grade plate, the buy button and the use button share one spot at y -61. Update picks among
// them by the row's flags: the plate when locked, buy when open and not owned, use when owned.
ShopItem* MakeFurnitureTile(engine::Engine& e, engine::Transform* parent, const RowParts& p) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = "Furniture"});
  auto* item = node->AddComponent<ShopItem>();
  engine::Transform* t = &node->transform();
  ui.Sprite(
      t, {.name = "Frame", .sprite = "shop_item_frame", .size = {170, 164}, .depth = p.depth + 2});
  item->itemSprite =
      ui.Sprite(t, {.name = "Icon", .pos = {0, 52, 0}, .size = {92, 52}, .depth = p.depth + 3});
  // Update greys the picture of a locked item only if this field is set, so it must be filled
  // although the sprite itself is switched off at the end.
  item->lockSprite = ui.Sprite(t, {.name = "Lock",
                                   .sprite = "item_lock",
                                   .pos = {62, 58, 0},
                                   .size = {28, 32},
                                   .depth = p.depth + 4});
  item->useLabel = ui.Sprite(t, {.name = "In Use",
                                 .sprite = "shop_in_use",
                                 .pos = {-40, 62, 0},
                                 .size = {78, 30},
                                 .depth = p.depth + 4});
  // The level that opens it, in white on a dark plate (the card is cream) where the buy button
  // stands once it is open, on one line: the picture stays in sight.
  engine::UISprite* plate = ui.Sprite(t, {.name = "Grade Plate",
                                          .sprite = "shop_grade_plate",
                                          .pos = {0, -61, 0},
                                          .size = {150, 28},
                                          .depth = p.depth + 4});
  // The label has to be a child of the plate: Update shows and hides the label's parent with the
  // lock, unless that parent is the card itself.
  item->gradeLabel = ui.Label(
      &plate->transform(), {.name = "Grade", .fontSize = 18, .width = 136, .depth = p.depth + 5});
  item->gradeLabel->SetDimensions(136, 24);
  // The smallest face a player reads; five lines fit between the picture and the button, off the
  // frame's rim.
  engine::UILabel* text = ui.Label(t, {.name = "Description",
                                       .pos = {0, -11, 0},
                                       .fontSize = 14,
                                       .width = 150,
                                       .depth = p.depth + 3,
                                       .color = kInk});
  // Centred at -11, the 70 units run from 24 down to -46, between the picture's lower edge at 26
  // and the button's top at -47.
  text->SetDimensions(150, 70);
  item->descriptionLabel = text;
  // The buttons keep clear of the card's rim.
  AddBuyButton(ui, item, {0, -61, 0}, {150, 28}, p);
  // The press is sent by name to the card's node, so "Click" must match the name ShopItem binds in
  // BindMethods.
  engine::GameObject* use = ui.Button(t, {.name = "Use Button",
                                          .sprite = "bt_put",
                                          .pos = {0, -61, 0},
                                          .size = {150, 28},
                                          .depth = p.depth + 4,
                                          .target = node,
                                          .method = "Click"});
  item->useButton = use;
  // The button's own background sprite: Update swaps it between the put, remove and in-use
  // pictures, so "bt_put" is just the starting one.
  item->useButtonSprite = use->GetComponent<engine::UISprite>();
  item->useButtonLabel = ui.Label(
      &use->transform(), {.name = "Label", .fontSize = 18, .width = 140, .depth = p.depth + 5});
  // Only the object is hidden; the field stays set, and that is what Update tests before tinting.
  item->lockSprite->gameObject().SetActive(false);
  return item;
}

// A row for things that are bought and not placed: it has no lock, grade, in-use mark or use
// button, and ShopItem skips those fields when they are empty.
ShopItem* MakeItemRow(engine::Engine& e, engine::Transform* parent, const RowParts& p) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = "Item"});
  auto* item = node->AddComponent<ShopItem>();
  engine::Transform* t = &node->transform();
  ui.Sprite(
      t, {.name = "Frame", .sprite = "shop_item_frame", .size = {430, 100}, .depth = p.depth + 2});
  item->itemSprite =
      ui.Sprite(t, {.name = "Icon", .pos = {-170, 8, 0}, .size = {60, 60}, .depth = p.depth + 3});
  // Filled once by Init, for example "x5", and not refreshed by Update.
  item->addNumLabel = ui.Label(t, {.name = "Amount",
                                   .pos = {-170, -34, 0},
                                   .fontSize = 16,
                                   .width = 70,
                                   .depth = p.depth + 3,
                                   .color = kInk});
  // Between the picture and the buy button, with a margin on either side so the words never
  // run into the button; two lines hold the longest at the size the rest of the shop reads at.
  engine::UILabel* text = ui.Label(t, {.name = "Description",
                                       .pos = {-25, 0, 0},
                                       .fontSize = 18,
                                       .width = 210,
                                       .depth = p.depth + 3,
                                       .color = kInk});
  // The text spans -130 to 80. The picture ends at -140 and the buy button starts at 90, which
  // leaves 10 units on either side; widening any of the three eats into that margin.
  text->SetDimensions(210, 80);
  item->descriptionLabel = text;
  // Clear of the row's rim on the right.
  AddBuyButton(ui, item, {145, 0, 0}, {110, 60}, p);
  return item;
}

// Leaves the picture and the number empty and the node at its parent's origin; placing it is up to
// the caller.
PossessionItem* MakeCounter(engine::Engine& e, engine::Transform* parent, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = "Counter"});
  auto* counter = node->AddComponent<PossessionItem>();
  counter->itemSprite = ui.Sprite(
      &node->transform(), {.name = "Icon", .pos = {-28, 0, 0}, .size = {40, 40}, .depth = depth});
  counter->possessionLabel = ui.Label(&node->transform(), {.name = "Num",
                                                           .pos = {22, 0, 0},
                                                           .fontSize = 20,
                                                           .width = 64,
                                                           .depth = depth,
                                                           .color = kInk});
  return counter;
}

// The tab component sits on the button's own object, so tabSprite is the button's background, and
// setting its picture changes the face of the whole tab.
TabItem* MakeTab(engine::Engine& e, engine::Transform* parent, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* button =
      ui.Button(parent, {.name = "Tab", .sprite = "", .size = {80, 62}, .depth = depth});
  auto* tab = button->AddComponent<TabItem>();
  tab->tabSprite = button->GetComponent<engine::UISprite>();
  tab->itemNameLabel = ui.Label(&button->transform(), {.name = "Name",
                                                       .pos = {0, -4, 0},
                                                       .fontSize = 15,
                                                       .width = 70,
                                                       .depth = depth + 1,
                                                       .color = kInk});
  // Hangs over the upper right corner on purpose: it reaches 46 across and 36 up, while the tab's
  // half size is 40 by 31.
  tab->newSprite = ui.Sprite(&button->transform(), {.name = "New",
                                                    .sprite = "shop_new",
                                                    .pos = {26, 26, 0},
                                                    .size = {40, 20},
                                                    .depth = depth + 2});
  return tab;
}

// Gives the rows a panel of their own, so they can be clipped and dragged apart from the window's
// fixed frame, title and buttons.
engine::UIScrollView* AddScrollArea(engine::Engine& e, engine::Transform* parent,
                                    engine::Vector3 pos, engine::Vector2 clipSize,
                                    bool horizontal) {
  const shell::UiBuilder ui{e};
  engine::GameObject* area =
      ui.Node(parent, {.name = horizontal ? "Tab Panel" : "Item Panel", .pos = pos});
  // Panels draw in order of depth, so the new one takes the depth of the nearest panel above it,
  // or 0 without one. Left at 0 inside a popup of depth 300, the rows would fall behind the popup.
  int depth = 0;
  if (auto* above = parent->gameObject().GetComponentInParent<engine::UIPanel>())
    depth = above->depth;
  auto* panel = area->AddComponent<engine::UIPanel>();
  panel->depth = depth;
  // Cuts off whatever lies outside clipSize, so rows scrolled past the edge do not cover the
  // frame. Contents must fit the fixed axis: the 430 wide item rows go into an area 440 wide.
  panel->clipping = true;
  panel->clipSize = clipSize;
  auto* scroll = area->AddComponent<engine::UIScrollView>();
  scroll->movement = horizontal ? engine::UIScrollView::Movement::Horizontal
                                : engine::UIScrollView::Movement::Vertical;
  return scroll;
}

}  // namespace shop
