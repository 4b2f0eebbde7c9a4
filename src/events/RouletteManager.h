#pragma once
// The bonus roulette of the map: one spin a day, armed by the login bonus, on a wheel of the
// day's sectors from the server. The prize is drawn when the spin starts and the wheel turns
// until it rests with the drawn point under the pointer, so the wheel always shows what is
// granted. A drawn prize is written into the player record before the wheel turns and stays
// there until it is granted: a run that ends during the spin pays it at the next map start.
//
// With the share switch of the shop configuration on, the prize popup of the normal wheel also
// offers a share; a successful share adds a spin of the share wheel. The first prize is granted
// either way (a share adds to it, it never replaces it).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "events/RouletteDraw.h"

class MessageWindow;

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
  static inline bool DispPercentageEqualFlag = false;
  static void ResetState() {
    RouletteBonusFlag = false;
    roulette_list.clear();
    DispPercentageEqualFlag = false;
  }

  // ---- tuning
  float rotSpeed = 20;
  float rotSpeedBuff = 20;
  float minusSpeed = -0.1f;
  float rotFrame = 300;
  float distance = 65;

  // ---- scene references
  engine::Handle<engine::GameObject> board, finger, activeFalseObject, fillterPanelObject;
  engine::Handle<engine::GameObject> startButton, baloon, rouletteButtonObject;
  engine::Handle<engine::UILabel> baloonLabel, rouletteButtonLabel;
  engine::Handle<MessageWindow> getItemWindow;
  engine::Handle<engine::UISprite> getItemSprite;
  engine::Handle<engine::UILabel> getItemNumLabel, getItemTextLabel;
  // The share offer of the prize popup (shown with the switch on, after a normal-wheel prize).
  engine::Handle<engine::GameObject> tweetButton;
  // The sector icons are made under this node (a child of the wheel).
  engine::Handle<engine::GameObject> targetBase;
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
  bool rouletteOkFlag = false;
  bool createFlag = false;
  bool shared = false;

  void Start() override;
  void Update() override;
  static void BindMethods(engine::MethodTable& table);

  void TouchStart();
  void CatStart();
  void EnterItem();
  void TwitterSuccsess();
  void EndAnime();
  void EndFinish();
  void CreateTarget(int rouletteNum);
  // Grants the prize owed in the player record when its kind matches `sceneLoadFlag` (stage
  // unlocks, cats and furniture reload the scene and are granted once the wheel is put away).
  // True when it granted.
  bool GetItem(bool sceneLoadFlag);
  // Whether the record owes a drawn prize.
  static bool PrizeOwed();
  // The sectors of the day's list for a wheel.
  static std::vector<Category> SectorsOf(int rouletteNum);

 private:
  void SpinStep();
  void Stop();
  void ShowPrize(const Category& prize);
};

inline engine::ResetForTests resetRouletteManager{RouletteManager::ResetState};
