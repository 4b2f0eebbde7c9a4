#pragma once
// The cat selection window of the house: a scrolled grid with one icon per owned cat and one
// silhouette per kind not owned yet, in cat-number order, and its second view, the mixing view,
// in which two parents are picked into two slots. Files: CatSelectWindow.cpp (the grid, the
// normal view, the marks), CatSelectMixing.cpp (the mixing view, starting and collecting a mix).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/DatabaseRecords.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "house/MixingRules.h"

class BuyDiamondButton;
class CageManager;
class CatIcon;
class CatManager;
class CatStatusWindow;
class CouplingCheckWindow;
class Header;
class MessageWindow;

class CatSelectWindow : public engine::Behaviour<CatSelectWindow> {
 public:
  // Set on the way into the house from the announcement: the selection opens on arrival.
  static inline bool CatSelectOpenFlag = false;
  engine::Handle<CageManager> cageManager;
  engine::Handle<Header> header;
  engine::Handle<MessageWindow> catSelectWindow;
  engine::Handle<engine::UIPanel> catDraggablePanel;
  engine::Handle<engine::GameObject> dragFillter;
  engine::Handle<engine::GameObject> babyButton, babyBackButton;
  // Reused for every capacity offer of the house.
  engine::Handle<BuyDiamondButton> button;
  engine::Handle<engine::GameObject> catBuyButtonObject;
  engine::Handle<engine::UILabel> valueLabel;
  engine::Handle<engine::GameObject> selectButtonObject;
  engine::Handle<engine::UILabel> selectButtonLabel;
  engine::Handle<engine::UILabel> titleLabel, desLabel;
  engine::Handle<engine::UILabel> menuCouplingDes, menuCouplingUpperLimit;
  engine::Handle<MessageWindow> menuWindow;
  engine::Handle<CouplingCheckWindow> couplingCheckWindow;
  engine::Handle<engine::GameObject> couplingButton;
  engine::Handle<engine::UILabel> couplingLabel;
  engine::Handle<engine::GameObject> coupleInfo, catLeftObject, catRightObject;
  engine::Handle<CatManager> catLeftIcon, catRightIcon;
  engine::Handle<engine::UILabel> catLeftName, catRightName;
  engine::Handle<CatStatusWindow> catStatusWindow;
  // Makes one icon under the grid (the scene's template); the window places and fills it.
  std::function<CatIcon*(engine::Transform* parent, const std::string& name)> iconBuilder;
  float iconStartY = 0;

  bool couplingFlag = false;
  std::array<engine::Handle<CatIcon>, 2> couplingCatList;
  float heartTimer = 0;
  float heartTime = 4;
  float sclAmplitude = 0.1f;
  engine::Vector3 heartScale;
  engine::Vector2 defaultClipSize;
  engine::Vector2 defaultClipOffset;
  engine::Vector3 defaultPanelPos;
  std::vector<engine::Handle<CatIcon>> catIconList;
  bool normalOpen = true;
  float specialDistance = 150;
  int openCouplingReserve = 0;
  int openNormalReserve = 0;
  // The mixing's sizes (house/MixingRules.cpp reads them): a kitten is one of BabyCatScaleMaxNum
  // sizes BabyCatScaleDistance apart from BabyCatScaleMin, and the kinds of smallCatNoList never
  // below SpecialBabyCatScaleMin.
  static constexpr int MixOkLevel = house::MixOkLevel;
  static constexpr float BabyCatScaleMin = 0.5f;
  static constexpr float BabyCatScaleDistance = 0.1f;
  static constexpr int BabyCatScaleMaxNum = 5;
  static constexpr float SpecialBabyCatScaleMin = 0.8f;
  static constexpr std::array<int, 3> smallCatNoList = {35, 38, 39};
  // The draw of the mixing outcome; the house's random stream unless a test sets one.
  house::MixDraw draw;

  // A kind that can only be bred, with its chance in percent. `catNo` is the kind's cat number,
  // the master row's image_id, as every cat-number lookup.
  struct MixCat {
    MixCat(int catNo, int percentage) : catNo(catNo), percentage(percentage) {}
    int catNo;
    int percentage;
  };
  // The bred-only kinds (stage number -3) in the master table's stored order.
  static std::vector<MixCat> BredOnlyKinds(const std::vector<Mst_Cat>& master);
  // The rare-kind roll of a collected mix: the first kind the player has never had a row of
  // whose draw falls under its chance; -1 when none. An owned kind (given-away rows included)
  // costs no draw; kinds after a win are not tried. The collecting transaction gives it the rows
  // it reads (CatMixing::Finish).
  static int CheckNewCat(const std::vector<MixCat>& kinds,
                         const std::vector<Tbl_User_Item>& catRows, const house::MixDraw& draw);

  static constexpr int DesLimit = 3;
  static constexpr const char* CatSelectDesKey = "CatSelectDesKey";
  static constexpr int Row = 3;
  static constexpr int ScaleX = 100, ScaleY = 100;
  static constexpr float DistanceX = 120, DistanceY = 120;
  // The long-press hint still shows (opened fewer than three profiles).
  static bool CatSelectDesFlag();
  static void CountCatSelectDes();

  void Start() override;
  void Update() override;
  // Open (its hearts pulse) or about to open.
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable& t);

  // ---- the grid and the normal view (CatSelectWindow.cpp)
  void CreateCatIcon();
  // Adds the icon of one cat row (openFlag true) or of a kind without rows (false), or none.
  void CheckAddCatIconList(const Tbl_User_Item& tbl_cat, int catNo, bool openFlag, float iconStartX,
                           float iconStartY);
  void Open();
  CatIcon* GetCatIcon(int catNo, int identityNo) const;
  void SetCheckMark();
  void SetDesLabel();
  bool IsOpen() const;
  bool ProfileOpen() const;
  // The house's answer to a full house: the next capacity step for diamonds, or the notice.

  // ---- the mixing view (CatSelectMixing.cpp)
  bool MixLevelGate();
  void CloseNormalAndOpenCoupling();
  void CloseCouplingAndOpenNormal();
  void OpenCouplingReserve() { openCouplingReserve = 2; }
  void OpenNormalReserve() { openNormalReserve = 2; }
  void OpenCoupling();
  void SetCouplingFlag(bool flag);
  void AddCouplingCatArray(CatIcon* icon);
  void RemoveCouplingCatArray(CatIcon* icon);
  bool CheckCoupling();
  bool CheckBabyCapacity();
  void OpenCouplingDes();
  void StartCoupling();
  void FinishCoupling();
  void BuySuccessCoupling();

 private:
  void SetNormalLayout(bool normal);
  void UpdateCouplingView();
  void UpdateMenuTexts();
  void CloseWith(const std::string& reserve);
};

inline engine::ResetForTests resetCatSelectWindow{
    [] { CatSelectWindow::CatSelectOpenFlag = false; }};
