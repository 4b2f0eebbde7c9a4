// The item exchange dialog: shows one catalogue row and trades diamonds for it on yes.
#include "shopcore/BuyDiamondWindow.h"

#include "engine/GameObject.h"
#include "engine/MethodTable.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/TouchMessage.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/ShopNeeds.h"

void BuyDiamondWindow::BindMethods(engine::MethodTable& table) {
  table.Bind("Open", &BuyDiamondWindow::Open);
  table.Bind("Close", &BuyDiamondWindow::Close);
  table.Bind("OnClick", &BuyDiamondWindow::OnClick);
  table.Bind("BuyStart", &BuyDiamondWindow::BuyStart);
  table.Bind("BuyStartDirectDiamond", &BuyDiamondWindow::BuyStartDirectDiamond);
  table.Bind("SetyesButtonPosDefault", &BuyDiamondWindow::SetyesButtonPosDefault);
}

void BuyDiamondWindow::Start() {
  InitBuy();
}

void BuyDiamondWindow::InitBuy() {
  SetTexts();
  if (auto* label = text.Get()) {
    std::string flat = label->text();
    std::erase(flat, '\n');
    label->setText(flat);
  }
  SetyesButtonPosDefault();
}

void BuyDiamondWindow::SetTexts() {
  bool japanese = MainManager::GetLanguageIsJapanese(false);
  if (auto* label = title.Get()) label->setText(japanese ? titleJp : titleEn);
  if (auto* label = text.Get()) label->setText(japanese ? textJp : textEn);
  if (auto* label = text2.Get()) label->setText(QuestionText(japanese));
  if (auto* label = diamondText.Get()) label->setText(PriceText(itemPrise));
}

void BuyDiamondWindow::SetyesButtonPosDefault() {
  auto* yes = yesButton.Get();
  if (yes && yesButtonPosDefault == engine::Vector3()) {
    yesButtonPosDefault = yes->transform().localPosition;
  }
}

void BuyDiamondWindow::Open() {
  OpenPopup();
  SetTexts();
  if (auto* yes = yesButton.Get()) {
    SetyesButtonPosDefault();
    yes->transform().localPosition = {0, yesButtonPosDefault.y, yesButtonPosDefault.z};
  }
}

void BuyDiamondWindow::Close() {
  ClosePopup();
}

void BuyDiamondWindow::OnClick() {
  // A tap that arrives while the dialog closes (or after) buys nothing.
  if (!IsOpen()) return;
  if (directFlag) {
    BuyStartDirectDiamond();
  } else {
    BuyStart();
  }
}

void BuyDiamondWindow::BuyStart() {
  ExchangeOrOfferMore(!directFlag);
}

void BuyDiamondWindow::BuyStartDirectDiamond() {
  // Short of diamonds, direct mode offers the same way to more diamonds as the dialog.
  ExchangeOrOfferMore(false);
}

void BuyDiamondWindow::ExchangeOrOfferMore(bool playSound) {
  auto type = static_cast<ShopItemType>(itemNo);
  // A row that would grant nothing is not sold, and no diamonds are offered for it either.
  if (!BuyDiamondButton::IsSellable(type)) return;
  if (!Exchange(playSound)) RunPlusButton();
}

bool BuyDiamondWindow::Exchange(bool playSound) {
  auto type = static_cast<ShopItemType>(itemNo);
  const auto& row = BuyDiamondButton::Row(type);
  // The dialog may have been filled by hand: the catalogue's price is the one taken.
  if (row.itemPrice != itemPrise || !BuyDiamondButton::Purchase(type)) return false;
  auto extras = buySccessMethodList;
  auto closers = buyCloseMethodList;
  for (const auto& call : extras) call.Send();
  for (const auto& call : closers) call.Send();
  ClosePopup();
  if (playSound) ShopNeeds::Get().playBuySound();
  return true;
}

void BuyDiamondWindow::RunPlusButton() {
  auto* plus = plusButton.Get();
  auto* message = plus ? plus->GetComponent<TouchMessage>() : nullptr;
  if (!message) return;
  auto sends = message->sendObjects;
  for (const auto& send : sends) {
    if (auto* target = send.sendObject.Get())
      target->SendMessage(send.methodName, send.stringParam);
  }
}

bool BuyDiamondWindow::IsOpen() const {
  if (auto* popup = window.Get()) return popup->openFlag();
  return gameObject().activeSelf();
}

void BuyDiamondWindow::OpenPopup() {
  if (auto* popup = window.Get()) {
    popup->Open();
  } else {
    gameObject().SetActive(true);
  }
}

void BuyDiamondWindow::ClosePopup() {
  if (auto* popup = window.Get()) {
    popup->Close();
  } else {
    gameObject().SetActive(false);
  }
}
