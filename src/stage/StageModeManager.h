#pragma once
// The stage play manager of the scene "Stage": one play from the start to the clear or the
// game over. It reads the stage's moves through the world model, counts the moves the board
// reports through its hook lists, runs the clear (bonus, stars, records, rewards, level-up),
// the continue offer and the game over, the in-stage item buttons and the stage cats.
// Every reference is optional: a missing label, window or widget is skipped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DatabaseRecords.h"
#include "data/EventState.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "foundation/CallMethod.h"
#include "shopcore/Spend.h"
#include "stage/StageServices.h"

class BubbleManager;
class ResultWindow;
class TimeGauge;
class Score;
class StarGauge;
class StarManager;
class LevelMeter;
class LevelUpManager;
class UnlockManager;
class NormalTweetButton;
namespace Zorvan::WebService {
class StagePlayStatusPuzzle;
}  // namespace Zorvan::WebService

using NodeRef = engine::Handle<engine::GameObject>;
using LabelRef = engine::Handle<engine::UILabel>;
using SpriteRef = engine::Handle<engine::UISprite>;

// The reusable base of a board scene's manager: board reset, result reset, the score delegate,
// pause and resume and the back-key menu.
class GameManager : public engine::Behaviour<GameManager> {
 public:
  engine::Handle<BubbleManager> bubbleManager;
  engine::Handle<ResultWindow> resultWindow;
  SpriteRef resultLogo;
  LabelRef stageNoLabel;
  NodeRef menuWindow;  // a MessageWindow
  bool timeStopTemp = false;
  engine::Handle<TimeGauge> timeGauge;
  engine::Handle<Score> score;
  bool resultFlag = false;
  // The play's timer for the stage statistics: a pause stops its clock, the play on resumes it.
  engine::Handle<Zorvan::WebService::StagePlayStatusPuzzle> playStatus;

  void OnEnable() override { Init(); }
  void Init();
  void InitBubbleManager();
  void InitWindow();
  void InitBlockReleaseBonus();
  void BubbleReleaseBonus();
  void UpdateMenuWindow();
  void Stop();
  void StopFinish();
  static void BindMethods(engine::MethodTable& t);

 protected:
  BubbleManager* Board() const;
  bool ResultWindowActive() const;
  int ScoreValue() const;
  void AddScore(int v);
  bool initialised_ = false;
  uint64_t releaseToken_ = 0;
};

class StageModeManager : public engine::Behaviour<StageModeManager, GameManager> {
 public:
  struct SpecialCat {
    int catNo = 0;
    bool continueCatFlag = false;
    int stageNo = 0;
    int percentage = 0;
    SpecialCat(int c, bool f, int s, int p)
        : catNo(c), continueCatFlag(f), stageNo(s), percentage(p) {}
  };
  struct StageTreasureItem {
    int category = 0;
    int itemId = 0;
    int itemNum = 0;
  };

  static constexpr int PlusPoint = 3000;
  static constexpr int STAR_3_NUM = 8;
  static constexpr int STAR_2_NUM = 5;
  static constexpr int continueAddTurn = 8;
  static constexpr int RecordTime = 60;
  static constexpr float NewRecordDispDelay = 1.0f;

  // ---- class-wide (outlive the scene)
  static inline bool firstClearFlag = false;
  static inline std::optional<StageTreasureItem> stageTreasureItem;
  // The play is of an accumulation event (its scores add up).
  static bool AccumulationEventFlag() { return EventState::PlayKind == EventKind::Accumulation; }
  static bool& WeeklyEvent();  // the data layer's copy, read by the server stage number

  // ---- references
  std::optional<Mst_Cat> mst_cat, mst_catContinue;
  engine::Handle<LevelUpManager> levelUpManager;
  engine::Handle<LevelMeter> levelMeter;
  std::vector<NodeRef> resultEndButtonList;
  NodeRef adFotterIcon;
  std::vector<NodeRef> adFotterIconList;
  int stageNo = 0;
  bool eventContinueFlag = false;
  LabelRef restTouchLabel;
  int restTouchTotal = 0;
  int restTouchValue = 0;
  int restTouchClear = 0;
  bool restTouchChangeFlag = false;
  float playTime = 0;
  std::vector<CallMethod> clearCallMethodList;
  int starTotal = 0, prevStarTotal = 0;
  bool clearAnimeFlag = false;
  int explosionNum = 3;
  NodeRef catObject;
  // The stage cat: a cat of the house (its CatManager) inside catObject, and where it runs to.
  NodeRef catIcon;
  engine::Vector3 catTarget{150, -330, 0};
  SpriteRef catClearLogo;
  bool clearLogoFlag = false;
  LabelRef plusScoreLabel;
  engine::Vector3 defaultScale{1, 1, 1};
  NodeRef scoreParticle;
  int plusNum = 0;
  NodeRef lastStageClearWindow;
  NodeRef newRecordWindow;
  SpriteRef newRecordSprite;
  LabelRef newRecordLabel;
  LabelRef recordLabel, bestRecordLabel;
  float recordChangeSpeed = 1;
  float dispRecord = 0;
  bool recordAnimeFlag = false;
  float newRecordDispTimer = 0;
  LabelRef bonusScoreLabel;
  engine::Vector3 bonusDefaultScale{1, 1, 1};
  NodeRef bonusScoreParticle;
  bool bonusScoreAnime = false;
  bool newCat = false;
  bool endFlag = false;
  float furnitureBonus = 0;
  bool furnitureFlag = false;
  SpriteRef turnEndSprite, continueFillter;
  engine::Vector3 turnEndSpriteDefaultScale{1, 1, 1};
  bool continueAnimationFlag = false;
  SpriteRef gameOverSprite;
  engine::Vector3 gameOverSpriteDefaultScale{1, 1, 1};
  bool gameOverAnimationFlag = false, gameOverStartFalg = false, gameOverFlag = false;
  NodeRef appButton;
  bool appButtonFlag = false;
  bool gameOverItemGet = false;
  bool gameOver = false;
  std::vector<NodeRef> backButtons;
  bool retryFlag = false;
  NodeRef stageRetryButton;
  // The caption of the result's next button (the one bound to Retry).
  LabelRef resultNextLabel;
  // A line of the result that says what lost the board, when it was lost with moves left.
  LabelRef resultReasonLabel;
  LabelRef stageNumberText;
  int continueCount = 0;
  NodeRef continueWindow;
  SpriteRef restContinueSprite;
  LabelRef restContinueLabel, onceLabel, continueYesLabel, continueNoLabel, continueDiamondNum;
  bool useLifeFlag = false;
  LabelRef restLifeLabel;
  engine::Handle<StarManager> starManager;
  std::vector<LabelRef> shopDiamondList;
  NodeRef diamondShopWindow;
  NodeRef itemGetWindow;
  SpriteRef getItemSprite;
  LabelRef getItemName, getItemNum, getPowerLabel;
  bool getItem = false;
  NodeRef adIcon;
  NodeRef clearBubbleA;
  LabelRef clearBubbleARestLabel;
  engine::Handle<StarGauge> starGauge1, starGauge2, starGauge3;
  NodeRef gearSetting;
  bool gearOpen = false;  // the gear menu's state while the shell's menu is not here
  stage::ItemType starBubbleBuyButton = stage::ItemType::StarBubble;
  NodeRef starBubbleWindow;
  NodeRef price;
  LabelRef priceLabel;
  NodeRef checkSprite;
  bool useStarBubbleFlag = false;
  stage::ItemType reflectBubbleBuy = stage::ItemType::ReflectionOne;
  NodeRef checkSpriteReflect;
  SpriteRef reflectSprite;
  NodeRef reflectcolider;
  stage::ItemType continueBuy = stage::ItemType::ContinueTicket;
  bool buyStopUse = false;
  std::vector<LabelRef> shopStarBubbleList;
  NodeRef specialCatWindow;
  SpriteRef specialCatIcon;
  LabelRef specialCatTitle, specialCatDes;
  // The announcement of a won cat.
  engine::Handle<UnlockManager> unlockManager;
  bool specialCatFlag = false, continueSpecialCatFlag = false, continueSpecialCatWindowFlag = false;
  // The result's plain share and its object; the share for a life beside the lives.
  engine::Handle<NormalTweetButton> tweetButton;
  NodeRef tweetButtonobj;
  std::string tweetText;
  engine::Handle<NormalTweetButton> tweetButtonOnHart;
  NodeRef rewardWindow;
  NodeRef plusOneLabel;
  stage::ItemType continueTicketBuyButtonDiamond = stage::ItemType::ContinueTicket;
  // The moves of a board given by its caller (tests, the simulation); none: the world model's.
  std::optional<int> movesGiven;
  // ---- the play's record in the stage statistics
  // One version of the stage tables ships with the game.
  static constexpr int kStageDataVersion = 1;
  // The server number of the stage whose play ended last in this run: playing it again at once
  // is a retry.
  static inline int lastPlayedStage = 0;
  int shotCount = 0;  // moves spent by shots in this play
  void StartPlayHistory();
  // The clear (with its stars) or the loss ends the play's record.
  void FinishPlayHistory(bool cleared);

  // ---- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  // The result's record counting up; the rest follows the board and the player.
  double StepDueIn() const override { return recordAnimeFlag ? 0 : kNever; }

  // ---- the moves left, and setting up the stage's screen
  int restTouch() const { return restTouchValue; }
  void setRestTouch(int value);
  int GetRestTouch() const { return restTouchChangeFlag ? restTouchClear : restTouchValue; }
  void RestTouchDecrement();
  void RestTouchDamage(const std::string& damage);
  void OpenMenuWindow();
  void StopFinishWindowClose();
  void InitAnalytics();
  void InitRestTouch();
  void InitBackButton();
  void InitStageNumber();
  void InitResult();
  void InitStageGauge();
  void InitAd();
  void StageTweet();
  void UpdateContinue();
  void UpdateLife();
  void UpdateClearBubble();
  void UpdateStageGauge();
  void UpdateBubbleManager();
  void UpdateDiamond();

  // ---- the clear: stars, the bonus of the moves left, the result window
  static int StarsFor(int movesLeft);
  bool CheckClear();
  void CheckClearByName() { CheckClear(); }
  void PlusScoreAnimation();
  void OpenClear();
  static void SaveStarData(int stageNumber, int starTotal);
  static int GetPrevStartTotal(int stageNumber, int stageStarsCount);
  static bool CheckFirstClear(int stageStarsCount);
  void InitEventStage();
  static void CheckFurnitureBonus(int categoryType, float& furnitureBonus);
  int GetFurnitureBonusPoint() const;
  void SetRecord();
  void InitRecord();
  void SetRecordChangeSpeed();
  void UpdateRecord();
  void BonusScoreAnimation();
  void BonusScoreAnimeFinish();
  void StartLevelUpAnime();
  void EndLevelUpAnime();
  void CloseLevelUpAnime();
  void ShowAd();
  void AllEnd(bool dummy);
  void LastStageCheck();
  void CheckEventNewRecord();
  void SetResultEndButton(bool dispFlag);
  // Each result button's face says what a tap does: Retry replays the stage; the next button
  // goes on, to the next stage or the map, or leads back to this stage.
  void SetResultButtonFaces();
  void OpenResult() { SetResultEndButton(false); }
  void OpenItemGetWindow(const std::string& sprite, const std::string& name,
                         const std::string& power, int num);

  // ---- out of moves: the continue offer, the item found, retry and back
  void CheckGameOver() { CheckGameOverCommon(); }
  void CheckGameOverCommon();
  void Stalemate();
  bool CheckGameOverTouchAndTime() const { return restTouchTotal > 0 && restTouchValue <= 0; }
  // The play ended because its moves ran out (not because the board was lost).
  bool OutOfMoves();
  void SetTimeUp(const std::string& methodName);
  void HideTimeUp();
  void ContinueAnimation();
  void Continue();
  void OpenGameOver();
  void GameOverAnimation();
  void OpenGameOverWindow();
  // An endless play lost by its board still ends with its record: its score counted up,
  // uploaded and held against the best, under the game-over logo and the loss's reason.
  void OpenEndlessLoss();
  void ShowLossReason();
  void CheckItemGet();
  void GetDiamond();
  void Retry();
  void StageRetry();
  // A play from the result can be paid for: a life left, or the world's stages are free.
  static bool HasLifeToPlay();
  void StageBack();
  void UseLife();
  void CloseVideoAdContinue() { ShowAd(); }

  // ---- the items: their buttons, buy windows and the shop
  void MissionFinish();
  void PlayPlusOneAnimation();
  void PlayPlusOneAnimationEnd();
  void UpdateShop();
  void UpdateCheck();
  void OnClickStarBubbleButton();
  void UseStarBubble();
  void ChancelStarBubble();
  void StarBubbleUsed();
  void OpenStarBubbleBuyWindow();
  void CloseStarBubbleWindow();
  void OnClickReflectButton();
  void OnClickContinueButton();
  void OpenDiamondShopWindow();
  void BuyStopUse();
  void BuyStop();
  void OpenGearSetting();
  void BuySuccessLifePoint();
  void BuySuccessStarBubble();
  void BuySccessContinueTicket();
  void HartPlus();
  bool hartPlusFlag = false;  // the share's life of this play was given

  // ---- the stage's cats and treasures
  static void InitMstCat(std::optional<Mst_Cat>& mst_cat, int stageNumber);
  void InitSpecialCat();
  void ShowContinueSpecialCat();
  std::vector<int> GetComparedList() const { return {0, restTouchClear}; }
  static bool CheckConditionAll(const Mst_Cat& cat, const std::vector<int>& comparedList);
  static bool CheckCondition(int patterns, int value, const std::vector<int>& comparedList);
  void AwardCat();
  void GetCat();
  void GetTreasure();
  void CatAnimation();
  void SetClearLogo();
  void ClearLogoTweenEnd();
  bool CheckCatEatEnd() const;
  void SetExplosionAnime();
  // The house cat of the result at the start: placed, faced and given its motions.
  void SetUpStageCat();
  int catClearMotion = 1;  // the cat motion after its run in, chosen by explosionNum (Eat)
  // The announcement's way to the house: a first clear still opens its next stage on the map
  // when the player comes back from the house.
  void GoCage();

  static void BindMethods(engine::MethodTable& t);
  // Class-wide state back to its start values (tests).
  static void ResetStatics();

 private:
  bool Endless() const;
  bool IsDifficult() const;
  int& ContinueTickets();
  // Buys one continue ticket for diamonds and spends it; false (nothing charged) when it cannot.
  bool BuyContinueTicket();
  // True when a spend went through; short of diamonds, the diamond shop opens.
  bool PaidOrOfferDiamonds(shopcore::SpendResult spent);
  // The clear and game-over record ("/history/insertUserAction").
  void SendActionRecord(int stars, int movesLeft, const char* category);
  void SendContinueRecord(int before, int after);
  void Save();
  void SetScaleTween(engine::GameObject* o, engine::Vector3 to, float time,
                     const std::string& done);
};

inline engine::ResetForTests resetStageModeManager{StageModeManager::ResetStatics};
