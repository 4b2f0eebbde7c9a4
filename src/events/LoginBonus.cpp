/*
 * Runs one panel from the day check to its opening animation. The ordinary panel asks the server
 * in Start, while the cat panel sends no request and waits for the shared static isBonus, which
 * the ordinary panel sets and the cat panel uses up. Both then go through Present, which marks the
 * day, advances the counters, builds the grid and grants the reward before Open starts the logo
 * fade. Update drives that fade, and its end opens the message window.
 */
#include "events/LoginBonus.h"

#include <algorithm>
#include <cctype>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Database.h"
#include "engine/Engine.h"
#include "events/EventsNeeds.h"
#include "foundation/BreathMove.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/SceneNode.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "shell/MainManager.h"
#include "shell/ShellNeeds.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondWindow.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

// Does nothing when the handle no longer leads to an object. A component handle switches its whole
// game object, not just the component.
template <class T>
void Show(const engine::Handle<T>& h, bool on) {
  if (T* c = h.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      c->SetActive(on);
    else
      c->gameObject().SetActive(on);
  }
}

// Rounds down where plain C++ division rounds toward zero: FloorDiv(-3, 2) is -2, while -3 / 2 is
// -1. The divisor must not be zero.
int FloorDiv(int a, int b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The diamonds a day's cell gives (none for the other rewards): the cat bonus gives fewer.
int DiamondAmount(LoginBonus::Items item, bool catBonus) {
  // The "x" label on a cell and the Diamond2 grant both read this amount, so they agree. The
  // Diamond1 grant in presentBonus writes its 1 out by itself and has to be changed together with
  // this line.
  if (item == LoginBonus::Items::Diamond1) return 1;
  if (item == LoginBonus::Items::Diamond2) return catBonus ? 2 : 3;
  return 0;
}

}  // namespace

// Stacks the pictures from depth to depth + 3; InitLoginBonus puts the diamond count at depth + 4,
// so a new layer here must leave that free. The cell comes out with cover and tick both in place,
// and the caller hides what the day does not need.
LoginBonusBase* LoginBonusBase::Build(engine::Engine& e, engine::Transform* parent,
                                      const std::string& name, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = name});
  auto* cell = node->AddComponent<LoginBonusBase>();
  auto* t = &node->transform();
  cell->frame = ui.Sprite(
      t, {.name = "Frame", .sprite = "login_bonus_frame_1", .size = {64, 76}, .depth = depth});
  cell->icon = ui.Sprite(
      t, {.name = "Icon", .sprite = "", .pos = {0, 4, 0}, .size = {46, 46}, .depth = depth + 1});
  // The day's reward bobs gently on its cell.
  auto* bob = cell->icon->gameObject().AddComponent<BreathMove>();
  bob->posMoveRadius = {0, 3, 0};
  bob->posMoveSpeed = {0, 2, 0};
  bob->sclMoveRadius = {0.04f, 0.04f, 0};
  bob->sclMoveSpeed = {2, 2, 0};
  bob->stepsPerSecond = 15;  // under half a pixel a step
  cell->filter = ui.Sprite(
      t, {.name = "Filter", .sprite = "login_bonus_filter", .size = {64, 76}, .depth = depth + 2});
  // The tick of a day taken sits in the cell's corner: the day's reward stays in sight.
  cell->check = ui.Sprite(t, {.name = "Check",
                              .sprite = "login_bonus_check",
                              .pos = {20, -26, 0},
                              .size = {30, 30},
                              .depth = depth + 3});
  return cell;
}

int LoginBonus::Today() {
  return EventsNeeds::Get().today();
}

void LoginBonus::ResetState() {
  continueFlag = 0;
  isBonus = false;
}

// Indexed by the numeric value of Items, so the order must follow the enum: Diamond1 is 3 and
// finds "diamond_1".
const std::vector<std::string>& LoginBonus::spriteItemNames() {
  static const std::vector<std::string> names = {"", "life", "continue", "diamond_1", "diamond_2"};
  return names;
}

void LoginBonus::BindMethods(engine::MethodTable& t) {
  t.Bind("close", &LoginBonus::close);
  t.Bind("FinishClose", &LoginBonus::FinishClose);
}

void LoginBonus::Start() {
  InitOpenAnimation();
}

// The cat bonus is tried on each step because isBonus may turn true long after this panel's Start.
// Trying it first lets a bonus presented now begin its fade in the same step.
void LoginBonus::Update() {
  if (catBonusFlag && isBonus) TryCatBonus();
  UpdateOpenAnimation();
}

void LoginBonus::InitOpenAnimation() {
  Show(loginBonusPanel, false);
  Show(dispFilter, false);
  engine::UISprite* logo = loginBonusLogo.Get();
  if (logo && catBonusFlag) logo->spriteName = "cat_bonus_tx";
  if (logo) logo->setAlpha(0);
  loginBonusLogoFade = false;
  // A null operation stands for "no request was needed" and leads straight to TryCatBonus.
  if (catBonusFlag) {
    LoginBonusFlagSuccess(nullptr);
    return;
  }
  std::string country = Global::country;
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // which a plain char may hold. The loop works on a copy, so Global::country keeps its case.
  for (char& c : country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The callbacks hold a handle instead of this, because the reply can come after the panel is
  // gone; Get then yields null and the reply is dropped.
  auto h = engine::Handle<LoginBonus>(this);
  auto op = JsonManager::Create(
      URL::Main() + "/user/checkUtil",
      [h](JsonOperation& o) {
        if (auto* s = h.Get()) s->LoginBonusFlagSuccess(&o);
      },
      [h](JsonOperation& o) {
        if (auto* s = h.Get()) s->LoginBonusFlaggFailure(&o);
      },
      nullptr, {Post::DeviceID, Global::deviceId, Post::CountryCode, country});
  if (op) op->Start();
}

void LoginBonus::LoginBonusFlagSuccess(JsonOperation* op) {
  if (op) {
    auto* flag = op->GetJson<LoginBonusFlag>();
    // A reply that is not the record is a failure: nothing shown, nothing counted.
    if (!flag) return;
    ApplyLoginBonusFlag(*flag);
    return;
  }
  TryCatBonus();
}

// The house's own bonus waits while the first visit's tutorial has the screen, and comes as
// soon as it ends.
double LoginBonus::StepDueIn() const {
  // The fade needs a step each frame. The cat conditions below mirror those in TryCatBonus and
  // must change with them, or the panel would sleep through its bonus or keep stepping for
  // nothing.
  if (loginBonusLogoFade) return 0;
  bool catBonusDue = catBonusFlag && isBonus && !shown && !GrantedToday() &&
                     shell::ShellNeeds::Get().houseTutorialFinished();
  return catBonusDue ? 0 : kNever;
}

void LoginBonus::TryCatBonus() {
  if (!catBonusFlag || !isBonus || shown || GrantedToday()) return;
  if (!shell::ShellNeeds::Get().houseTutorialFinished()) return;
  // The go-ahead is static and shared between panels, so it is used up before presenting.
  isBonus = false;
  Present();
}

// A failed request leaves the panel hidden and the day unmarked, so the day can still be granted
// later.
void LoginBonus::LoginBonusFlaggFailure(JsonOperation*) {}

void LoginBonus::ApplyLoginBonusFlag(const LoginBonusFlag& flag) {
  loginBonusFlag = flag;
  // Stored before the bonus check and static, so the cat panel's own streak later follows the same
  // answer. A reply without a due bonus still updates it.
  continueFlag = flag.is_renzoku;
  if (flag.bonus_flg != 1) return;
  auto* save = SaveData::instance;
  // The server answers a day as often as it is asked that day: a spin granted with the bonus but
  // not yet turned (the run stopped first) is offered again, and the house's bonus may follow.
  bool spinOwed = save && save->data.rouletteSpinDay == Today();
  if (shown || GrantedToday()) {
    Debug::Log("today's login bonus was already granted");
    // Set on a repeated answer too: the cat bonus keeps its own granted day and may still be due.
    isBonus = true;
    if (spinOwed) ArmRoulette(flag);
    return;
  }
  isBonus = true;
  // Cleared before Present, whose saving of the data then includes it.
  if (save) save->data.videoAdDaily = 0;
  Present();
  ArmRoulette(flag);
}

void LoginBonus::ArmRoulette(const LoginBonusFlag& flag) {
  RouletteManager::RouletteBonusFlag = true;
  RouletteManager::roulette_list = flag.roulette_list;
  RouletteManager::DispPercentageEqualFlag = flag.roulette_haba_type == 1;
}

// Without a save or its database there is no transaction, yet the panel still opens. The inner
// block ends the transaction before the opening starts.
void LoginBonus::Present() {
  shown = true;
  auto* save = SaveData::instance;
  engine::sql::Database* db = save && save->oRMAccess ? save->oRMAccess->dbManager() : nullptr;
  {
    // The day, its spin and its rewards are stored together: a run stopped in between keeps
    // none of them, and the server's next answer for the day grants it then.
    std::optional<engine::sql::Transaction> tx;
    if (db) tx.emplace(*db);
    // Only changes the data in memory. It has to come before InitLoginBonus, whose Save writes the
    // day along with the counters and the reward.
    MarkGrantedToday();
    InitLoginBonus();
    if (tx && !tx->Commit())
      Debug::LogError("today's login bonus was not stored: " + db->lastError());
  }
  Open();
}

bool LoginBonus::GrantedToday() const {
  auto* save = SaveData::instance;
  if (!save) return false;
  // A day not later than the last granted one (the clock set back) is granted nothing.
  int last = catBonusFlag ? save->data.loginBonusCatDay : save->data.loginBonusDay;
  // An earlier version of the game kept the granted day in its preferences: that day stays
  // granted after the update.
  if (engine::Engine* e = engine::Engine::CurrentOrNull())
    last =
        std::max(last, e->preferences().GetInt(
                           catBonusFlag ? "LoginBonusCatLastDayKey" : "LoginBonusLastDayKey", 0));
  // Works as a plain number comparison because yyyymmdd puts the year first, then month and day,
  // so a later day is always the larger number.
  return Today() <= last;
}

void LoginBonus::MarkGrantedToday() {
  auto* save = SaveData::instance;
  if (!save) return;
  if (catBonusFlag) {
    save->data.loginBonusCatDay = Today();
  } else {
    save->data.loginBonusDay = Today();
    // Only the ordinary bonus brings a spin. ApplyLoginBonusFlag compares this day with today to
    // offer an unturned spin again.
    save->data.rouletteSpinDay = Today();
  }
}

void LoginBonus::InitLoginBonus() {
  auto* save = SaveData::instance;
  if (!save) return;
  int n = static_cast<int>(items.size());
  particleFlag = false;
  auto& data = save->data;
  // References into the save data, so the counting below changes the stored record directly. The
  // two variants count separately.
  int& consecutive = catBonusFlag ? data.continueLoginTotalCat : data.continueLoginTotal;
  int& total = catBonusFlag ? data.totalLoginDayCat : data.totalLoginDay;
  // A streak of 4 becomes 5 when continueFlag is 1 and falls back to 1 otherwise; the total below
  // never restarts.
  consecutive = continueFlag == 1 ? consecutive + 1 : 1;
  continueDay = consecutive;
  ++total;
  totalDay = total;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (engine::UILabel* l = continueLabel.Get())
    l->setText(jp ? "連続ログイン" + std::to_string(continueDay) + "日目"
                  : "Day " + std::to_string(continueDay) + " consecutive login.");
  if (engine::UILabel* l = totalLabel.Get())
    l->setText(jp ? "通算ログイン" + std::to_string(totalDay) + "日目"
                  : "Day " + std::to_string(totalDay) + " total login.");
  // Day 1 is index 0 and the cycle wraps: with 7 items, day 7 gives index 6 and day 8 gives 0
  // again. The test for n avoids a remainder by zero.
  int todayIndex = n > 0 ? (continueDay - 1) % n : 0;
  LoginBonusBase* templ = bonusBase.Get();
  if (bonusTotalY > 0 && templ) {
    // Rounds down, so the item count should be a multiple of bonusTotalY for each item to get a
    // cell: 14 items in 2 rows give 7 columns, and so would 15.
    int columns = n / bonusTotalY;
    engine::Transform& tt = templ->gameObject().transform();
    // The copies lie where the template lies, above the bonus window's frame.
    int depth = templ->frame ? templ->frame.Get()->depth : 0;
    for (int r = 0; r < bonusTotalY; ++r) {
      for (int c = 0; c < columns; ++c) {
        int index = r * columns + c;
        LoginBonusBase* cell = LoginBonusBase::Build(
            engine(), tt.parent(), "bonus_" + std::to_string(c) + "_" + std::to_string(r), depth);
        auto& t = cell->gameObject().transform();
        t.localScale = tt.localScale;
        t.localEulerAngles = tt.localEulerAngles;
        // Spreads the grid around the template, with rows running downwards. With 7 columns and a
        // step of 80, c - 3 runs from -3 to 3 and x from -240 to 240; 2 rows with a step of 90 lie
        // at +90 and 0. The z value is taken as it is, not added to the template's.
        t.localPosition = {
            tt.localPosition.x + static_cast<float>(c - FloorDiv(columns, 2)) * offsetPos.x,
            tt.localPosition.y - static_cast<float>(r - FloorDiv(bonusTotalY, 2)) * offsetPos.y,
            offsetPos.z};
        bonusList.emplace_back(cell);
        auto dropBreath = [cell] {
          if (engine::UISprite* icon = cell->icon.Get())
            if (auto* b = icon->gameObject().GetComponent<BreathMove>()) b->setEnabled(false);
        };
        // Build leaves cover and tick on, so each branch removes what does not apply: a coming day
        // shows neither, today only the tick, a past day only the cover. Only today's reward goes
        // on bobbing.
        if (index > todayIndex) {
          Show(cell->filter, false);
          Show(cell->check, false);
          dropBreath();
        } else if (index == todayIndex) {
          Show(cell->filter, false);
          Show(cell->check, true);
          if (engine::UISprite* f = cell->frame.Get()) f->spriteName = "login_bonus_frame_2";
          if (engine::GameObject* p = bonusParticle.Get())
            p->transform().localPosition = {t.localPosition.x, t.localPosition.y, -100};
          // The reward is granted here, while the grid is built, so it depends on the template and
          // on today having a cell. One index at most equals todayIndex, so it is granted once,
          // and the index stays below n.
          presentBonus(items[static_cast<size_t>(index)]);
          particleFlag = items[static_cast<size_t>(index)] != Items::None;
        } else {
          Show(cell->check, false);
          dropBreath();
        }
        if (index < n) {
          Items item = items[static_cast<size_t>(index)];
          if (item == Items::None) {
            Show(cell->icon, false);
          } else if (engine::UISprite* icon = cell->icon.Get()) {
            icon->gameObject().SetActive(true);
            icon->spriteName = spriteItemNames()[static_cast<size_t>(item)];
            icon->width = 53;
            icon->height = 53;
            // The diamonds say how many, under their picture.
            if (int amount = DiamondAmount(item, catBonusFlag); amount > 0)
              shell::UiBuilder{engine()}.Label(&cell->transform(),
                                               {.name = "Amount",
                                                .text = "x" + std::to_string(amount),
                                                .pos = {-10, -25, 0},
                                                .fontSize = 18,
                                                .width = 40,
                                                .depth = depth + 4,
                                                .color = engine::Color{0.1f, 0.35f, 0.8f, 1}});
          }
        }
      }
    }
    templ->gameObject().SetActive(false);
  }
  // The day counters are kept even on a day without a cell of its own.
  save->Save();
}

std::string LoginBonus::GetDiamondText(int itemNum) {
  return MainManager::GetLanguageIsJapanese(false)
             ? "ダイヤモンドを" + std::to_string(itemNum) + "個ゲットしました！"
             : "You got Diamond x" + std::to_string(itemNum) + "!";
}

// Grants through BuyDiamondWindow::GetItem and then saves, inside the transaction Present holds
// when there is a database. None grants nothing.
void LoginBonus::presentBonus(Items item) {
  using C = BuyDiamondWindow::Category;
  std::string label;
  switch (item) {
    case Items::Heart:
      BuyDiamondWindow::GetItem(C::LifeUp, 0, 1, 0, false);
      break;
    case Items::Continue:
      BuyDiamondWindow::GetItem(C::ContinueTicket, 0, 1, 0, false);
      break;
    case Items::Diamond1:
      BuyDiamondWindow::GetItem(C::Diamond, 0, 1, 0, false);
      label = GetDiamondText(1);
      break;
    case Items::Diamond2: {
      int amount = DiamondAmount(item, catBonusFlag);
      BuyDiamondWindow::GetItem(C::Diamond, 0, amount, 0, false);
      label = GetDiamondText(amount);
      break;
    }
    default:
      break;
  }
  // Set for each reward, so those without a text of their own clear the label.
  if (engine::UILabel* l = itemLabel.Get()) l->setText(label);
  if (auto* save = SaveData::instance) save->Save();
}

void LoginBonus::Open() {
  // A second call during the fade is ignored, so the running animation is not started over.
  if (loginBonusLogoFade) return;
  loginBonusLogoFade = true;
  Show(loginBonusPanel, true);
  Show(dispFilter, true);
  // Over whatever window is open already, the fading title included.
  if (MessageWindow* w = messageWindow.Get()) w->OfferToWindowStack();
}

void LoginBonus::UpdateOpenAnimation() {
  if (!loginBonusLogoFade) return;
  engine::UISprite* logo = loginBonusLogo.Get();
  // Alpha grows by the elapsed time, from 0 to 1 in about one second. Without a logo it counts as
  // 1 and the fade ends at once. The unclamped value decides the end, while the sprite gets at
  // most 1.
  float alpha = logo ? logo->alpha() + engine().time().deltaTime() : 1;
  if (logo) logo->setAlpha(std::min(alpha, 1.0f));
  if (alpha < 1) return;
  // Cleared before finishing, so the window is opened once per fade and StepDueIn stops asking for
  // frames.
  loginBonusLogoFade = false;
  ResultFadeFinish();
}

void LoginBonus::ResultFadeFinish() {
  if (MessageWindow* w = messageWindow.Get()) w->Open();
  engine::GameObject* p = bonusParticle.Get();
  // The particles were placed on today's cell by InitLoginBonus and wait until the fade is over; a
  // day without a reward leaves particleFlag false.
  if (particleFlag && p && !p->activeSelf()) p->SetActive(true);
}

// Only starts the closing of the window. The panel and the dimming filter stay until FinishClose,
// bound by name, hides them.
void LoginBonus::close() {
  if (MessageWindow* w = messageWindow.Get()) w->Close();
}

void LoginBonus::FinishClose() {
  Show(loginBonusPanel, false);
  Show(dispFilter, false);
}
