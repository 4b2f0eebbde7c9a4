/*
 * Sets up one stage play and refreshes its screen on each frame. GameManager resets the board, the
 * windows and the score whenever it is enabled, and gives the pause, resume and back-key menu that
 * StageModeManager builds on. Start reads the stage's moves and prepares labels, gauges and
 * windows. After that, spent moves come in through RestTouchDecrement or RestTouchDamage and go to
 * setRestTouch, which passes the count to the board and the label, while Update feeds the star
 * gauges from it. Buttons, tweens and messages reach the methods by the strings bound in
 * BindMethods.
 */
#include "stage/StageModeManager.h"

#include <charconv>

#include "bubble/BubbleManager.h"
#include "data/EventState.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/StagePlayStatus.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "shell/BackKeyLayers.h"
#include "shell/MainManager.h"
#include "shell/NativeDialogs.h"
#include "shell/PlayBackKey.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/ShareButtons.h"
#include "stage/HudWidgets.h"
#include "stage/ResultWindow.h"
#include "stage/StageUi.h"

using namespace stageui;

namespace {

// The score delegate in the board's release list; found again by its type and owner.
struct ReleaseBonusCall {
  // A handle, not a raw pointer: the call stays in the board's list, and when the handle yields no
  // manager it does nothing.
  engine::Handle<GameManager> owner;
  void operator()() const {
    if (GameManager* g = owner.Get()) g->BubbleReleaseBonus();
  }
};

// Reads the number at the start of a text after skipping spaces: " 12ab" gives 12. Empty text,
// text without a leading number, a leading plus sign and a number too large for int all give 0,
// because from_chars then leaves n untouched.
int ParseInt(const std::string& text) {
  int n = 0;
  const char* b = text.data();
  while (b < text.data() + text.size() && *b == ' ') ++b;
  std::from_chars(b, text.data() + text.size(), n);
  return n;
}

// The goal's picture is one of the bubbles the board counts for it: its colour under the goal
// mark, so a stage of red goal bubbles shows a red one.
void ShowGoalBubble(const BubbleManager& board, engine::GameObject* icon) {
  auto* picture = icon ? icon->GetComponent<engine::UISprite>() : nullptr;
  if (!picture) return;
  for (const bubble::BoardCell& c : board.logic.bubbles) {
    // The first shown goal bubble decides the picture. When none is on show, the loop ends without
    // a change and the icon keeps its last picture.
    if (!c.diamondFlag || !c.shown) continue;
    std::string name(c.SpriteName());
    if (picture->spriteName != name) picture->spriteName = name;
    return;
  }
}

}  // namespace

// ---------------- GameManager

BubbleManager* GameManager::Board() const {
  return bubbleManager.Get();
}

bool GameManager::ResultWindowActive() const {
  ResultWindow* r = resultWindow.Get();
  return r && r->gameObject().activeInHierarchy();
}

int GameManager::ScoreValue() const {
  Score* s = score.Get();
  return s ? s->currentValue : 0;
}

void GameManager::AddScore(int v) {
  if (Score* s = score.Get()) s->currentValue += v;
}

// Runs on enabling and again from Start, and can be called by name, so its steps must bear
// repeating. Each run sets the score back to 0.
void GameManager::Init() {
  InitBubbleManager();
  InitWindow();
  InitBlockReleaseBonus();
  StageNeeds::Get().openInformationDialog(1);
}

void GameManager::InitBubbleManager() {
  if (BubbleManager* b = Board()) b->Init();
}

void GameManager::InitWindow() {
  if (ResultWindow* r = resultWindow.Get()) r->InitOpenAnimation();
  // The logo is made active but fully transparent, so it stays unseen until its alpha is raised.
  if (auto* l = resultLogo.Get()) {
    l->gameObject().SetActive(true);
    l->setAlpha(0);
  }
  SetText(stageNoLabel, StageData::EndlessEventFlag()
                            ? std::string("Event")
                            : "stage" + std::to_string(WorldManager::GetStageNumber()));
}

void GameManager::InitBlockReleaseBonus() {
  if (BubbleManager* b = Board()) {
    auto& funcs = b->bubbleReleaseFuncs;
    // Takes out this manager's earlier call before adding a new one; otherwise a second Init would
    // leave two calls, and a release worth 100 would add 200. target() gives null for callables of
    // another type, so the other entries stay in the list.
    std::erase_if(funcs, [this](const std::function<void()>& f) {
      auto* call = f.target<ReleaseBonusCall>();
      return call && call->owner.Get() == this;
    });
    funcs.push_back(ReleaseBonusCall{engine::Handle<GameManager>(this)});
  }
  if (Score* s = score.Get()) s->currentValue = 0;
}

// The points are read from the board at the moment of the call, so addScoreValue must be set
// before the board runs its release list.
void GameManager::BubbleReleaseBonus() {
  if (BubbleManager* b = Board()) AddScore(b->addScoreValue);
}

void GameManager::UpdateMenuWindow() {
  if (!engine().input().GetKeyDown(engine::Key::Escape)) return;
  // A result on screen or resultFlag is passed as the first condition, the menu's open state as
  // the second. The opening callback also pauses the play.
  shell::PlayBackKey(
      engine(), ResultWindowActive() || resultFlag, stage::PopupOpen(menuWindow),
      [this] {
        stage::OpenPopup(menuWindow);
        Stop();
      },
      [this] { stage::ClosePopup(menuWindow); });
}

void GameManager::Stop() {
  if (auto* p = playStatus.Get()) p->Pause();
  if (BubbleManager* b = Board()) b->logic.stopFlag = true;
  if (TimeGauge* t = timeGauge.Get()) {
    // Keeps the gauge's own state, so that StopFinish does not start a gauge that was already
    // stopped. Only the latest state is kept: pair each Stop with one StopFinish, since a second
    // Stop in a row would store true.
    timeStopTemp = t->stop;
    t->stop = true;
  }
}

void GameManager::StopFinish() {
  if (auto* p = playStatus.Get()) p->Resume();
  if (BubbleManager* b = Board()) b->logic.stopFlag = false;
  if (TimeGauge* t = timeGauge.Get()) t->stop = timeStopTemp;
}

void GameManager::BindMethods(engine::MethodTable& t) {
  t.Bind("Init", &GameManager::Init);
  t.Bind("Stop", &GameManager::Stop);
  t.Bind("StopFinish", &GameManager::StopFinish);
  t.Bind("BubbleReleaseBonus", &GameManager::BubbleReleaseBonus);
}

// ---------------- StageModeManager: start and frame

bool& StageModeManager::WeeklyEvent() {
  // Returns a reference, so an assignment through this method changes the value in EventState
  // itself.
  return EventState::WeeklyEvent;
}

void StageModeManager::ResetStatics() {
  firstClearFlag = false;
  lastPlayedStage = 0;
  stageTreasureItem.reset();
  EventState::WeeklyEvent = false;
}

bool StageModeManager::Endless() const {
  return StageData::EndlessEventFlag();
}

bool StageModeManager::IsDifficult() const {
  return WorldManager::worldMode == WorldManager::Mode::Difficult;
}

void StageModeManager::Save() {
  if (SaveData* s = SaveData::instance) s->Save();
}

void StageModeManager::Awake() {
  InitAnalytics();
  StageNeeds::Get().allSpriteTranslationInit();
  // A number of zero or below is replaced by 19, so that Start finds a positive stage number,
  // whose data row is number minus 1.
  if (WorldManager::GetStageNumber() <= 0) WorldManager::SetStageNumber(19);
  StageNeeds::Get().setBgm(1);
}

void StageModeManager::InitAnalytics() {
  StageNeeds::Get().screenView(Endless() ? "EventStage" : WorldManager::GetStageName());
}

// The order matters: InitRestTouch sets restTouchTotal, which InitStageGauge needs, and
// InitBackButton may still change the stage number, so stageNo is read after it. InitMstCat and
// StageTweet then use stageNo.
void StageModeManager::Start() {
  Init();
  InitRestTouch();
  InitBackButton();
  InitStageNumber();
  InitResult();
  InitStageGauge();
  InitAd();
  stageNo = WorldManager::GetStageNumber();
  InitMstCat(mst_cat, stageNo);
  InitSpecialCat();
  InitEventStage();
  StageNeeds::Get().tutorialInit();
  // The setting works as a chance: the higher it is, the more draws it reaches, and 100 shows the
  // icons on each start.
  if (DiamondShop::IconFooterparsent >= engine().random().Range(0, 100)) {
    Show(adFotterIcon, true);
    // Shows the first IconFooterNum icons and hides the rest: with 3, the entries 0, 1 and 2 are
    // shown. The index is cast to int so that a negative count hides them all instead of turning
    // into a huge unsigned number.
    for (size_t i = 0; i < adFotterIconList.size(); ++i)
      Show(adFotterIconList[i], static_cast<int>(i) < DiamondShop::IconFooterNum);
  }
  StageTweet();
  MissionFinish();
  StartPlayHistory();
  // Cat rows still awaiting the server are reported again.
  if (SaveData* s = SaveData::instance) s->CheckSendGetCatData();
}

// Keeps the manager's count, the board's count and the label in step, so change the moves through
// here. The label shows "0" whenever the stage has no move total, whatever the value, which is why
// InitRestTouch sets restTouchTotal before calling.
void StageModeManager::setRestTouch(int value) {
  restTouchValue = value;
  if (BubbleManager* b = Board()) b->logic.restTouch = value;
  SetText(restTouchLabel, restTouchTotal <= 0 ? std::string("0") : std::to_string(value));
}

void StageModeManager::InitRestTouch() {
  int n = WorldManager::GetStageNumber();
  // Without a stage and without given moves the total stays 0, and CheckGameOverTouchAndTime,
  // which asks for a total above 0, cannot report the moves as used up.
  if (n <= 0 && !movesGiven) {
    restTouchTotal = 0;
    setRestTouch(0);
    return;
  }
  // Moves given by the caller win over the stage data. The data rows count from 0, so stage 19
  // reads row 18.
  restTouchTotal =
      movesGiven ? *movesGiven : ParseInt(WorldManager::GetStageData(n - 1, StageData::TouchTotal));
  setRestTouch(restTouchTotal);
  if (TimeGauge* t = timeGauge.Get()) {
    t->speed = 1;
    // The limit is cleared before Init, and the gauge is shown only if Init leaves a limit above
    // 0.
    t->maxTime = 0;
    t->Init();
    t->gameObject().SetActive(t->maxTime > 0);
  }
  auto scaleOf = [](auto& h, engine::Vector3& out) {
    if (auto* w = h.Get()) out = w->gameObject().transform().localScale;
  };
  // Remembers the scales these widgets have at the start. For a missing widget the stored scale is
  // left as it was, by default 1 on each axis.
  scaleOf(plusScoreLabel, defaultScale);
  scaleOf(bonusScoreLabel, bonusDefaultScale);
  scaleOf(turnEndSprite, turnEndSpriteDefaultScale);
  scaleOf(gameOverSprite, gameOverSpriteDefaultScale);
  SetSprite(turnEndSprite, stage::Lang(false, "efect_14", "efect_13"));
  SetSprite(gameOverSprite, stage::Lang(false, "efect_16", "efect_15"));
}

void StageModeManager::InitBackButton() {
  if (WorldManager::GetStageNumber() == -1) WorldManager::SetStageNumber(1);
  for (auto& b : backButtons) {
    if (auto* o = b.Get())
      o->SendMessage("SetNextScene", engine::MessageArg(std::string("StageSelect000")));
  }
}

void StageModeManager::InitStageNumber() {
  SetText(stageNumberText, std::to_string(WorldManager::GetStageNumber()));
}

void StageModeManager::InitResult() {
  ClosePopupNow(continueWindow);
  SetPopupTextAt(continueWindow,
                 stage::Lang(false, "バブルがなくなりました！！", "Bubble is no longer"));
  if (stage::CatFlag()) {
    Show(catObject, false);
    SetUpStageCat();
  }
}

// Splits the moves into three stretches: the last 5, the 3 above them, and what lies above 8. With
// 20 moves the sizes are 5, 3 and 12. The offsets in UpdateStageGauge and the constants STAR_2_NUM
// and STAR_3_NUM must change together with these numbers.
void StageModeManager::InitStageGauge() {
  if (auto* g = starGauge1.Get()) g->setBubble(5);
  if (auto* g = starGauge2.Get()) g->setBubble(3);
  if (auto* g = starGauge3.Get()) g->setBubble(restTouchTotal - 8);
}

void StageModeManager::InitAd() {
  SaveData* s = SaveData::instance;
  // Counts the entries of the saved star list, or 0 without a save. With a display stage of 10,
  // the icon appears from 9 entries on.
  int reached = s ? static_cast<int>(s->data.stageStars.size()) : 0;
  // The shop configuration keeps the switch in the preferences.
  int from = DiamondShop::AdDispStage();
  if (reached >= from - 1) Show(adIcon, true);
  StageNeeds::Get().loadAd();
}

void StageModeManager::StageTweet() {
  std::string n = std::to_string(stageNo);
  const char* android = "https://play.google.com/store/apps/details?id=com.velmora.fizzmelt";
  const char* appStore = "https://apps.apple.com/app/fizzmelt";
  tweetText = MainManager::GetLanguageIsJapanese(false)
                  ? "ステージ" + n + "をクリアしたよ！！\n\nいっしょにあそぼう！！\nAndroid\n" +
                        android + "\nAppStore\n" + appStore + "\n#fizzmelt_game"
                  : "Stage " + n + " I was clear.\nLet's play together.\nAndroid\n" + android +
                        "\nAppStore\n" + appStore + "\n#fizzmelt_game";
  // The text is also kept in tweetText, so it is there even when the button is missing.
  if (NormalTweetButton* b = tweetButton.Get()) b->text = tweetText;
}

void StageModeManager::Update() {
  // Over the continue offer the back key goes to the offer (the topmost window), which it
  // declines as its No does.
  if (stage::PopupOpen(continueWindow) && engine().input().GetKeyDown(engine::Key::Escape)) {
    // While a native dialog holds the keys, the press is dropped and the offer stays open.
    if (!shell::NativeDialogs::HoldsKeys(engine())) shell::BackKeyLayers::CloseTopmost();
  } else {
    // With the offer open this branch runs only when Escape was not pressed, and UpdateMenuWindow
    // then returns at once, so the back key cannot open the menu over the offer.
    UpdateMenuWindow();
  }
  playTime += engine().time().deltaTime();
  UpdateContinue();
  UpdateLife();
  UpdateClearBubble();
  UpdateStageGauge();
  UpdateShop();
  UpdateBubbleManager();
  UpdateDiamond();
  UpdateRecord();
  UpdateCheck();
}

void StageModeManager::UpdateLife() {
  if (SaveData* s = SaveData::instance)
    SetText(restLifeLabel, "x" + std::to_string(s->data.chancePoint));
}

void StageModeManager::UpdateClearBubble() {
  BubbleManager* b = Board();
  int n = b ? b->logic.diamondNum : 0;
  SetText(clearBubbleARestLabel, n <= 0 ? std::string("0") : "x" + std::to_string(n));
  // A count above 0 also proves that the board exists, so it can be dereferenced here. At 0 only
  // the label changes; the icon is not hidden.
  if (n > 0) {
    Show(clearBubbleA, true);
    ShowGoalBubble(*b, clearBubbleA.Get());
  }
}

void StageModeManager::UpdateStageGauge() {
  // GetRestTouch gives restTouchClear while restTouchChangeFlag is set, so the gauges then stop
  // following the live count. With 6 moves left the gauges get -2, 1 and 6; nothing is clamped
  // here.
  int n = GetRestTouch();
  if (auto* g = starGauge3.Get()) g->updateBubble(n - 8);
  if (auto* g = starGauge2.Get()) g->updateBubble(n - 5);
  if (auto* g = starGauge1.Get()) g->updateBubble(n);
}

void StageModeManager::UpdateBubbleManager() {
  // Sets the stop again on each frame while one of these windows is open, so clearing the flag
  // elsewhere does not last until the window closes. It never clears the flag itself; StopFinish
  // does that.
  if (stage::PopupOpen(continueWindow) || stage::PopupOpen(starBubbleWindow) ||
      stage::PopupOpen(diamondShopWindow)) {
    if (BubbleManager* b = Board()) b->logic.stopFlag = true;
  }
}

void StageModeManager::UpdateDiamond() {
  SaveData* s = SaveData::instance;
  if (!s) return;
  for (auto& l : shopDiamondList) SetText(l, std::to_string(s->data.diamondPoint));
}

void StageModeManager::RestTouchDecrement() {
  // A shot is not counted while the game clock is slowed to 0.9 or less, or stopped.
  if (engine().time().timeScale() <= 0.9f) return;
  setRestTouch(restTouchValue - 1);
  // Only shots add to this count; moves lost through RestTouchDamage do not.
  ++shotCount;
  if (restTouchValue == 5) {
    if (BubbleManager* b = Board()) b->SetBubble5Left();
  }
}

// The loss comes as text, and text without a number costs nothing. With 9 moves left, "4" leaves 5
// and tells the board; with 2 left, "3" gives -1, which is stored as 0.
void StageModeManager::RestTouchDamage(const std::string& damage) {
  int v = restTouchValue - ParseInt(damage);
  if (v == 5) {
    if (BubbleManager* b = Board()) b->SetBubble5Left();
  }
  setRestTouch(v < 0 ? 0 : v);
}

void StageModeManager::OpenMenuWindow() {
  // Once the clear animation or the result has begun, the menu must not open, because Stop would
  // halt the board and its timer in the middle of it.
  if (clearAnimeFlag || resultFlag) return;
  stage::OpenPopup(menuWindow);
  Stop();
}

void StageModeManager::StopFinishWindowClose() {
  // After the result the board's stop flag stays set, so closing the window does not bring the
  // board back into play.
  if (!resultFlag) StopFinish();
}

// Scales x and y to the target with a bounce. The method named in done is called on this manager's
// object, not on the scaled one, so the name must be bound in BindMethods. Without an object no
// tween starts, and done is not called either.
void StageModeManager::SetScaleTween(engine::GameObject* o, engine::Vector3 to, float time,
                                     const std::string& done) {
  if (!o) return;
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.x = to.x;
  p.y = to.y;
  p.isLocal = true;
  p.time = time;
  p.ease = engine::EaseType::easeOutBounce;
  if (!done.empty()) {
    p.onComplete.method = done;
    p.onComplete.target = &gameObject();
  }
  engine::Tween::Start(o, p);
}

void StageModeManager::BindMethods(engine::MethodTable& t) {
  // The base's names go into the same table, so Stop, StopFinish and the others can be called on
  // this class too.
  GameManager::BindMethods(t);
  t.Bind("RestTouchDecrement", &StageModeManager::RestTouchDecrement);
  t.Bind("RestTouchDamage", &StageModeManager::RestTouchDamage);
  // Bound to the wrapper that drops the bool result of CheckClear.
  t.Bind("CheckClear", &StageModeManager::CheckClearByName);
  t.Bind("CheckGameOver", &StageModeManager::CheckGameOver);
  t.Bind("Stalemate", &StageModeManager::Stalemate);
  t.Bind("OpenMenuWindow", &StageModeManager::OpenMenuWindow);
  t.Bind("StopFinishWindowClose", &StageModeManager::StopFinishWindowClose);
  t.Bind("PlusScoreAnimation", &StageModeManager::PlusScoreAnimation);
  t.Bind("OpenClear", &StageModeManager::OpenClear);
  t.Bind("BonusScoreAnimeFinish", &StageModeManager::BonusScoreAnimeFinish);
  t.Bind("StartLevelUpAnime", &StageModeManager::StartLevelUpAnime);
  t.Bind("EndLevelUpAnime", &StageModeManager::EndLevelUpAnime);
  t.Bind("CloseLevelUpAnime", &StageModeManager::CloseLevelUpAnime);
  t.Bind("OpenResult", &StageModeManager::OpenResult);
  t.Bind("ContinueAnimation", &StageModeManager::ContinueAnimation);
  t.Bind("Continue", &StageModeManager::Continue);
  t.Bind("OpenGameOver", &StageModeManager::OpenGameOver);
  t.Bind("GameOverAnimation", &StageModeManager::GameOverAnimation);
  t.Bind("Retry", &StageModeManager::Retry);
  t.Bind("StageRetry", &StageModeManager::StageRetry);
  t.Bind("StageBack", &StageModeManager::StageBack);
  t.Bind("UseLife", &StageModeManager::UseLife);
  t.Bind("CloseVideoAdContinue", &StageModeManager::CloseVideoAdContinue);
  t.Bind("PlayPlusOneAnimation", &StageModeManager::PlayPlusOneAnimation);
  t.Bind("PlayPlusOneAnimationEnd", &StageModeManager::PlayPlusOneAnimationEnd);
  t.Bind("OnClickStarBubbleButton", &StageModeManager::OnClickStarBubbleButton);
  t.Bind("UseStarBubble", &StageModeManager::UseStarBubble);
  t.Bind("ChancelStarBubble", &StageModeManager::ChancelStarBubble);
  t.Bind("OpenStarBubbleBuyWindow", &StageModeManager::OpenStarBubbleBuyWindow);
  t.Bind("CloseStarBubbleWindow", &StageModeManager::CloseStarBubbleWindow);
  t.Bind("OnClickReflectButton", &StageModeManager::OnClickReflectButton);
  t.Bind("OnClickContinueButton", &StageModeManager::OnClickContinueButton);
  t.Bind("OpenDiamondShopWindow", &StageModeManager::OpenDiamondShopWindow);
  t.Bind("BuyStopUse", &StageModeManager::BuyStopUse);
  t.Bind("BuyStop", &StageModeManager::BuyStop);
  t.Bind("OpenGearSetting", &StageModeManager::OpenGearSetting);
  t.Bind("BuySuccessLifePoint", &StageModeManager::BuySuccessLifePoint);
  t.Bind("BuySuccessStarBubble", &StageModeManager::BuySuccessStarBubble);
  // Callers find a method by this exact string, so its spelling is part of the contract: change it
  // only together with each place that sends it.
  t.Bind("BuySccessContinueTicket", &StageModeManager::BuySccessContinueTicket);
  t.Bind("HartPlus", &StageModeManager::HartPlus);
  t.Bind("CatAnimation", &StageModeManager::CatAnimation);
  t.Bind("SetClearLogo", &StageModeManager::SetClearLogo);
  t.Bind("ClearLogoTweenEnd", &StageModeManager::ClearLogoTweenEnd);
  t.Bind("SetExplosionAnime", &StageModeManager::SetExplosionAnime);
  t.Bind("GoCage", &StageModeManager::GoCage);
}
