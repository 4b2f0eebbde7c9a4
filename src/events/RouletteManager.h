#pragma once
// The bonus roulette of the map: one spin a day, armed by the login bonus, on a wheel of the
// day's sectors from the server. The prize is drawn when the spin starts and the wheel turns
// until it rests with the drawn point under the pointer, so the wheel always shows what is
// granted. A drawn prize is written into the player record before the wheel turns and stays
// there until it is granted: a run that ends during the spin pays it at the next map start.
//
// With the share switch of the shop configuration on (and sectors for the share wheel), the
// normal wheel's prize is first only offered: its popup takes it or shares for a spin of the
// share wheel instead, whose prize takes its place. Nothing is granted while the offer is open;
// a run that ends then pays the offered prize at the next start.
//
// The look: the wheel, its pointer and the sector icons drop in when the panel opens and the
// wheel is ready once every drop has landed; a cat sleeps beside it, runs while it spins and
// walks as it slows; the pointer flicks at every sector passing it; the sector under the
// pointer is drawn enlarged. After the login bonus the map opens a popup that leads to the
// wheel while a spin is owed.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "events/RouletteDraw.h"
#include "house/CatMotion.h"

class MessageWindow;
class CatManager;

// One sector on the wheel: its coloured wedge, and the icon with its count, kept upright while
// the wheel turns.
class RouletteTarget : public engine::Behaviour<RouletteTarget> {
 public:
  engine::Handle<engine::GameObject> itemObject;
  engine::Handle<engine::UISprite> itemSprite, frameSprite;
  engine::Handle<engine::UILabel> itemNum;
  // Where on the wheel the icon sits (degrees, counter-clockwise from the right).
  float angle = 0;
  void LateUpdate() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};

class RouletteManager : public engine::Behaviour<RouletteManager> {
 public:
  // One sector of the day's roulette as the server sends it.
  struct RouletteList {
    int id = 0;
    int r_id = 0;
    std::string name;
    int weight = 0;
    int e_cat = 0;
    int e_id = 0;
    int e_vol = 0;
    template <class V>
    void Fields(V& v) {
      v("id", id), v("r_id", r_id), v("name", name), v("weight", weight);
      v("e_cat", e_cat), v("e_id", e_id), v("e_vol", e_vol);
    }
  };
  using Category = roulette::Sector;

  static constexpr int NormalWheel = 1, ShareWheel = 2;

  static inline bool RouletteBonusFlag = false;
  static inline std::vector<RouletteList> roulette_list;
  static inline bool DispPercentageEqualFlag = true;
  // The tilted presentation: the wheel seen at an angle, drawn flattened in height (the engine
  // is flat, so the tilt is a projection: the sectors turn inside the flattened wheel and the
  // icons ride round an ellipse).
  static inline bool board3DFlag = true;
  static void ResetState() {
    RouletteBonusFlag = false;
    roulette_list.clear();
    DispPercentageEqualFlag = true;
    board3DFlag = true;
  }

  // ---- tuning
  float rotSpeed = 20;
  float rotSpeedBuff = 20;
  float minusSpeed = -0.1f;
  float rotFrame = 300;
  float fingerTime = 0.2f;
  float fingerMove = 25;
  float timeMin = 0.05f;
  float moveMin = 10;
  float distance = 95;
  // The tilt of the wheel (degrees about x) and where the pieces stand, tilted and flat.
  engine::Vector3 board3DRot{66, 0, 0};
  engine::Vector3 cat3DPos{-190, -120, 0}, cat2DPos{-170, -200, 0};
  engine::Vector3 finger3DPos{-6, 100, 0}, finger2DPos{-6, 170, 0};
  engine::Vector3 baloon3DPos{0, -200, 0}, baloon2DPos{0, -270, 0};
  // The tilted wheel is drawn this much wider than the flat one (it takes less height).
  static constexpr float Board3DWidth = 1.35f;
  // The size of the sector under the pointer, against the others'.
  static constexpr float TargetScale = 1.5f;
  // Where the pieces drop in from (local y), and how long a drop takes.
  static constexpr float FallFromY = 400;
  static constexpr float FallTime = 2;

  // ---- scene references
  engine::Handle<engine::GameObject> board, finger, activeFalseObject, fillterPanelObject;
  engine::Handle<engine::GameObject> startButton, baloon, rouletteButtonObject;
  engine::Handle<engine::UILabel> baloonLabel, rouletteButtonLabel;
  engine::Handle<MessageWindow> getItemWindow;
  engine::Handle<engine::UISprite> getItemSprite;
  engine::Handle<engine::UILabel> getItemNumLabel, getItemTextLabel;
  // The offer of a normal-wheel prize with the share switch on: take it, or share for the share
  // wheel's spin in its place.
  engine::Handle<MessageWindow> getItemWindowfirst;
  engine::Handle<engine::UISprite> getItemSpritefirst;
  engine::Handle<engine::UILabel> getItemNumLabelfirst, getItemTextLabelfirst;
  // The share of that offer (a `NormalTweetButton` with the text to edit).
  engine::Handle<engine::GameObject> tweetButton;
  // The sector icons are made under this node (a child of the wheel).
  engine::Handle<engine::GameObject> targetBase;
  // A cat beside the wheel (a house cat as a picture); may be absent.
  engine::Handle<CatManager> catIconSprite;
  // The popup the map opens after the login bonus while a spin is owed.
  engine::Handle<MessageWindow> loginWindow;
  engine::Handle<engine::UILabel> loginWindowLabel;
  std::string shareText;

  // ---- run-time values
  std::vector<Category> categoryList;
  std::vector<engine::Handle<engine::GameObject>> targetList;
  int targetNo = -1;
  int prizeNo = -1;
  float prizePoint = 0;  // where on the wheel the draw fell, 0..100
  int wheelKind = NormalWheel;
  float randomPercentage = 0;
  float rotPrizeZ = 0;
  float rotTotal = 0;
  float wheelAngle = 0;
  bool minusStart = false;
  bool RouletteFlag = false;
  // The spinning flag; switching it on starts the slow-down from the current speed.
  bool rouletteFlag() const { return RouletteFlag; }
  void rouletteFlag(bool on);
  bool rouletteOkFlag = false;
  bool createFlag = false;
  // The normal wheel's prize is offered for a share and not taken yet.
  bool shareOffered = false;
  int fallCount = 0;
  float fingerRotZ = 0;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return RouletteFlag || fallCount > 0 ? 0 : kNever; }
  static void BindMethods(engine::MethodTable& table);

  void TouchStart();
  void CatStart();
  void EnterItem();
  void TwitterSuccsess();
  void EndAnime();
  void EndFinish();
  void FallTweenEnd();
  void ReturnFinger();
  // Switches between the tilted and the flat wheel.
  void Change3D();
  // The flattening of the tilted wheel's height (1 when flat).
  float Squash() const;
  // After the login bonus: the popup that leads to the wheel, when a spin is owed.
  void OpenLoginWindow();
  // The login popup's button: closes it and opens the wheel.
  void LoginWindowStart();
  void CreateTarget(int rouletteNum);
  // Grants the prize owed in the player record when its kind matches `sceneLoadFlag` (stage
  // unlocks, cats and furniture reload the scene and are granted once the wheel is put away).
  // True when it granted.
  bool GetItem(bool sceneLoadFlag);
  // Whether the record owes a drawn prize.
  static bool PrizeOwed();
  // Whether the normal wheel has anything to land on (the day's list, else the scene's sectors);
  // without, neither its button nor its popup is offered.
  bool HasSectors() const;
  // The sectors of the day's list for a wheel.
  static std::vector<Category> SectorsOf(int rouletteNum);
  // Whether a normal-wheel prize is offered for a share: the switch is on and the share wheel
  // has something to land on.
  static bool ShareSpinOn();

 private:
  void SpinStep();
  void Stop();
  void DropIn();
  void FallTween(engine::GameObject* node, float delay, engine::EaseType easing);
  void FlickFinger();
  // Draws sector `enlarged` (-1: none) bigger than the others.
  void ShowTargetScales(int enlarged);
  // Puts the pieces where the current presentation has them.
  void ApplyPresentation();
  // Shows the wheel at `wheelAngle`: turned (flat) or with its sectors turned inside the
  // flattened wheel (tilted).
  void ShowWheel();
  // Lays each sector's icon and count out for the presentation: the count under the icon on the
  // flat wheel, beside it on the low tilted one.
  void LayOutTargets();
  void PlaceAt(engine::GameObject* node, engine::Vector3 pos);
  // Puts the shown wheel on the window stack: drawn and touched over the map, and closed only by
  // its own steps.
  void HoldWheel();
  engine::Vector2 boardSize_{0, 0};

  // Where each dropping piece rests.
  std::vector<std::pair<engine::Handle<engine::GameObject>, float>> restY_;
  void ShowPrize(const Category& prize);
  // Gives up the offered prize for the share wheel's spin (it is owed no more).
  static void ForgoPrize();
};

inline engine::ResetForTests resetRouletteManager{RouletteManager::ResetState};
