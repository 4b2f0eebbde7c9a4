#pragma once
// The manager of the house scene "Cage": makes the house cat from the player's cat rows, places
// it, puts cats into the house and takes them out, keeps the furniture slots and changes their
// pictures when the furniture shop places or removes an item, orders the drawing depth of the
// cats, shows the stroke total for a moment after each counted stroke and opens the house's
// popups (the notice, the tired windows, the name input), and runs the house tutorial of the first
// visit. Files: CageManager.cpp (the house and its cat), CageWindows.cpp (popups and furniture
// pictures), CageTouch.cpp (floor and furniture questions), CageFamily.cpp (the cat selection and
// the profile), CageTutorial.cpp (the tutorial).
#include <array>
#include <string>
#include <vector>

#include "data/DatabaseRecords.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIBoxCollider.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIScrollView.h"
#include "engine/UISprite.h"
#include "house/CatSelection.h"
#include "shopcore/ShopVocabulary.h"

class AchieveManager;
class BowlManager;
class CatManager;
class CatSelectWindow;
class CatStatusWindow;
class EmptyCollision;
class FurnitureManager;
class HelpManager;
class MessageWindow;
class NameInputWindow;
class StationaryMove;
class UnlockManager;

class CageManager : public engine::Behaviour<CageManager> {
 public:
  // The house shown now; none outside the house.
  static CageManager* instance() { return instance_.Get(); }

  engine::Handle<CatManager> catBase;
  engine::Handle<AchieveManager> achieveManager;
  engine::Handle<BowlManager> bowl;
  engine::Handle<FurnitureManager> bed, board, floor, curtain, wall, window, mat, dangle, toy;
  engine::Handle<EmptyCollision> emptyCollision;
  std::vector<engine::Handle<StationaryMove>> moveItemList;
  engine::Handle<engine::Camera> catCamera;
  engine::Handle<MessageWindow> catOverWindow;
  engine::Handle<UnlockManager> unlockManager;
  // The house tutorial's root (active while it runs); nothing is counted then.
  engine::Handle<engine::GameObject> tutorialobj;
  // The tutorial's text box and its text, the pointing finger, the dark filters over the room,
  // the header and the footer, and the highlight of the bowl.
  engine::Handle<engine::GameObject> tutorialMessageWindow;
  engine::Handle<engine::UILabel> tutorialmessage;
  engine::Handle<engine::UISprite> finger;
  engine::Handle<engine::GameObject> blackfilter, headerfilter, fotterfilter, tutorialbowl;
  // The panel that draws the cats: raised over the room's filter while the cat steps run.
  engine::Handle<engine::UIPanel> tutorialAnimalPanel;
  // The house's furniture-shop button (children "Sprite" and "New"), the shop's tab and item
  // lists and its close button, frozen during the shop steps.
  engine::Handle<engine::GameObject> shopButton;
  engine::Handle<engine::UIScrollView> tabscroll, Itemscroll;
  engine::Handle<engine::UIBoxCollider> shopCloseButton;
  // Drag scrolling of the cat selection grid (when the house has one).
  engine::Handle<engine::UIScrollView> catDraggablePanel;
  engine::Handle<NameInputWindow> nameInputWindow;
  engine::Handle<CatSelectWindow> catSelectWindow;
  engine::Handle<CatStatusWindow> catStatusWindow;
  engine::Handle<MessageWindow> userTiredWindow, userTiredMaxWindow;
  // The house menu: the mixing's word and kitten count, its way to the mixing, the house name.
  engine::Handle<MessageWindow> menuWindow;
  engine::Handle<engine::UILabel> buyLifeLabel;
  engine::Handle<engine::UISprite> strokeNumSprite;
  engine::Handle<engine::UILabel> strokeNumLabel;
  engine::Handle<engine::GameObject> rouletteButton;
  // The house's help pages: none in this house, which counts as read.
  engine::Handle<HelpManager> catHelpManager;
  // The icon advert, switched on once the player has come far enough on the map.
  engine::Handle<engine::GameObject> adIcon;

  static inline int catNum = 0;
  static constexpr int CreateCatMax = 1;
  static constexpr const char* CatTutorialFlagKey = "CatTutorialFlagKey";
  // Panel depths over the tutorial's filters (the screen's panel): the cats while the cat steps
  // run, and under them the bowl while its highlight shows.
  static constexpr int TutorialCatsPanel = 12, TutorialBowlPanel = 11;
  // The house tutorial is finished (the preference is 1).
  static bool CatTutorialFlag();
  static inline bool TiredFirst = true;
  std::vector<engine::Handle<CatManager>> catList;
  bool tutorialNadeFlag = false;
  int tutorialNum = 0;
  int tutorialshopNum = 0;
  // Where the finger points at each step (local to the tutorial's root), and its turn.
  static std::vector<engine::Vector3> DefaultFingerPos();
  static std::vector<float> DefaultFingerRot();
  std::vector<engine::Vector3> fingerPos = DefaultFingerPos();
  std::vector<float> fingerRot = DefaultFingerRot();
  // The tutorial's texts (Japanese only: other players get the finger alone).
  static const std::vector<std::string>& TutorialMessages();
  static constexpr float StrokeNumStartClearlyDispTime = 0.5f;
  static constexpr float StrokeNumDispTime = 2.5f;
  static constexpr float StrokeNumClearlyDispTime = 2.0f;
  float strokeNumDispTimer = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  double StepDueIn() const override;
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& t);

  // ---- the house cat (CageManager.cpp)
  void CreateCat();
  static std::vector<Tbl_User_Item> GetCageCats(int cageNo);
  engine::Vector3 GetRandomPosition();
  void InitItem();
  void CatchBed(engine::Vector3 movePos);
  void UpdateCatDepth();
  void UpdateStrokeNumLabel();
  void PlayStrokeNum() { strokeNumDispTimer = StrokeNumDispTime; }
  // Puts the cat into the house or takes it out when the rule says so, and answers the rule's
  // action (a full house's offer is the caller's to show).
  house::PutInAction ChangeCatAtlas(int catNo, int identityNo, float scale);
  // One cat of a depth pass: its place and its sprite.
  struct CatObject {
    engine::Vector3 pos;
    engine::UISprite* sprite = nullptr;
  };
  // The house cat (the first of catList), none before the scene started.
  CatManager* HouseCat() const;

  // ---- popups and furniture pictures (CageWindows.cpp)
  void OpenCatOverWindow(const std::string& text);
  void SetCatOverWindow(bool buttonActive);
  void OpenUserTiredWindow();
  void OpenUserTiredMaxWindow();
  // The tired-max popup's button: one life for diamonds, so the player can stroke on now.
  void BuyLifeForStroke();
  bool CheckWindowOpen();
  void ChangeFurnitureSprite(ShopCategory category, int itemId);
  void DebugAchieveButton();
  // The house is full: the next capacity for diamonds, or the notice that none is left.
  void OpenCatMaxUp();
  // Reports a cat awaiting the server's confirmation again; the notice says so (or that another
  // report still waits) and closes with the answer. The grid shows such cats as owned, so no tap
  // asks for it today.
  void CatOpenCommunication(int catNo, int identityNo, int scale);
  // Scene bindings with nothing to do here.
  void DebugCatButton();
  void CreateBackground();
  // Opens the house-name window.
  void OpenNameInputWindow();
  void OpenMenuWindow();
  // The menu's items: each closes the menu and opens its window over the house.
  void OpenMixingFromMenu();
  void OpenNameInputWindowFromMenu();

  // ---- the tutorial (CageTutorial.cpp); the cat selection calls "CheckCatDisp" when it closes
  // and the furniture shop TutorialBuy, TutorialPut, TutorialCloseShop and TutorialEnd.
  // The first visit's opening: starts the tutorial unless it is finished.
  void InitTutorial();
  // The house's help was read (its end button): the name window and the tutorial may begin.
  void EndPaper();
  void InitFinger();
  void SetFinger(int index);
  void SetFingerText(const std::string& index);
  // The cat selection has closed.
  void CheckCatDisp();
  void TutorialStrokeEnd();
  void TutorialChachStart();
  void TutorialChachEnd();
  void TutorialFood();
  // While the tutorial waits for the meal (food in the bowl): sends the cat to the bowl.
  bool SendToBowl(CatManager& cat);
  void TutorialEatEnd();
  void UpdateTutorial();
  void TutorialShop();
  // The furniture shop was opened, a bed was bought, an item was placed, the shop closed.
  void TutorialBuy();
  void TutorialPut();
  void TutorialCloseShop();
  void TutorialEnd();
  bool tutorialRunning() const { return tutorialFlag_; }
  int fingerIndex() const { return fingerIndex_; }
  // The text box shows this now; empty while it is hidden.
  std::string TutorialText() const;

  // ---- the cat windows (CageFamily.cpp)
  void OpenCatSelectWindow();
  // The profile of the cat behind a long press on an owned icon; nothing for a locked one.
  void OpenCatStatusWindow(int catNo, int identityNo, float scale);
  void DispCatOpenDescription(const std::string& openDescription, bool catBuyButtonActive);
  void BabyCatMaxOpenDescription(const std::string& openDescription);

  // ---- floor and furniture (CageTouch.cpp)
  void DoubleTouch(engine::Vector3 touchPos);
  bool CheckEmptyCollisionCatch() const;
  bool CheckCatsCatch() const;
  bool CheckItemCatch() const;
  void InitStationaryNotCat();

 private:
  static void FadeStrokeNum(engine::UISprite* sprite, float alpha);
  static inline engine::Handle<CageManager> instance_;
  std::vector<engine::Handle<MessageWindow>> messageWindowList_;
  float catScaleHalf_ = 0;
  std::vector<CatObject> depthRecords_;
  std::vector<CatManager*> depthVisible_;
  std::vector<engine::Vector3> depthPositions_;  // the visible cats' places when last ordered
  float strokeNumStartClearDsipTimer_ = 0;
  int cageNo_ = 0;
  // The tutorial's own state.
  bool tutorialFlag_ = false;
  bool tutorialTapFlag_ = false, tutorialTapFlag2_ = false;
  float time_ = 0;
  uint64_t tapWaitFrame_ = 0;  // the frame the wait for a tap began in
  int fingerIndex_ = -1;
  // The drawing order of the cats' panel and of the shop button's pictures before the tutorial
  // raised them over its filters.
  int catPanelDepth_ = 0;
  std::array<int, 2> shopButtonDepths_{};
  void RaiseShopButton(bool over);
  void PointOverShop();
  // Puts the tutorial on the window stack as holding the back key.
  void HoldBackKey();
  void ShowTutorialText(int index);
  void SetTutorialHooks(bool strokeAndCarry, bool eat);
  void FinishTutorial();
};
