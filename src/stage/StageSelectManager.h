#pragma once
// The manager of the world map screen "StageSelect000": prepares the map when the scene starts
// (the page, the first view of a world, the star total), keeps the map-wide window lock, opens
// the ready window of a stage with its stars, items, treasure or cat award, reserves diamonds
// for items the player does not own and charges them on Play, spends a life and loads "Stage",
// switches worlds and pages, and after a first clear leads the unlocking of the next stage into
// its ready window. The ready window's play lock lives here too.
#include <array>
#include <string>
#include <vector>

#include "data/EventState.h"
#include "engine/Component.h"
#include "engine/ResetForTests.h"
#include "engine/UIBoxCollider.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

class StageIcon;
class StageItem;
class UnlockManager;
class NormalTweetButton;

class StageSelectManager : public engine::Behaviour<StageSelectManager> {
 public:
  // BubbleManager.Item
  enum class Item { Bomb = 0, AllColor = 1, SameColor = 2, Reflection = 3, Max = 4 };
  // SaveData.PlayUnlockType values of the lock window's buttons.
  static constexpr int UnlockTime = 1, UnlockStar = 2, UnlockDiamond = 4, UnlockStroke = 5;

  static inline bool ReadyWindowStartOpen = false;
  // The play is of a stage event (the event's own map).
  static bool StageEventFlag() { return EventState::PlayKind == EventKind::Stage; }
  static inline bool ReadyActive = false;
  static inline bool firstFlag = true;
  static inline bool eventFirstFlag = true;
  static inline bool difficultFirstFlag = true;
  static inline Item ItemDefaultUseNo = Item::Max;
  // A stage whose ready window the next map start opens by itself (the app's --ready-stage, for
  // reviews and screenshots); 0 for none.
  static inline int OpenReadyOnStart = 0;

  static constexpr int UNLOCK_CAGE = 2;
  static constexpr int UNLOCK_ALL_COLOR_BUBBLE = 5;
  static constexpr int UNLOCK_BOMB_BUBBLE = 10;
  static constexpr int UNLOCK_SAME_COLOR_BUBBLE = 20;
  static constexpr int UNLOCK_REFLECTION = 30;

  // ---- ready window
  engine::Handle<engine::GameObject> readyWindow;
  std::vector<engine::Handle<engine::GameObject>> readyWindowList;
  std::vector<engine::Handle<engine::UISprite>> readyStars;
  engine::Handle<engine::UILabel> stageNumLabel;
  engine::Handle<engine::UILabel> itemSelectLabel;
  engine::Handle<engine::UILabel> itemHelpLabel;
  engine::Handle<engine::GameObject> playButton;
  std::string playAnalyticsLabel;  // the label of the Play button's analytics event
  engine::Handle<engine::GameObject> animeFilter;
  // The ready window's own touch blocker, shown from Play on.
  engine::Handle<engine::GameObject> readyEndFilter;

  // ---- items
  engine::Handle<StageItem> bombBubble, allColorBubble, sameColorBubble, reflection;
  engine::Handle<engine::GameObject> diamondShopWindow;

  // ---- treasure and cat award
  engine::Handle<engine::GameObject> treasureWindow;
  engine::Handle<engine::UISprite> treasureItem;
  engine::Handle<engine::UILabel> treasureNum;
  engine::Handle<engine::UISprite> treasureCheck;
  engine::Handle<engine::GameObject> descriptionWindow;
  engine::Handle<engine::UILabel> descriptionLabel;
  engine::Handle<engine::UISprite> catSprite;

  // ---- lives
  engine::Handle<engine::GameObject> noLifeWindow;
  engine::Handle<NormalTweetButton> tweetButtonOnHart;
  bool heartFree = false;

  // ---- world and map
  engine::Handle<engine::GameObject> nextWorldButton, prevWorldButton;
  engine::Handle<engine::UISprite> rankingStarSprite;
  engine::Handle<engine::UILabel> stageStarNum;
  engine::Handle<engine::GameObject> adIcon, tapJoyObject;
  engine::Handle<UnlockManager> unlockManager;
  engine::Handle<StageIcon> targetStageIcon;
  engine::Handle<StageIcon> stageIcon;

  // ---- play lock
  engine::Handle<engine::GameObject> playLock;
  engine::Handle<engine::GameObject> playLockWindow;
  engine::Handle<engine::GameObject> playLockTextWindow;
  engine::Handle<engine::GameObject> diamondItemInfoWindow;
  engine::Handle<engine::UIBoxCollider> buyLockStageButton;
  engine::Handle<engine::UIBoxCollider> playButtonCollider;
  engine::Handle<engine::UILabel> unlockTitleLabel, unlockTimeTitleLabel, unlockTimeLabel,
      unlockDiamondTitleLabel, unlockDiamondLabel, unlockStarTitleLabel, unlockStarLabel,
      unlockStrokeLabel, unlockStrokeTargetLabel;
  int stageMin = 0, stageMax = 0, totalStarNum = 0, needStarNum = 0;
  bool unlockTimeFlag = false;
  int unlockStrokeTarget = 0;
  static constexpr std::array<int, 6> unlockstrokeNum{100, 1000, 10000, 30000, 60000, 100000};

  // The map's reserved diamonds (the header's dummy count) while the header is not there.
  int diamondDummy = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable& t);

  void InitStageIcon();
  void InitStageMap();
  void OpenReadyWindow(StageIcon* icon);
  void UseItem(const std::string& itemName);
  void Play();
  void PlayStage();
  void PlayEndlessEvent();
  void CloseReadyWindow();
  void SetNextStageReadyWindow();
  void SetNextWorld();
  void SetPrevWorld();
  void SetDifficultWorld();
  void SetSundayWorld();
  void SetMondayWorld();
  void SetTuesdayWorld();
  void SetWednesdayWorld();
  void SetThursdayWorld();
  void SetFridayWorld();
  void SetEvent1World();
  void SetEventMap();
  void SetNormalMap();
  void SetCameraTargetIcon(const std::string& index);
  void OpenLifePointBuyWindow();
  // The hearts share's life: once per stage play and only below the maximum of lives.
  void HartPlus();
  static bool HeartShareOffered();
  void SetScoreSuccess(bool result);
  void InitLife() {}

  // ---- play lock
  void InitPlayLock();
  void UpdatePlayLock();
  void StageUnlockTimeButton();
  void StageUnlockDiamondButton();
  void StageUnlockStarButton();
  void StageUnlockStrokeButton();
  static int StrokeTarget(int unlockStroke);
  static std::string LockTimerText(float seconds);

  // ---- item rules
  static bool ItemOpen(int unlockStageNum);
  static int OwnedCount(Item item);
  StageItem* Slot(Item item) const;
  // The diamonds reserved for ticked items (the header's count when it is there).
  int ReservedDiamonds() const;

  // Every popup of the map screen, open or not (the windows that stop the camera drag).
  static std::vector<engine::Handle<engine::GameObject>> PopupObjects(engine::Engine& e);

  // Back to the values at program start (tests).
  static void ResetState();

 private:
  // The hearts share shown exactly while it can pay.
  void ShowHeartShare();
  // The next stage's ready window after a first clear opens once no window holds the screen, so
  // an announcement shown before it (the stage's unlock, the day's bonus) is seen first.
  bool OthersHoldTheScreen();
  void OpenDueReadyWindow();
  engine::Handle<StageIcon> nextStageReadyDue;
  void checkItemLock(StageItem* slot, int unlockStageNum, int itemNum, Item itemNo);
  void SetReserved(int value);
  void OpenTreasure(StageIcon* icon, int stars);
  void OpenCatAward(StageIcon* icon);
  void SwitchWorld(int mode);
  void ChangePage(int delta);
  void RemoveWorldButtonColliders();
  bool ChargeReservedItems();
  bool IsJapanese() const;
  void RefuseUnlock(const char* jp, const char* en);
};

inline engine::ResetForTests resetStageSelectManager{StageSelectManager::ResetState};
