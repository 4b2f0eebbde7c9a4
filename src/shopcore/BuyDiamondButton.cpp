// The catalogue's texts and stocks, and the button that sells one row through the dialog.
#include "shopcore/BuyDiamondButton.h"

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MethodTable.h"
#include "shell/MainManager.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/ShopNeeds.h"

// A price of 30 reads "30" in Japanese and "30 Diamond" otherwise.
std::string BuyDiamondButton::GetPriceButtonText(ItemType type) {
  std::string price = std::to_string(GetPriceButton(type));
  return MainManager::GetLanguageIsJapanese(true) ? price : price + " Diamond";
}

std::string BuyDiamondButton::GetDescriptionText(ItemType type) {
  const Item& row = Row(type);
  return MainManager::GetLanguageIsJapanese(false) ? row.textJP : row.textEN;
}

// Works on a copy, so the catalogue row keeps its line breaks; the text on either side of a break
// is joined with nothing put between.
std::string BuyDiamondButton::GetDescriptionTextNonNewLine(ItemType type) {
  std::string text = GetDescriptionText(type);
  std::erase(text, '\n');
  return text;
}

std::string BuyDiamondButton::GetTitleText(ItemType type) {
  const Item& row = Row(type);
  return MainManager::GetLanguageIsJapanese(false) ? row.titleJP : row.titleEN;
}

// -1 means there is no player record or the type has no stock here, which differs from 0, a stock
// that is used up. LifeLimitPlus returns the life limit itself, not a number of purchases.
int BuyDiamondButton::GetItemPossession(ItemType type) {
  auto* save = SaveData::instance;
  if (!save) return -1;
  const auto& d = save->data;
  switch (type) {
    case ItemType::ContinueTicket:
      return d.continuePoint;
    case ItemType::LifeUp:
      return d.chancePoint;
    case ItemType::StarBubble:
      return d.starBubblePoint;
    case ItemType::Reflection:
      return d.reflectionPoint;
    case ItemType::LifeLimitPlus:
      return d.chanceMax;
    case ItemType::BombBubble:
      return d.bombBubblePoint;
    case ItemType::AllColorBubble:
      return d.allColorBubblePoint;
    case ItemType::SameColorBubble:
      return d.sameColorBubblePoint;
    default:
      return -1;
  }
}

void BuyDiamondButton::SetAtlas(const Item& row, engine::UISprite* sprite) {
  if (!sprite) return;
  sprite->atlas = row.itemAtlasName == "Shop" ? ShopAtlases::kShopAtlas : ShopAtlases::kNormalAtlas;
}

void BuyDiamondButton::BindMethods(engine::MethodTable& table) {
  table.Bind("OnClick", &BuyDiamondButton::OnClick);
  table.Bind("OnTap", &BuyDiamondButton::OnTap);
  table.Bind("OnRelease", &BuyDiamondButton::OnRelease);
  table.Bind("OnPress", &BuyDiamondButton::OnPress);
  table.Bind("OpenBuyWindow", &BuyDiamondButton::OpenBuyWindow);
  // BuySccessItem is overloaded; the cast picks the form without arguments for calls by name.
  table.Bind("BuySccessItem",
             static_cast<void (BuyDiamondButton::*)()>(&BuyDiamondButton::BuySccessItem));
}

void BuyDiamondButton::OnClick() {
  if (!onClickFlag) return;
  // The house tutorial's shop step 2 waits for another button.
  if (ShopNeeds::Get().houseTutorialShopStep() == 2) return;
  OpenBuyWindow();
}

// Starts a long press: Update measures the time held from here, and OnRelease cancels it.
void BuyDiamondButton::OnTap() {
  lastTap = static_cast<float>(engine().time().realtimeSinceStartup());
  tapFlg = true;
}

void BuyDiamondButton::OnRelease() {
  tapFlg = false;
}

void BuyDiamondButton::Update() {
  if (!tapFlg || !longTapFlag) return;
  float held = static_cast<float>(engine().time().realtimeSinceStartup()) - lastTap;
  if (held <= longTapDuration) return;
  // Cleared before the dialog opens, so one press opens it once however long it is held.
  tapFlg = false;
  OpenBuyWindow();
  if (auto* target = sendObject.Get(); target && !methodName.empty())
    target->SendMessage(methodName);
}

// The row's texts and price are copied before BuyStart or Open runs, so neither finds those of a
// row sold earlier through the same dialog.
void BuyDiamondButton::OpenBuyWindow() {
  auto* window = buyDiamondWindow.Get();
  if (!window) return;
  const Item& row = Row(itemType);
  window->itemNo = static_cast<int>(itemType);
  // The grant itself is the dialog's direct call to this button; the list holds what follows.
  window->buySccessMethodList.clear();
  for (const auto& call : buySccessMethodList) {
    if (call.target) window->buySccessMethodList.push_back(call);
  }
  if (auto* icon = window->itemSprite.Get()) {
    SetAtlas(row, icon);
    icon->spriteName = row.itemSpriteName;
  }
  window->titleJp = row.titleJP;
  window->titleEn = row.titleEN;
  window->textJp = row.textJP;
  window->textEn = row.textEN;
  window->itemPrise = row.itemPrice;
  window->directFlag = directFlag;
  // With immediateFlag set the purchase starts at once, and Open is not called from here.
  if (immediateFlag) {
    window->BuyStart();
  } else {
    window->Open();
  }
}

// The form called by name: it passes the button's own type to the overload that takes one.
void BuyDiamondButton::BuySccessItem() {
  BuySccessItem(itemType);
}
