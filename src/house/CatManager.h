#pragma once
// One animated cat: a sprite whose picture is switched frame by frame from the cat's own motion
// table. In the house the cat lives on its own (stands, looks around, walks, runs, licks itself,
// sleeps, and uses the placed furniture: the bowl, the bed, the scratching board, the swing and
// the slide), is stroked, carried and called, and counts its strokes and eats. Other screens use
// the same component as a picture: the icon mode only animates the frames, the moving-icon mode
// lets a screen move the cat itself.
//
// Files: CatManager.cpp (motions and the frame step), CatTouch.cpp (stroke, carry, love),
// CatMovement.cpp (walking, walls, depth, scale, display modes), CatFurnitureUse.cpp (the tries
// at furniture and the rides).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/UIBoxCollider.h"
#include "engine/UISprite.h"
#include "house/CatMotion.h"

class CageManager;
struct AchieveRow;

class CatManager : public engine::Behaviour<CatManager> {
 public:
  using MotionType = CatMotionType;
  using Motion = CatMotionRow;

  // ---- scene references
  engine::Handle<CageManager> cageManager;
  engine::Handle<engine::UISprite> catSprite;
  engine::Handle<engine::UISprite> heartSprite;
  engine::Handle<engine::UIBoxCollider> boxCollider;
  engine::Handle<engine::Camera> camera;
  // The rides: a cat on the swing shown instead of the swing's own seat, and the slide's clip
  // "Slider" on the cat's object, which drives the position, the tilt and SpriteNum.
  engine::Handle<engine::GameObject> swingAnimation;
  engine::Handle<engine::GameObject> swingobj;
  engine::Handle<engine::Animation> sliderAnimation;

  static constexpr int CatMax = 31;
  bool iconFlag = false;
  bool moveIconFlag = false;

  // ---- love and counting
  static inline int StrokeNum = -1;
  static inline int EatNum = -1;
  static inline int LoveMaxNum = 0;
  static constexpr int StrokeLoveNum = 10000;
  static constexpr int EatLoveNum = 500;
  static constexpr int StrokeTiredNum = 500;
  int thisStrokeNum = 0;
  int thisEatNum = 0;
  bool loveMax = false;
  // House tutorial hooks.
  std::function<void()> strokeEndAction, chachStartAction, chachEndAction, eatEndAction;
  static constexpr const char* ImageName = "cat";

  // ---- motion
  MotionType motionType = MotionType::None;
  int spriteIndex = 0;
  float motionTime = 0;
  float motionTimer = 0;
  float motionDeltaTimer = 0;
  float changeTimer = 0;
  engine::Vector3 velocity;
  int catNo = 3;
  int identityNo = 3;
  float Scale = 1;
  bool catchFlag = false;
  bool bedSleepFlag = false;
  bool boardNailFlag = false;
  bool dangleToyFlag = false;
  static constexpr float RandomMotionTimeRatio = 0.5f;
  static constexpr float MaxSpeedX = 25, MaxSpeedY = 25, MinSpeedX = 25, MinSpeedY = 25;
  static constexpr float DistanceRun = 300;
  static constexpr float LookNum = 4;
  static constexpr float DepthMax = 100;
  static constexpr float WallX = 240, WallY = 400, WallYTopGap = 125, WallYUnderGap = 100;
  bool nonWall = false;
  static constexpr float CatchLimit = 0.5f;
  static constexpr float HeartAlphaInit = 1.2f, HeartAlphaMinus = 0.5f;
  static constexpr float HeartTime = 0.8f, HeartMoveY = 20;
  static constexpr int EatPercentage = 50, SleepPercentage = 50;
  static constexpr int SleepDisplacePosXMin = 10, SleepDisplacePosYMin = 10;
  static constexpr int SleepDisplacePosXMax = 30, SleepDisplacePosYMax = 30;
  static constexpr int NailPercentage = 50;
  static constexpr float NailCenterY = -26, NailCenterX = 30;
  static constexpr int SliderPercentage = 40, SwingPercentage = 40;
  // The frame the slide's clip shows.
  float SpriteNum = 6;

  CatManager();

  // ---- lifecycle
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable& t);

  // ---- motions (CatManager.cpp)
  std::vector<Motion>& CatMotion() { return catMotion_; }
  void Init(bool differentMotion);
  // The eat motion has ended, at its time or cut short: the eat-end hook hears it once.
  void EatEnded();
  void ChangeMotion(MotionType type);
  void ChangeMotion();
  void ChangeMotionRandom();
  void ChangeMotionNext();
  void ChangeSprite();
  void SetMoveAction();
  void UpdateMotion();
  void UpdateMotionTime();
  void UpdateLook();
  void UpdateEat();
  void UpdateBoardNail();
  static std::string GetImageName(int catNo, int imageNo);
  // The picture of the current frame ("cat3_1").
  std::string CurrentSpriteName() const;

  // ---- furniture and rides (CatFurnitureUse.cpp)
  bool CheckEat();
  // Where the cat stands to eat: `above` the bowl's centre, but never so far that it misses it.
  std::optional<engine::Vector3> BowlPlace(float above) const;
  bool CheckSwing();
  bool CheckSleep();
  bool CheckNail();
  bool CheckSlider();
  void PlaySwingAnimation();
  void StopSwingAnimation();
  void UpdateSwing();
  void PlaySliderAnimation();
  void StopSliderAnimation();
  void UpdateSlider();
  bool animeFlag() const { return animeFlag_; }
  bool sliderFlag() const { return sliderFlag_; }
  bool swingFlag() const { return swingFlag_; }

  // ---- touch, love and counting (CatTouch.cpp)
  void TouchEventDown();
  void TouchEventMove();
  void TouchEventStationary();
  void TouchEventUp();
  void SetStroke();
  void CancelStationary();
  bool CheckStroke() const;
  void SetStationary();
  void UpdateCatch();
  void InitStationary();
  void CheckUserStroke();
  void CountEat();
  void CheckAchieve(const AchieveRow* achieve);
  void CheckLove();
  void ChangeInfo(int strokeNum, int eatNum);
  static bool CheckLoveMax(int strokeNum, int eatNum);
  static float CheckLoveFillAmount(int strokeNum, int eatNum);
  void HeartTweenStart();
  void UpdateHeart();
  void HeartTweenEnd();
  // The cat totals from the owned cat rows (strokes, eats, cats at love max).
  struct Totals {
    int strokes = 0, eats = 0, loveMax = 0;
  };
  template <class Rows>
  static Totals CountTotals(const Rows& rows) {
    Totals t;
    for (const auto& row : rows) {
      if (row.state01 > 0) t.strokes += row.state01;
      if (row.state02 > 0) t.eats += row.state02;
      if (CheckLoveMax(row.state01, row.state02)) ++t.loveMax;
    }
    return t;
  }
  static void SetTotals(const Totals& t);

  // ---- movement, walls, depth, display modes (CatMovement.cpp)
  void SetRandomVelocity(float multiple);
  void SetDirection(float velX);
  void UpdateWalkRun();
  void SetTouchVelocity(engine::Vector3 touchPos);
  bool CheckDoubleTouchCome() const;
  void InitWall();
  void InitWall(float wallX, float wallY, float wallYTopGap, float wallYUnderGap);
  void CheckCollisionWall();
  static bool CheckCollisionRect(engine::Vector3 pos1, engine::Vector2 scl1, engine::Vector3 pos2,
                                 engine::Vector2 scl2);
  void UpdateMove();
  void SetDefaultScale();
  float scale() const { return Scale; }
  void setScale(float s) {
    Scale = s;
    SetDefaultScale();
  }
  float GetScaleGap() const;
  void SetDefaultPosZ();
  void InitOnActivation();
  void ChangeAtlas(int catNo, int identityNo);
  void ChangeCatCage();
  void SetItemPos(engine::Vector3 movePos);
  bool CheckCatchAll() const;
  bool CheckBedSleepCat() const;
  bool CheckBoardNailCat() const;
  bool CheckDangleToyCat() const;
  bool CheckSliderCat() const;
  bool CheckSwingCat() const;
  float catPosZ() const { return catPosZ_; }
  float catScaleX() const { return catScaleX_; }
  float catScaleHalf() const { return catScaleHalf_; }
  float wallX() const { return wallX_; }
  float wallY() const { return wallY_; }
  float wallYTopGap() const { return wallYTopGap_; }
  float wallYUnderGap() const { return wallYUnderGap_; }
  float longPressTimer() const { return count_; }
  bool heartShowing() const { return heartFlag_; }

  // A cat object as every screen makes it, inactive: the cat sprite ("Sprite", `size` square),
  // the heart over it ("Heart"), the touch box and the slide's clip player.
  static CatManager* Create(engine::Engine& engine, engine::Transform* parent,
                            const std::string& name, int size, int depth);
  // A copy of this cat (the house's template) under `parent`, inactive: the same sprites, touch
  // box, flags and scene references, a motion table of its own.
  CatManager* CloneUnder(engine::Transform* parent, const std::string& name) const;

 private:
  CageManager* House() const;
  CatManager* HouseCat() const;
  bool TutorialObjectActive() const;
  bool WindowOpen() const;
  bool FloorDragged() const;
  bool ItemDragged() const;
  void SwitchMotion(MotionType type);  // Init with differentMotion = it differs
  void PlaceAt(float x, float y);
  void SetSpriteAlpha(float a);
  void StartMotionOnActivation();

  std::vector<Motion> catMotion_;
  bool userLife_ = false;
  float catPosZ_ = 0;
  float catScaleX_ = 0;
  float catDefaultScaleX_ = 0;
  engine::Touch touch_;
  float wallX_ = 0, wallY_ = 0, wallYTopGap_ = 0, wallYUnderGap_ = 0;
  float catScaleHalf_ = 0;
  float count_ = 0;
  bool heartFlag_ = false;
  float heartTimer_ = 0;
  float percentage_ = 0;
  bool animeFlag_ = false;
  bool eating_ = false;  // the motion set up last is an eat
  bool sliderFlag_ = false;
  bool swingFlag_ = false;
  bool started_ = false;
};
