// The house's popups (the notice, the two tired windows, the house name, the menu) and the pictures
// of the furniture slots when the furniture shop places or takes back an item.
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "house/BowlManager.h"
#include "house/CageManager.h"
#include "house/CatSelectWindow.h"
#include "house/FurnitureManager.h"
#include "house/NameInputWindow.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondButton.h"
#include "stage/UnlockManager.h"

namespace {
// Fills and opens the house's popups and passes a shop item's picture to the slot it belongs to.
// One notice window serves the full house, a failed purchase and the server report, so its text
// and layout are set again before each opening. The two tired windows exclude each other, and
// TiredFirst lets the longer one appear once. Windows are looked up through their handles at each
// call, and a missing one is skipped.
bool Jp() {
  return MainManager::GetLanguageIsJapanese(false);
}

bool IsOpen(const engine::Handle<MessageWindow>& h) {
  MessageWindow* w = h.Get();
  return w && w->openFlag();
}
}  // namespace

void CageManager::OpenCatOverWindow(const std::string& text) {
  // An earlier two-button use may have left the text raised to 30 and OK moved to 100, so the
  // layout goes back to the single button first.
  SetCatOverWindow(false);
  if (MessageWindow* w = catOverWindow.Get()) {
    w->setText(text);
    w->Open();
  }
}

void CageManager::SetCatOverWindow(bool buttonActive) {
  MessageWindow* w = catOverWindow.Get();
  engine::UILabel* text = w ? w->textMesh.Get() : nullptr;
  if (text) text->transform().localPosition.y = buttonActive ? 30.0f : 0.0f;
  // A second button takes the left half; the window's own OK moves aside for it.
  if (engine::Transform* ok = w ? shell::PopupContent(w)->Find("OK") : nullptr)
    ok->localPosition.x = buttonActive ? 100.0f : 0.0f;
  // With a second button the layout alone changes here; switching that button on is left to the
  // caller. Without one, both of the selection's buttons are hidden.
  if (buttonActive) return;
  if (CatSelectWindow* select = catSelectWindow.Get()) {
    if (engine::GameObject* buy = select->catBuyButtonObject.Get()) buy->SetActive(false);
    if (engine::GameObject* other = select->selectButtonObject.Get()) other->SetActive(false);
  }
}

void CageManager::OpenUserTiredWindow() {
  SaveData* save = SaveData::instance;
  // With no chance points left the longer window comes first. Once it has been shown TiredFirst is
  // false, so the next call at 0 points falls through to the short text.
  if (save && save->data.chancePoint <= 0 && TiredFirst) {
    OpenUserTiredMaxWindow();
    return;
  }
  if (IsOpen(userTiredMaxWindow)) return;
  if (MessageWindow* w = userTiredWindow.Get()) {
    w->setText(Jp() ? "どうぶつが疲れました。" : "Animal was tired.");
    w->Open();
  }
}

void CageManager::OpenUserTiredMaxWindow() {
  // If the short window is still open nothing more opens, and TiredFirst stays true for a later
  // try.
  if (!TiredFirst || IsOpen(userTiredWindow)) return;
  MessageWindow* w = userTiredMaxWindow.Get();
  if (!w) return;
  // Cleared only once the window is known to exist, so a missing one does not use up the single
  // showing. The flag is static and outlives this house object.
  TiredFirst = false;
  w->setText(Jp() ? "どうぶつの元気がないよ。\nライフ回復までもう少し待ってね。\n回復しないと撫で数"
                    "は増えないよ。"
                  : "Animal was tired.\nPlease wait until life recovery.\nWill not increase the "
                    "number of times you have stroked until recovery.");
  if (engine::UILabel* l = buyLifeLabel.Get())
    l->setText(MainManager::GetLanguageIsJapanese(true) ? "今すぐ撫でる" : "Let's stroked");
  w->Open();
}

void CageManager::BuyLifeForStroke() {
  // Closed whether or not the purchase succeeds, so the notice of a failed one does not open over
  // it.
  if (MessageWindow* w = userTiredMaxWindow.Get()) w->Close();
  if (!BuyDiamondButton::Purchase(BuyDiamondButton::ItemType::LifeUp))
    OpenCatOverWindow(Jp() ? "ダイヤモンドが足りないよ！" : "Not enough diamonds!");
}

bool CageManager::CheckWindowOpen() {
  for (auto& h : messageWindowList_) {
    // Goes by the window's active state in the scene, not by the open flag that IsOpen reads.
    if (MessageWindow* w = h.Get(); w && w->GetWindowActiveInHierarchy()) return true;
  }
  return false;
}

void CageManager::ChangeFurnitureSprite(ShopCategory category, int itemId) {
  FurnitureManager* slot = nullptr;
  switch (category) {
    case ShopCategory::Bed:
      slot = bed.Get();
      break;
    case ShopCategory::Board:
      slot = board.Get();
      break;
    case ShopCategory::Floor:
      slot = floor.Get();
      break;
    case ShopCategory::Wall:
      slot = wall.Get();
      break;
    case ShopCategory::Window:
      slot = window.Get();
      break;
    case ShopCategory::Dangle:
      slot = dangle.Get();
      break;
    case ShopCategory::Toy:
      slot = toy.Get();
      break;
    // Bowl and food are both drawn by the bowl's own manager, not by a FurnitureManager, so these
    // cases return before the shared slot call at the end.
    case ShopCategory::Bowl:
      if (BowlManager* b = bowl.Get()) b->ChangeSprite(itemId);
      return;
    case ShopCategory::Food:
      if (BowlManager* b = bowl.Get()) b->ChangeFoodSprite(itemId);
      return;
    default:
      return;
  }
  if (slot) slot->ChangeSprite(itemId);
}

void CageManager::OpenCatMaxUp() {
  SaveData* save = SaveData::instance;
  CatSelectWindow* select = catSelectWindow.Get();
  if (!save) return;
  std::optional<ShopItemType> offer = house::CatCapacityOffer(save->data.catCapacityCurrent);
  BuyDiamondButton* buy = select ? select->button.Get() : nullptr;
  // A missing buy button ends in the same notice as a house with no larger capacity to offer.
  if (!offer || !buy) {
    OpenCatOverWindow(Jp() ? "どうぶつがいっぱいです。\nこれ以上拡張出来ません。"
                           : "Animal is full!");
    return;
  }
  // The type is set before the window opens, since the button may still hold one from an earlier
  // offer.
  buy->itemType = *offer;
  buy->OpenBuyWindow();
}

void CageManager::CatOpenCommunication(int catNo, int identityNo, int scale) {
  SaveData* save = SaveData::instance;
  if (!save) return;
  if (save->HasPendingAction()) {
    OpenCatOverWindow(Jp() ? "他のどうぶつが通信してるよ。" : "Others Animal communicating");
    return;
  }
  // The answer can arrive after the house is gone, so the callback holds a handle and not a bare
  // pointer. It ignores the answer's number: any result closes the notice.
  engine::Handle<CageManager> self(this);
  // The notice stays while the server is asked and closes with its answer.
  auto answered = [self](int) {
    CageManager* house = self.Get();
    if (MessageWindow* w = house ? house->catOverWindow.Get() : nullptr) w->Close();
  };
  engine::Handle<engine::Component> receiver(this);
  // A request that was not sent gets no notice, as no answer would come to close it.
  if (!save->SendGetCatData(catNo, identityNo, scale, ORMAccess::Cat, receiver, answered)) return;
  OpenCatOverWindow(Jp() ? "通信しています。" : "Communicating.");
}

void CageManager::DebugCatButton() {}

void CageManager::CreateBackground() {}

void CageManager::DebugAchieveButton() {
  if (UnlockManager* u = unlockManager.Get())
    u->UnlockAchieve(static_cast<int>(ShopCategory::Diamond), 1, 1);
}

// Opens even when a house name is already saved; the end of the tutorial asks for one only while
// it is empty.
void CageManager::OpenNameInputWindow() {
  if (NameInputWindow* w = nameInputWindow.Get()) w->Open();
}

void CageManager::OpenMenuWindow() {
  if (MessageWindow* w = menuWindow.Get()) w->Open();
}

void CageManager::OpenMixingFromMenu() {
  if (MessageWindow* w = menuWindow.Get()) w->Close();
  // The selection opens in its mixing view, or says why it cannot (the level, a full nursery).
  if (CatSelectWindow* w = catSelectWindow.Get()) w->OpenCoupling();
}

void CageManager::OpenNameInputWindowFromMenu() {
  if (MessageWindow* w = menuWindow.Get()) w->Close();
  OpenNameInputWindow();
}
