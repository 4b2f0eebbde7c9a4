#pragma once
// Achievements: per kind of counter (strokes, eats, cats at full love, login days, owned cats,
// stages reached, clears, game overs, items used, level, play hours) a fixed ladder of
// thresholds with a reward each. The player record keeps per kind the id of the next rung to
// claim; a rung is claimed in the house's achievement window once its counter has reached it,
// and the claim moves the saved id on in the same save as the reward. Files:
// AchieveTable.cpp (the static table and its queries), AchieveManager.cpp (the window),
// AchieveBase.h/.cpp (one row frame and its claim button).
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "shopcore/ShopVocabulary.h"

class AchieveBase;
class MessageWindow;

enum class AchieveType : int {
  Stroke = 0,
  Eat,
  Love,
  LoginDay,
  CatNum,
  StageNum,
  StageClear,
  StageGameOver,
  ItemUse,
  Level,
  PlayTime,
  Max
};

struct AchieveRow {
  int id = 0;
  AchieveType achieveType = AchieveType::Stroke;
  ShopCategory itemCategory = ShopCategory::Diamond;
  int itemId = 1;
  int itemNum = 1;
  int conditionNum = 0;
};

class AchieveManager : public engine::Behaviour<AchieveManager> {
 public:
  using Achieve = AchieveRow;
  using Type = AchieveType;
  enum class AchieveState { Visible = 0, Clear = 1, Get = 2 };
  static constexpr int FrameMax = 20;

  // ---- the table (AchieveTable.cpp)
  static const std::vector<std::vector<Achieve>>& AchieveAll();
  static const std::vector<Achieve>* GetAchieveList(Type type);
  // The row of that type whose threshold is exactly conditionNum, or none.
  static const Achieve* CheckAchieve(Type type, int conditionNum);
  // The rung a count passed on its way from `before` to `after` (before < threshold <= after)
  // that is not claimed yet and was not announced before in this run: the highest such rung,
  // or none. A count restored from the server does not announce a rung twice.
  static const Achieve* Reached(Type type, int before, int after);
  static int GetAchieveSaveId(Type type);
  static void SetAchieveSaveId(Type type, int id);
  static int GetAchieveConditionNum(Type type);
  static std::string GetAchieveConditionText(Type type);
  static std::string SetAchieveConditionText(Type type, engine::UILabel* label);
  // Whole hours of a play time in seconds.
  static int PlayHours(double playTime);

  // ---- the window (AchieveManager.cpp)
  engine::Handle<AchieveBase> achieveBase;
  // Makes one row frame like the template (the scene's recipe of it) under a parent.
  std::function<AchieveBase*(engine::Transform* parent, const std::string& name)> frameBuilder;
  engine::Handle<MessageWindow> achieveWindow, getItemWindow;
  engine::Handle<engine::UISprite> getItemSprite;
  std::vector<engine::Handle<engine::GameObject>> achieveNumObjectList;
  std::vector<engine::Handle<engine::UILabel>> achieveNumLabelList;
  engine::Handle<engine::UIPanel> panel;
  engine::Handle<engine::GameObject> limitTop, limitBottom;
  engine::Vector3 offset{0, -95, 0};
  std::vector<engine::Handle<AchieveBase>> achieveFrameList;
  std::vector<Achieve> achieveAllDirect;
  int limit = 0;
  int frameListCount = 0;
  int clearNotGetNum = 0;
  int topIndex = 0;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& t);
  void Open();
  void InitPanel();
  void Switch(bool immediate);
  void CreateAchieve();
  void SetAchieveFrameContents(AchieveBase& frame, const Achieve& row);
  // The claim of one row (the row frame's button): reward and the next saved id in one save.
  bool Claim(const Achieve& row);

 private:
  void AddFrame();
  engine::Vector3 oldPnaelPosition_;
};
