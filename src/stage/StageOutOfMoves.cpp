// Out of moves: the banner, the continue offer (ticket or diamonds), giving up, the game-over
// banner and result, the rare diamond found, and the buttons that leave the result.
#include "bubble/BubbleManager.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "foundation/Global.h"
#include "shell/Header.h"
#include "shell/LanguageLabel.h"
#include "shopcore/BuyDiamondButton.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/Spend.h"
#include "stage/HudWidgets.h"
#include "stage/ResultWindow.h"
#include "stage/StageModeManager.h"
#include "stage/StageUi.h"
#include "stage/StarManager.h"

using namespace stageui;

// Gives a reference into the save, so callers can lower the count in place; the endless event has
// its own stock. Without a save it refers to a static that is set back to 0 on each call, so a
// write there is lost.
int& StageModeManager::ContinueTickets() {
  static int none = 0;
  SaveData* s = SaveData::instance;
  if (!s) return none = 0;
  return Endless() ? s->data.eventContinueTicket : s->data.continuePoint;
}

// Ends the play once: resultFlag, set here, turns later calls away until Continue clears it. A
// lost board goes straight to the game over, even if the moves ran out on the same shot; only a
// plain lack of moves or time leads to the continue offer.
void StageModeManager::CheckGameOverCommon() {
  BubbleManager* b = Board();
  bool lost = b && b->logic.ballUnderMaxFlag;
  if (!CheckGameOverTouchAndTime() && !lost) return;
  if (ResultWindowActive() || resultFlag) return;
  if (b) b->logic.stopFlag = true;
  resultFlag = true;
  if (TimeGauge* t = timeGauge.Get()) t->stop = true;
  if (lost) {
    gameOverStartFalg = true;
    GameOverAnimation();
  } else {
    ContinueAnimation();
  }
}

// A lost board is ruled out first, so a last shot that also loses the board counts as a loss and
// not as out of moves.
bool StageModeManager::OutOfMoves() {
  BubbleManager* b = Board();
  return CheckGameOverTouchAndTime() && !(b && b->logic.ballUnderMaxFlag);
}

// The start flag has to be up before the call, because GameOverAnimation returns at once without
// it.
void StageModeManager::Stalemate() {
  gameOverStartFalg = true;
  GameOverAnimation();
}

// methodName is the method that carries on after the banner. With no banner in the scene the
// message is sent at once, so the flow does not stop here.
void StageModeManager::SetTimeUp(const std::string& methodName) {
  auto* banner = turnEndSprite.Get();
  ShowW(continueFillter, true);
  if (!banner) {
    gameObject().SendMessage(methodName);
    return;
  }
  banner->gameObject().transform().localScale = turnEndSpriteDefaultScale * 2.0f;
  banner->gameObject().SetActive(true);
  SetScaleTween(&banner->gameObject(), turnEndSpriteDefaultScale, 1.5f, methodName);
}

void StageModeManager::HideTimeUp() {
  ShowW(turnEndSprite, false);
  ShowW(continueFillter, false);
}

// Runs in two passes: the first shows the banner and names this same method to follow it, the
// second opens the offer. The flag goes up before SetTimeUp because, without a banner, the second
// pass runs inside that call.
void StageModeManager::ContinueAnimation() {
  if (!continueAnimationFlag) {
    continueAnimationFlag = true;
    SetTimeUp("ContinueAnimation");
    return;
  }
  continueAnimationFlag = false;
  // Just the banner goes; the filter stays up behind the offer until HideTimeUp.
  ShowW(turnEndSprite, false);
  SetPopupTextAt(continueWindow,
                 stage::Lang(false, "バブルがなくなりました！！", "Bubble is no longer"));
  SetText(continueNoLabel, stage::Lang(true, "あきらめる", "Give up"));
  if (Endless()) {
    SetText(onceLabel, stage::Lang(false, "一度だけ使用できます！", "It can be used only once!"));
    ShowW(onceLabel, true);
    SetSprite(restContinueSprite, "continue_event");
  }
  stage::OpenPopup(continueWindow);
  ShowContinueSpecialCat();
}

// The ticket count is refreshed even while the offer is closed, the question and the price only
// while it is open.
void StageModeManager::UpdateContinue() {
  SetText(restContinueLabel, "x" + std::to_string(ContinueTickets()));
  if (!stage::PopupOpen(continueWindow)) return;
  SetText(continueYesLabel,
          stage::Lang(
              true, "バブルを" + std::to_string(continueAddTurn) + "個追加しますか？",
              "Are you sure you want to add" + std::to_string(continueAddTurn) + "  bubbles ?"));
  SetText(continueDiamondNum,
          "x" + std::to_string(BuyDiamondButton::GetPriceButton(stage::ItemType::ContinueTicket)));
}

// Needs an ended play (resultFlag), so a second press after a continue does nothing. A ticket in
// stock is used first; otherwise one is bought, and if that fails the offer and the result state
// stay as they were.
void StageModeManager::Continue() {
  if (!resultFlag) return;
  SaveData* s = SaveData::instance;
  if (!s) return;
  if (ContinueTickets() >= 1) {
    --ContinueTickets();
  } else if (!BuyContinueTicket()) {
    return;
  }
  HideTimeUp();
  // One ticket is gone by now on either path, so the earlier count is worked back from the present
  // one: 3 in stock gives 3 and 2, a ticket bought and spent gives 1 and 0.
  int after = ContinueTickets();
  int before = after + 1;
  if (ResultWindow* r = resultWindow.Get()) r->InitOpenAnimation();
  BuyStop();
  resultFlag = false;
  ++continueCount;
  if (auto* o = continueWindow.Get()) {
    // Closing the offer after a continue must not start the game over.
    gameOverStartFalg = false;
    if (auto* p = o->GetComponent<MessageWindow>()) p->Close();
  }
  eventContinueFlag = true;
  // Only a stage with a move total gets new moves; with a total of 0 the play just resumes.
  if (restTouchTotal > 0) setRestTouch(continueAddTurn);
  UpdateStageGauge();
  SendContinueRecord(before, after);
  s->Save();
}

// True means the price was paid and the bought ticket already used, so the caller must not take
// another. A shortage of diamonds opens the shop; other refusals return false without a window.
bool StageModeManager::BuyContinueTicket() {
  // Nothing is charged for a ticket the shop cannot hand out.
  if (!Endless() && !BuyDiamondButton::IsSellable(continueTicketBuyButtonDiamond)) return false;
  int price = BuyDiamondButton::GetPriceButton(stage::ItemType::ContinueTicket);
  // The ticket bought is spent at once, in the same transaction as its price.
  auto spendTicket = [this](SaveData&) {
    if (ContinueTickets() < 1) return false;
    --ContinueTickets();
    return true;
  };
  // Read before the purchase, for the record below. The save is not checked here: Continue has
  // already done so.
  int eventBefore = SaveData::instance->data.eventContinueTicket;
  shopcore::SpendResult spent =
      Endless() ? shopcore::SpendDiamonds(ShopCategory::EventContinueTicket, price,
                                          [&](SaveData& save) {
                                            // The ticket is added before spendTicket takes it, so
                                            // a stock of 0 goes to 1 and back to 0 within the one
                                            // transaction.
                                            ++save.data.eventContinueTicket;
                                            return spendTicket(save);
                                          })
                : shopcore::Spend(continueTicketBuyButtonDiamond, spendTicket);
  if (spent == shopcore::SpendResult::Short) stage::OpenPopup(diamondShopWindow);
  if (spent != shopcore::SpendResult::Spent) return false;
  if (Endless()) {
    // Already the balance after paying, so the earlier one is this plus the price: 90 left after a
    // price of 10 is recorded as 100 and 90.
    int diamonds = SaveData::instance->data.diamondPoint;
    stage::StageRecords::SendUserItemsData(static_cast<int>(ShopCategory::ContinueTicket),
                                           BuyDiamondWindow::UsedInStage,
                                           WorldManager::GetStageNumberAsServer(), 1, eventBefore,
                                           eventBefore + 1, price, diamonds + price, diamonds);
  }
  return true;
}

// The general item fields carry play data here: coin_type the stage number, coin_usage the special
// cat state, user_state02 and user_state03 the tickets before and after. continueSpecialCatFlag
// wins when both cat flags are set, giving 2.
void StageModeManager::SendContinueRecord(int before, int after) {
  auto s = [](int v) { return std::to_string(v); };
  int usage = continueSpecialCatFlag ? 2 : specialCatFlag ? 1 : 0;
  stage::StageRecords::Post("/history/insertUserItems",
                            {"device_id",     Global::deviceId,
                             "item_category", "3",
                             "item_id",       "1",
                             "coin_type",     s(WorldManager::GetStageNumberAsServer()),
                             "coin_usage",    s(usage),
                             "coin_before",   "0",
                             "coin_after",    "0",
                             "user_state01",  s(restTouchValue),
                             "user_state02",  s(before),
                             "user_state03",  s(after),
                             "app_ver",       "1"});
}

// Giving up in the endless event goes to the clear's result without the game-over banner.
// gameOverStartFalg is not raised on that path, so it asks for no game over when the offer closes.
void StageModeManager::OpenGameOver() {
  if (Endless()) {
    stage::ClosePopup(continueWindow);
    OpenClear();
    return;
  }
  // Raised before the offer closes, since the closing itself calls GameOverAnimation and would
  // otherwise have no effect.
  gameOverStartFalg = true;
  if (stage::PopupOpen(continueWindow)) {
    stage::ClosePopup(continueWindow);  // its close list calls GameOverAnimation
  } else {
    GameOverAnimation();
  }
}

// Also called whenever the offer closes, so the start flag decides whether a game over is really
// wanted. The first pass shows the banner and names this method to follow it; the second opens the
// result. Without a banner both happen in one call.
void StageModeManager::GameOverAnimation() {
  if (!gameOverStartFalg) return;
  gameOverFlag = true;
  if (!gameOverAnimationFlag) {
    gameOverAnimationFlag = true;
    ShowW(continueFillter, true);
    if (auto* g = gameOverSprite.Get()) {
      g->gameObject().transform().localScale = gameOverSpriteDefaultScale * 2.0f;
      g->gameObject().SetActive(true);
      SetScaleTween(&g->gameObject(), gameOverSpriteDefaultScale, 1.5f, "GameOverAnimation");
      return;
    }
  }
  // Both flags drop before the result opens, so a later close of the offer cannot open it again.
  gameOverAnimationFlag = false;
  gameOverStartFalg = false;
  ShowW(gameOverSprite, false);
  if (Endless()) {
    OpenEndlessLoss();
    return;
  }
  OpenGameOverWindow();
}

// The logo and the reason are set after OpenClear, so that they replace what the clear's result
// shows there.
void StageModeManager::OpenEndlessLoss() {
  appButtonFlag = true;
  OpenClear();
  SetSprite(resultLogo, stage::Lang(false, "efect_16", "efect_15"));
  ShowLossReason();
}

void StageModeManager::ShowLossReason() {
  BubbleManager* b = Board();
  auto* label = resultReasonLabel.Get();
  if (!label) return;
  using Cause = bubble::BoardLogic::LossCause;
  const char* jp = nullptr;
  const char* en = nullptr;
  // The cause counts only while the board is marked as lost. Running out of moves, giving up or a
  // stalemate therefore ends in None, which hides the label.
  switch (b && b->logic.ballUnderMaxFlag ? b->logic.lossCause : Cause::None) {
    case Cause::BottomRow:
      jp = "バブルが一番下の列に届きました";
      en = "A bubble reached the bottom row";
      break;
    case Cause::Skull:
      jp = "ドクロに触れてしまいました";
      en = "A skull was touched";
      break;
    case Cause::SkullCount:
      jp = "ドクロのカウントが0になりました";
      en = "A skull's count ran out";
      break;
    case Cause::None:
      break;
  }
  if (!jp) {
    label->gameObject().SetActive(false);
    return;
  }
  // The LanguageLabel gets both texts, so it holds the same reason as the label whichever language
  // it shows.
  if (auto* follow = label->gameObject().GetComponent<shell::LanguageLabel>()) {
    follow->jp = jp;
    follow->en = en;
  }
  label->setText(stage::Lang(false, jp, en));
  label->gameObject().SetActive(true);
}

void StageModeManager::OpenGameOverWindow() {
  resultFlag = true;
  HideTimeUp();
  appButtonFlag = true;
  ResultWindow* r = resultWindow.Get();
  if (r) {
    r->rankingSendFlag = false;
    // The logo names why the play ended: the moves ran out, or the board was lost with moves
    // still left (a bubble reached the bottom line, a skull went off, no move was possible).
    SetSprite(r->resultLogo, OutOfMoves() ? "efect_5" : stage::Lang(false, "efect_16", "efect_15"));
    SetSprite(r->retryLogo, stage::Lang(true, "logo_20_jp", "logo_20"));
    if (!r->gameObject().activeSelf()) r->gameObject().SetActive(true);
  }
  ShowLossReason();
  if (StarManager* s = starManager.Get()) s->InitStar(0, 0);
  if (r) r->Open();
  SaveData* save = SaveData::instance;
  // Losses on stages that do not update progress are left out of the total, except on the old
  // event map and in the Difficult world.
  if (save && (!StageData::NotUpdateFlag || StageData::OldMapEventFlag() || IsDifficult()))
    ++save->data.stageGameOverTotal;
  SendActionRecord(0, restTouchValue, "5");
  FinishPlayHistory(false);
  // The number is drawn only when no moves are left and the stage updates progress. This just
  // marks the find; CheckItemGet hands it out.
  if (restTouchValue <= 0 && !StageData::NotUpdateFlag && engine().random().Range(0, 100) == 0)
    gameOverItemGet = true;
  if (!Endless()) {
    // The map is asked to reopen the ready window, and gameOver makes Retry lead to the map
    // without asking for a life. StageRetry and StageBack withdraw the request.
    stage::MapFlags::ReadyWindowStartOpen = true;
    gameOver = true;
    InitRecord();
  }
  SetResultEndButton(false);
  // The callback may run after this manager is gone, so it holds a handle and checks it instead of
  // keeping this.
  engine::Handle<StageModeManager> self(this);
  if (r && r->window) {
    // The advert waits until the window has finished opening; without a window nothing would call
    // back, so it is asked for at once.
    r->window.Get()->openFinish = [self]() {
      if (StageModeManager* m = self.Get()) m->ShowAd();
    };
  } else {
    ShowAd();
  }
  Save();
}

void StageModeManager::CheckItemGet() {
  gameOverItemGet = false;  // found once
  StageNeeds::Get().playSound(stage::SoundType::GetDiamond);
  OpenItemGetWindow("diamond", stage::Lang(true, "アイテム発見", "Items found"),
                    stage::Lang(true, "[2255FF]ダイヤモンド", "[2255FF]Diamond"), 1);
  GetDiamond();
}

void StageModeManager::GetDiamond() {
  SaveData* s = SaveData::instance;
  if (!s) return;
  // Read before the grant so the record can show both balances; a refused grant leaves no record.
  int before = s->data.diamondPoint;
  if (!BuyDiamondWindow::GrantItem(ShopCategory::Diamond, 0, 1, 0, false)) return;
  stage::StageRecords::SendUserItemsData(
      static_cast<int>(ShopCategory::Diamond), BuyDiamondWindow::FoundInStage,
      WorldManager::GetStageNumberAsServer(), 1, before, s->data.diamondPoint, 0, 0, 0);
}

namespace {
bool FreeLives() {
  return WorldManager::worldMode == WorldManager::Mode::Difficult &&
         DiamondShop::DifficultStageFree;
}
// Every play pays its life as it starts, as Play on the map does; the clear gives it back.
void SpendLife() {
  // The count never falls below 0, and the save follows at once so that closing the app does not
  // bring the life back.
  SaveData* s = SaveData::instance;
  if (!s || FreeLives() || s->data.chancePoint <= 0) return;
  --s->data.chancePoint;
  s->Save();
}
void Analytics(const char* label) {
  StageNeeds::Get().analyticsEvent("Stage", "Click", label);
}
}  // namespace

bool StageModeManager::HasLifeToPlay() {
  SaveData* s = SaveData::instance;
  return s && (s->data.chancePoint > 0 || FreeLives());
}

// The result's way onward. The endless event, the old event map and a loss lead to the map without
// a life check; a first clear also leads to the map, but needs a life; any other clear pays a life
// and replays. retryFlag lets one press through.
void StageModeManager::Retry() {
  if (retryFlag) return;
  if (Endless() || StageData::OldMapEventFlag() || gameOver) {
    retryFlag = true;
    if (StageData::OldMapEventFlag() && firstClearFlag) {
      firstClearFlag = false;
      stage::MapFlags::SetNextStageMotion();
    }
    Analytics("Stage_StageSelect");
    stage::LoadScene("StageSelect000");
    return;
  }
  // Checked before retryFlag goes up, so a press refused for want of a life can be repeated once
  // there is one.
  if (!HasLifeToPlay()) return;
  retryFlag = true;
  if (firstClearFlag) {
    firstClearFlag = false;
    stage::MapFlags::SetNextStageMotion();
    Analytics("Stage_StageSelect");
    stage::LoadScene("StageSelect000");
    return;
  }
  SpendLife();
  Analytics("Stage_Stage");
  stage::LoadScene("Stage");
}

void StageModeManager::StageRetry() {
  if (retryFlag || !HasLifeToPlay()) return;
  retryFlag = true;
  // The stage just played, whatever the clear did to the selected stage; straight back to
  // the board, so a loss's wish to reopen the ready window on the map is dropped. A play that
  // keeps no progress (the endless event) leaves the world's selected stage as it is.
  if (!WorldManager::NonStoringPlay()) WorldManager::SetStageNumber(stageNo);
  stage::MapFlags::ReadyWindowStartOpen = false;
  SpendLife();
  Analytics("Stage_Stage");
  stage::LoadScene("Stage");
}

// Costs no life and asks for none. A first clear still hands its next-stage motion to the map.
void StageModeManager::StageBack() {
  if (firstClearFlag) {
    firstClearFlag = false;
    stage::MapFlags::SetNextStageMotion();
  }
  stage::MapFlags::ReadyWindowStartOpen = false;
  // The event's window is the next button's way; this one is the map alone.
  if (Endless()) Header::EventWindowStartOpen = Header::WeeklyEventWindowStartOpen = false;
  stage::LoadScene("StageSelect000");
}

// The flag limits this to one life for the play, however often it is called.
void StageModeManager::UseLife() {
  if (useLifeFlag) return;
  useLifeFlag = true;
  SpendLife();
}
