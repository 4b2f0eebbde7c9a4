#pragma once
// The daily login bonus panel: asks the server whether today's bonus is due and whether today
// continues the streak, counts the consecutive and total login days, grants today's reward of
// the repeating cycle and shows the day grid. The cat variant shows its own bonus once after
// the normal one was granted in the same run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "events/RouletteManager.h"
#include "shell/MessageWindow.h"

namespace Velmora::SceneScript::WebCall::Json {
class JsonOperation;
}

class LoginBonusBase : public engine::Behaviour<LoginBonusBase> {
 public:
  engine::Handle<engine::UISprite> icon, frame, check, filter;
  static void BindMethods(engine::MethodTable&) {}
  // A day cell whose pictures lie from `depth` up (frame, icon, grey cover, today's stamp).
  static LoginBonusBase* Build(engine::Engine& e, engine::Transform* parent,
                               const std::string& name, int depth);
};

class LoginBonus : public engine::Behaviour<LoginBonus> {
 public:
  using JsonOperation = Velmora::SceneScript::WebCall::Json::JsonOperation;
  enum class Items : int32_t { None = 0, Heart = 1, Continue = 2, Diamond1 = 3, Diamond2 = 4 };

  struct LoginBonusFlag {
    int bonus_flg = 0;
    int is_renzoku = 0;
    std::vector<RouletteManager::RouletteList> roulette_list;
    int roulette_haba_type = 1;
    bool eof = false;
    template <class V>
    void Fields(V& v) {
      v("bonus_flg", bonus_flg), v("is_renzoku", is_renzoku), v("roulette_list", roulette_list);
      v("roulette_haba_type", roulette_haba_type), v("eof", eof);
    }
  };

  static inline int continueFlag = 0;
  static inline bool isBonus = false;
  // Today as yyyymmdd in local time (the events' needs; tests set a day there).
  static int Today();
  static void ResetState();

  // ---- scene values
  std::vector<Items> items;
  int bonusTotalY = 1;
  engine::Vector3 offsetPos{80, 90, 0};
  engine::Handle<LoginBonusBase> bonusBase;
  bool catBonusFlag = false;
  engine::Handle<engine::GameObject> loginBonusPanel;
  engine::Handle<engine::UISprite> loginBonusLogo;
  engine::Handle<MessageWindow> messageWindow;
  engine::Handle<engine::GameObject> dispFilter;
  engine::Handle<engine::GameObject> bonusParticle;
  engine::Handle<engine::UILabel> continueLabel, totalLabel, itemLabel;

  // ---- run-time values
  std::optional<LoginBonusFlag> loginBonusFlag;
  int continueDay = 0;
  int totalDay = 0;
  std::vector<engine::Handle<LoginBonusBase>> bonusList;
  bool loginBonusLogoFade = false;
  bool particleFlag = false;
  // This panel has shown its bonus (at most once per creation).
  bool shown = false;

  static const std::vector<std::string>& spriteItemNames();

  void Start() override;
  void Update() override;
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable& table);

  void InitOpenAnimation();
  void LoginBonusFlagSuccess(JsonOperation* op);
  void LoginBonusFlaggFailure(JsonOperation* op);
  // The reply handling on a record already read (the request and tests share it).
  void ApplyLoginBonusFlag(const LoginBonusFlag& flag);
  void InitLoginBonus();
  void presentBonus(Items item);
  static std::string GetDiamondText(int itemNum);
  void Open();
  void close();
  void FinishClose();

 private:
  void Present();
  static void ArmRoulette(const LoginBonusFlag& flag);
  void TryCatBonus();
  void UpdateOpenAnimation();
  void ResultFadeFinish();
  bool GrantedToday() const;
  void MarkGrantedToday();
};

inline engine::ResetForTests resetLoginBonus{LoginBonus::ResetState};
