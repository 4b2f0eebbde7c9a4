// Out of moves: the continue for a ticket or for diamonds, giving up, the board's loss, and
// the buttons that leave the result.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "support/DiamondCountForTests.h"
#include "support/PriceMark.h"

namespace {

using OutOfMovesTest = StageFixture;

TEST_F(OutOfMovesTest, AContinueWithATicketSpendsItAndSetsEightMoves) {
  auto* s = CreateSave();
  s->data.continuePoint = 3;
  Play(1);
  OutOfMoves();
  ASSERT_TRUE(stage::PopupOpen(manager->continueWindow));
  EXPECT_TRUE(board->logic.stopFlag);
  manager->Continue();
  EXPECT_EQ(s->data.continuePoint, 2);
  EXPECT_EQ(manager->restTouch(), 8);
  EXPECT_FALSE(manager->resultFlag);
  EXPECT_FALSE(stage::PopupOpen(manager->continueWindow));
  EXPECT_FALSE(manager->gameOverFlag);  // closing the offer did not start the game over
  EXPECT_EQ(manager->continueCount, 1);
  auto rec = Sent("/history/insertUserItems");
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0]->Field("user_state01"), "8");
  EXPECT_EQ(rec[0]->Field("user_state02"), "3");
  EXPECT_EQ(rec[0]->Field("user_state03"), "2");
  Frames(2);
  EXPECT_FALSE(board->logic.stopFlag);
  Restart();
  EXPECT_EQ(save->data.continuePoint, 2);  // spent and kept
}

TEST_F(OutOfMovesTest, WithoutATicketDiamondsBuyOneOnceAndItIsSpent) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 25);
  Play(1);
  OutOfMoves();
  // The offer's price reads as diamonds.
  EXPECT_EQ(manager->continueDiamondNum.Get()->text(), "x10");
  EXPECT_EQ(testsupport::DiamondBeforePrice(*manager->continueDiamondNum.Get()), "");
  manager->Continue();
  EXPECT_EQ(s->data.diamondPoint, 15);
  EXPECT_EQ(s->data.continuePoint, 0);
  EXPECT_EQ(manager->restTouch(), 8);
  // A second press after the continue does nothing: no second charge.
  manager->Continue();
  EXPECT_EQ(s->data.diamondPoint, 15);
}

TEST_F(OutOfMovesTest, TooFewDiamondsOpenTheShopAndChargeNothing) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 9);
  Play(1);
  OutOfMoves();
  manager->Continue();
  EXPECT_EQ(s->data.diamondPoint, 9);
  EXPECT_TRUE(stage::PopupOpen(manager->diamondShopWindow));
  EXPECT_TRUE(stage::PopupOpen(manager->continueWindow));
  EXPECT_TRUE(manager->resultFlag);
}

TEST_F(OutOfMovesTest, AGrantThatFailsGivesTheDiamondsBack) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 25);
  Play(1);
  manager->continueTicketBuyButtonDiamond = stage::ItemType::Max;  // sells nothing
  OutOfMoves();
  manager->Continue();
  EXPECT_EQ(s->data.diamondPoint, 25);
  EXPECT_EQ(manager->restTouch(), 0);
  EXPECT_TRUE(manager->resultFlag);
}

TEST_F(OutOfMovesTest, EndlessEventBuysAnEventTicketAndOffersAgainLater) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 10);
  StageData::SetEndlessEventFlag(true);
  Play(1);
  OutOfMoves();
  manager->Continue();
  EXPECT_EQ(s->data.diamondPoint, 0);
  EXPECT_EQ(s->data.eventContinueTicket, 0);
  EXPECT_EQ(manager->restTouch(), 8);
  OutOfMoves();
  EXPECT_TRUE(stage::PopupOpen(manager->continueWindow));
  // Giving up in the endless event ends with its record, not a game over.
  manager->OpenGameOver();
  Frames(5);
  EXPECT_FALSE(manager->gameOverFlag);
  EXPECT_EQ(Sent("/history/insertUserAction").back()->Field("action_category"), "10");
}

// The back key over the offer declines it, as its No does, in the endless event too.
TEST_F(OutOfMovesTest, TheBackKeyDeclinesTheOffer) {
  for (bool endless : {false, true}) {
    SCOPED_TRACE(endless ? "endless event" : "normal stage");
    engine::ScriptedInput keys;
    if (!save) CreateSave();
    StageData::SetEndlessEventFlag(endless);
    Play(1);
    engine->SetInputSource(&keys);
    OutOfMoves();
    ASSERT_TRUE(stage::PopupOpen(manager->continueWindow));
    keys.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    Frames(120);
    EXPECT_FALSE(stage::PopupOpen(manager->continueWindow));
    if (endless) {
      EXPECT_EQ(Sent("/history/insertUserAction").back()->Field("action_category"), "10");
    } else {
      EXPECT_TRUE(manager->gameOverFlag);
    }
    EXPECT_FALSE(stage::PopupOpen(manager->menuWindow));  // the pause did not open instead
    engine->SetInputSource(nullptr);
  }
}

TEST_F(OutOfMovesTest, GivingUpEndsInTheGameOverResult) {
  auto* s = CreateSave();
  Play(1);
  OutOfMoves();
  manager->OpenGameOver();
  Frames(120);
  EXPECT_TRUE(manager->gameOverFlag);
  EXPECT_TRUE(manager->gameOver);
  EXPECT_EQ(s->data.stageGameOverTotal, 1);
  EXPECT_TRUE(stage::MapFlags::ReadyWindowStartOpen);
  auto rec = Sent("/history/insertUserAction");
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0]->Field("action_category"), "5");
  EXPECT_EQ(rec[0]->Field("action_state02"), "0");
  EXPECT_EQ(manager->starManager.Get()->starTotal, 0);
  EXPECT_EQ(manager->resultWindow.Get()->resultLogo.Get()->spriteName, "efect_5");  // out of moves
  Frames(120);  // the panel opens, the advert step reaches the end
  EXPECT_TRUE(manager->resultEndButtonList[0].Get()->activeSelf());
  EXPECT_TRUE(manager->stageRetryButton.Get()->activeSelf());
  // Without the promotion of other apps there is nothing for their button to show.
  EXPECT_FALSE(manager->appButton.Get()->activeSelf());
  manager->Retry();
  EXPECT_EQ(loadedScenes.back(), "StageSelect000");
}

// One game over in a hundred finds a diamond: it is shown, saved and recorded once.
TEST_F(OutOfMovesTest, TheRareDiamondOfAGameOverIsGrantedOnce) {
  auto* s = CreateSave();
  Play(1);
  OutOfMoves();
  uint64_t seed = 1;
  for (;; ++seed) {  // a stream whose next draw is the lucky one
    engine::Random probe(seed);
    if (probe.Range(0, 100) == 0) break;
  }
  int diamonds = s->data.diamondPoint;
  // The draw is made as the result opens, after the game-over banner.
  engine->random().Seed(seed);
  manager->OpenGameOverWindow();
  ASSERT_TRUE(manager->gameOverItemGet);
  Frames(240);
  EXPECT_FALSE(manager->gameOverItemGet);
  EXPECT_EQ(s->data.diamondPoint, diamonds + 1);
  auto items = Sent("/history/insertUserItems");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->Field("item_category"), "21");
  Frames(240);
  EXPECT_EQ(s->data.diamondPoint, diamonds + 1);
  EXPECT_EQ(Restart()->data.diamondPoint, diamonds + 1);  // saved
}

TEST_F(OutOfMovesTest, TheBoardsLossSkipsTheOfferAndNeverFindsADiamond) {
  CreateSave();
  Play(1);
  board->logic.ballUnderMaxFlag = true;
  manager->CheckGameOver();
  EXPECT_FALSE(stage::PopupOpen(manager->continueWindow));
  Frames(120);
  EXPECT_TRUE(manager->gameOverFlag);
  EXPECT_FALSE(manager->gameOverItemGet);
  // The result names the loss, not the moves: they were not used up.
  EXPECT_GT(manager->restTouch(), 0);
  const std::string logo = manager->resultWindow.Get()->resultLogo.Get()->spriteName;
  EXPECT_TRUE(logo == "efect_15" || logo == "efect_16") << logo;
}

TEST_F(OutOfMovesTest, NoMoveLimitNeverOffersAContinue) {
  CreateSave();
  Play(1, 0);
  EXPECT_EQ(manager->restTouchLabel.Get()->text(), "0");
  manager->CheckGameOver();
  EXPECT_FALSE(manager->resultFlag);
}

// The result's one Retry wears the retry artwork, sits clear of the map button, and replays
// the stage just played for one life, after a clear as after a loss.
TEST_F(OutOfMovesTest, RetryOnAClearAndOnALossReplaysTheStageForOneLife) {
  auto* s = CreateSave();
  auto apart = [](engine::GameObject* a, engine::GameObject* b) {
    auto p = a->GetComponent<engine::UISprite>()->worldCorners();
    auto q = b->GetComponent<engine::UISprite>()->worldCorners();
    return p[2].x <= q[0].x || q[2].x <= p[0].x || p[2].y <= q[0].y || q[2].y <= p[0].y;
  };
  for (bool clear : {true, false}) {
    SCOPED_TRACE(clear ? "clear" : "loss");
    s->data.chancePoint = 6;
    SetStars({3});
    Play(2);
    if (clear) {
      ClearWith(9);
    } else {
      OutOfMoves();
      manager->OpenGameOver();
    }
    engine::GameObject* retry = manager->stageRetryButton.Get();
    ASSERT_TRUE(retry);
    for (int f = 0; f < 60 * 20 && !retry->activeInHierarchy(); ++f) {
      if (auto* up = manager->levelUpManager.Get(); up && stage::PopupOpen(up->levelUpWindow))
        up->Close();
      engine->Frame();
    }
    ASSERT_TRUE(retry->activeInHierarchy());
    EXPECT_EQ(manager->resultWindow.Get()->retryLogo.Get(),
              retry->GetComponent<engine::UISprite>());
    EXPECT_EQ(retry->GetComponent<engine::UISprite>()->spriteName, "logo_20_jp");
    for (const char* other : {"ResultBack", "ResultNext"})
      EXPECT_TRUE(apart(retry, engine->FindIncludingInactive(other))) << other;
    // The clear gives the play's life back; Retry pays for the next one.
    int lives = s->data.chancePoint;
    EXPECT_EQ(lives, clear ? 7 : 6);
    loadedScenes.clear();
    retry->SendMessage("OnClick");
    ASSERT_EQ(loadedScenes, std::vector<std::string>{"Stage"});
    EXPECT_EQ(WorldManager::GetStageNumber(), 2);
    EXPECT_EQ(s->data.chancePoint, lives - 1);
    EXPECT_FALSE(stage::MapFlags::ReadyWindowStartOpen);
    retry->SendMessage("OnClick");  // once per result
    EXPECT_EQ(loadedScenes.size(), 1u);
    EXPECT_EQ(s->data.chancePoint, lives - 1);
  }
  // Without a life Retry cannot be paid for: it is not shown, and does nothing.
  Play(2);
  s->data.chancePoint = 0;
  OutOfMoves();
  manager->OpenGameOver();
  Frames(240);
  EXPECT_TRUE(manager->resultEndButtonList[0].Get()->activeSelf());
  EXPECT_FALSE(manager->stageRetryButton.Get()->activeSelf());
  loadedScenes.clear();
  manager->StageRetry();
  EXPECT_TRUE(loadedScenes.empty());
}

TEST_F(OutOfMovesTest, MovesReportedByTheBoard) {
  CreateSave();
  Play(1, 8);
  manager->RestTouchDamage("3");
  EXPECT_EQ(manager->restTouch(), 5);
  EXPECT_TRUE(board->bubble5Left);
  manager->RestTouchDamage("9");
  EXPECT_EQ(manager->restTouch(), 0);
  manager->setRestTouch(6);
  engine->time().setTimeScale(0.5f);
  manager->RestTouchDecrement();
  EXPECT_EQ(manager->restTouch(), 6);  // slowed time: the shot is not counted
  engine->time().setTimeScale(1);
  manager->RestTouchDecrement();
  EXPECT_EQ(manager->restTouch(), 5);
}

TEST_F(OutOfMovesTest, PauseKeepsTheTimeGaugeStateAcrossTwoStops) {
  CreateSave();
  Play(1);
  auto* t = manager->timeGauge.Get();
  t->stop = false;
  manager->Stop();
  manager->Stop();
  manager->StopFinish();
  EXPECT_TRUE(t->stop);
  EXPECT_FALSE(board->logic.stopFlag);
  // The release delegate is in the board's list once, however often Init ran.
  manager->Init();
  manager->Init();
  int delegates = 0;
  for (auto& f : board->bubbleReleaseFuncs) delegates += static_cast<bool>(f);
  EXPECT_EQ(delegates, 1);
}

}  // namespace
