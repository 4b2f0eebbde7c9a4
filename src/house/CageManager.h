#pragma once
// The manager of the house scene "Cage": makes the house cat from the player's cat rows, places
// it, puts cats into the house and takes them out, keeps the furniture slots and changes their
// pictures when the furniture shop places or removes an item, orders the drawing depth of the
// cats, shows the stroke total for a moment after each counted stroke and opens the house's
// popups (the notice, the tired windows, the name input). Files: CageManager.cpp (the house and
// its cat), CageWindows.cpp (popups and furniture pictures), CageTouch.cpp (floor and furniture
// questions), CageFamily.cpp (the cat selection and the profile).
#include <string>
#include <vector>

#include "data/DatabaseRecords.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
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
  engine::Handle<NameInputWindow> nameInputWindow;
  engine::Handle<CatSelectWindow> catSelectWindow;
  engine::Handle<CatStatusWindow> catStatusWindow;
  engine::Handle<MessageWindow> userTiredWindow, userTiredMaxWindow;
  engine::Handle<engine::UILabel> buyLifeLabel;
  engine::Handle<engine::UISprite> strokeNumSprite;
  engine::Handle<engine::UILabel> strokeNumLabel;
  engine::Handle<engine::GameObject> rouletteButton;

  static inline int catNum = 0;
  static constexpr int CreateCatMax = 1;
  static constexpr const char* CatTutorialFlagKey = "CatTutorialFlagKey";
  // The house tutorial is finished (the preference is 1).
  static bool CatTutorialFlag();
  static inline bool TiredFirst = true;
  std::vector<engine::Handle<CatManager>> catList;
  bool tutorialNadeFlag = false;
  int tutorialNum = 0;
  int tutorialshopNum = 0;
  static constexpr float StrokeNumStartClearlyDispTime = 0.5f;
  static constexpr float StrokeNumDispTime = 2.5f;
  static constexpr float StrokeNumClearlyDispTime = 2.0f;
  float strokeNumDispTimer = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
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
  // Opens the house-name window.
  void OpenNameInputWindow();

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
  static inline engine::Handle<CageManager> instance_;
  std::vector<engine::Handle<MessageWindow>> messageWindowList_;
  float catScaleHalf_ = 0;
  std::vector<CatObject> depthRecords_;
  std::vector<CatManager*> depthVisible_;
  float strokeNumStartClearDsipTimer_ = 0;
  int cageNo_ = 0;
};
