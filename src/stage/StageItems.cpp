// The paid helps of a play: the star bubble, the reflection, eight more moves, the start offer
// of one more move, and the board's pause around their windows.
#include "bubble/BubbleManager.h"
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/UIBoxCollider.h"
#include "shell/GearSetting.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/ShareButtons.h"
#include "shopcore/Spend.h"
#include "stage/StageModeManager.h"
#include "stage/StageNeeds.h"

#include "shell/GearSetting.h"
#include "stage/StageUi.h"

using namespace stageui;

// Goes on only when the draw falls below StageRewardParcent: at 30, a draw of 29 passes and 30
// does not. The board is stopped only once the offer is really opened.
void StageModeManager::MissionFinish() {
  if (stageNo < DiamondShop::StageRewardStart) return;
  if (engine().random().Range(0, 100) >= DiamondShop::StageRewardParcent) return;
  // An offer whose video cannot play would be a button that does nothing.
  if (!StageNeeds::Get().rewardedVideoReady()) return;
  stage::OpenPopup(rewardWindow);
  Stop();
}

void StageModeManager::PlayPlusOneAnimation() {
  engine::GameObject* l = plusOneLabel.Get();
  if (!l) return;
  l->SetActive(true);
  engine::TweenParams p;
  p.kind = engine::TweenKind::Move;
  p.y = 50.0f;
  p.isLocal = true;
  p.time = 0.8f;
  p.ease = engine::EaseType::linear;
  // The tween calls back by method name on this object, so the name must match the method that
  // hides the label again.
  p.onComplete.method = "PlayPlusOneAnimationEnd";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(l, p);
}

void StageModeManager::PlayPlusOneAnimationEnd() {
  Show(plusOneLabel, false);
}

// Shows either the price or the owned count, never both: at zero points the price label is filled
// and the count labels hidden, otherwise the reverse.
void StageModeManager::UpdateShop() {
  SaveData* s = SaveData::instance;
  if (!s) return;
  // The board pays for the star bubble when it fires; then the button is no longer armed.
  BubbleManager* b = Board();
  if (useStarBubbleFlag && b && !b->logic.starBubbleFlag) StarBubbleUsed();
  if (s->data.starBubblePoint <= 0) {
    SetText(priceLabel,
            "x" + std::to_string(BuyDiamondButton::GetPriceButton(starBubbleBuyButton)));
    Show(price, true);
    for (auto& l : shopStarBubbleList) ShowW(l, false);
  } else {
    Show(price, false);
    for (auto& l : shopStarBubbleList) {
      ShowW(l, true);
      SetText(l, "x" + std::to_string(s->data.starBubblePoint));
    }
  }
}

void StageModeManager::StarBubbleUsed() {
  useStarBubbleFlag = false;
  Show(checkSprite, false);
}

// Derives the look of the reflection button from the board's reflectFlag on every call. The
// collider is switched only when its state differs from the wanted one; without a board the button
// counts as unused.
void StageModeManager::UpdateCheck() {
  BubbleManager* b = Board();
  bool on = b && b->logic.reflectFlag;
  Show(checkSpriteReflect, on);
  // A used reflection stays in sight, greyed with its mark, and takes no second press.
  if (auto* o = reflectcolider.Get())
    if (auto* c = o->GetComponent<engine::UIBoxCollider>(); c && c->enabled() == on)
      c->setEnabled(!on);
  // Only the colour channels change; the sprite's present alpha is carried over, so a running fade
  // is not undone.
  if (auto* r = reflectSprite.Get())
    r->color =
        on ? engine::Color{0.5f, 0.5f, 0.5f, r->color.a} : engine::Color{1, 1, 1, r->color.a};
}

void StageModeManager::OnClickStarBubbleButton() {
  if (useStarBubbleFlag) {
    ChancelStarBubble();
  } else {
    UseStarBubble();
  }
  // Read after the call, because UseStarBubble can return without arming, and then no tick may
  // appear.
  Show(checkSprite, useStarBubbleFlag);
}

// Arms the bubble without taking points or diamonds; it only checks that one of them would cover
// it. With 0 points, a price of 30 and 20 diamonds, the diamond shop opens instead and the bubble
// stays unarmed.
void StageModeManager::UseStarBubble() {
  SaveData* s = SaveData::instance;
  if (!s) return;
  if (s->data.starBubblePoint <= 0 &&
      s->data.diamondPoint < BuyDiamondButton::GetPriceButton(starBubbleBuyButton)) {
    // Notes that a purchase attempt led to the shop, so that BuyStopUse later lets the board go
    // on.
    buyStopUse = true;
    stage::OpenPopup(diamondShopWindow);
    return;
  }
  if (BubbleManager* b = Board()) b->SetStarBubble();
  BuyStop();
  useStarBubbleFlag = true;
}

void StageModeManager::ChancelStarBubble() {
  if (BubbleManager* b = Board()) b->UnSetStarBubble();
  useStarBubbleFlag = false;
}

void StageModeManager::OpenStarBubbleBuyWindow() {
  stage::OpenPopup(starBubbleWindow);
}

void StageModeManager::CloseStarBubbleWindow() {
  BuyStop();
  stage::ClosePopup(starBubbleWindow);
}

void StageModeManager::OnClickReflectButton() {
  SaveData* s = SaveData::instance;
  BubbleManager* b = Board();
  if (!s || (b && b->logic.reflectFlag)) return;  // a used reflection cannot be pressed again
  // An owned reflection is used first, and the lowered count is saved at once; diamonds come in
  // only when none is left.
  if (s->data.reflectionPoint >= 1) {
    if (b) b->logic.reflectFlag = true;
    --s->data.reflectionPoint;
    s->Save();
    BuyStop();
    return;
  }
  // Bought and taken at once: the price, the grant and the reflection used commit together.
  auto spent = shopcore::Spend(reflectBubbleBuy, [](SaveData& save) {
    // Refuses when there is no reflection to take, so the count cannot drop below zero.
    if (save.data.reflectionPoint < 1) return false;
    --save.data.reflectionPoint;
    return true;
  });
  if (!PaidOrOfferDiamonds(spent)) return;
  if (b) b->logic.reflectFlag = true;
  // The unit is already taken here, so the count before use is rebuilt as after + 1: with 0 left,
  // the record says 1 to 0.
  int after = s->data.reflectionPoint;
  stage::StageRecords::SendUserItemsData(
      static_cast<int>(ShopCategory::Reflection), BuyDiamondWindow::UsedInStage,
      WorldManager::GetStageNumberAsServer(), restTouchValue, after + 1, after, 0,
      s->data.diamondPoint, s->data.diamondPoint);
  BuyStop();
}

// Only Spent lets the caller hand out the item. Short also opens the diamond shop; other results
// return false with no window, so the caller just stops.
bool StageModeManager::PaidOrOfferDiamonds(shopcore::SpendResult spent) {
  if (spent == shopcore::SpendResult::Short) {
    buyStopUse = true;
    stage::OpenPopup(diamondShopWindow);
  }
  return spent == shopcore::SpendResult::Spent;
}

// Buys a continue ticket and uses it up in the same Spend, then turns it into eight moves. Nothing
// is added unless the payment went through.
void StageModeManager::OnClickContinueButton() {
  SaveData* s = SaveData::instance;
  if (!s) return;
  auto spent = shopcore::Spend(continueBuy, [](SaveData& save) {
    if (save.data.continuePoint < 1) return false;
    --save.data.continuePoint;
    return true;
  });
  if (!PaidOrOfferDiamonds(spent)) return;
  // Holds the moves before the grant for the record: with 2 left it reports 2 to 10.
  int moves = restTouchValue;
  stage::StageRecords::SendUserItemsData(static_cast<int>(ShopCategory::ContinueTicket),
                                         BuyDiamondWindow::UsedInStage,
                                         WorldManager::GetStageNumberAsServer(), moves, moves + 8,
                                         moves, 0, s->data.diamondPoint, s->data.diamondPoint);
  setRestTouch(restTouchValue + 8);
  BuyStop();
}

void StageModeManager::OpenDiamondShopWindow() {
  stage::OpenPopup(diamondShopWindow);
}

// Releases the board only if a failed purchase opened the shop. After OpenDiamondShopWindow, which
// leaves the flag alone, this does nothing.
void StageModeManager::BuyStopUse() {
  if (!buyStopUse) return;
  BuyStop();
  buyStopUse = false;
}

// Despite its name this ends the pause: it clears stopFlag and raises continueFlag for the board.
// Purchases and closing windows both come through here.
void StageModeManager::BuyStop() {
  if (BubbleManager* b = Board()) {
    b->logic.stopFlag = false;
    b->logic.continueFlag = true;
  }
}

// GearSetting reports its own new state when the menu has that component; otherwise gearOpen is
// flipped here and the menu shown to match.
void StageModeManager::OpenGearSetting() {
  engine::GameObject* menu = gearSetting.Get();
  if (GearSetting* g = menu ? menu->GetComponent<GearSetting>() : nullptr) {
    gearOpen = g->Open();
  } else {
    gearOpen = !gearOpen;
    Show(gearSetting, gearOpen);
  }
  BubbleManager* b = Board();
  if (!b) return;
  if (gearOpen) {
    // The gear menu has its own stop flag, so closing it does not clear the stopFlag held for a
    // purchase window.
    b->logic.stopGearFlag = true;
  } else {
    b->logic.stopGearFlag = false;
    b->logic.continueFlag = true;
  }
}

namespace {
// The field is passed as a member pointer, so one helper serves each counter. It saves right after
// adding and applies no upper limit; limits are up to the caller, as in HartPlus. Without a player
// record nothing happens.
void AddAndSave(int SaveData::Data::*field, int n) {
  if (SaveData* s = SaveData::instance) {
    s->data.*field += n;
    s->Save();
  }
}
}  // namespace

void StageModeManager::BuySuccessLifePoint() {
  AddAndSave(&SaveData::Data::chancePoint, 5);
}
void StageModeManager::BuySuccessStarBubble() {
  AddAndSave(&SaveData::Data::starBubblePoint, 3);
}
void StageModeManager::BuySccessContinueTicket() {
  AddAndSave(&SaveData::Data::continuePoint, 1);
}
void StageModeManager::HartPlus() {
  // One life per play, however often a share reports back, and never past the maximum.
  if (hartPlusFlag) return;
  // Set before the maximum is checked, so a share made with full lives also uses up this play's
  // chance.
  hartPlusFlag = true;
  if (const SaveData* s = SaveData::instance; s && s->data.chancePoint < s->data.chanceMax)
    AddAndSave(&SaveData::Data::chancePoint, 1);
  if (auto* b = tweetButtonOnHart.Get()) b->gameObject().SetActive(false);
}
