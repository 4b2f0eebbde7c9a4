/*
 * Runs the bonus wheel from opening to granted prize. TouchStart opens the panel, CreateTarget
 * builds the sectors and drops the pieces in, and the last landing makes the wheel ready. CatStart
 * draws the prize and saves it as owed before anything moves; Update then turns the wheel step by
 * step until Stop rests it on the drawn point. From there EnterItem grants the prize, or an offer
 * lets the player trade it for the share wheel. The owed prize in the save ties these steps
 * together: it blocks a second draw and is paid at the next Start if the run ends early.
 */
#include "events/RouletteManager.h"

#include <algorithm>
#include <cmath>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/WindowStack.h"
#include "foundation/Debug.h"
#include "house/CatManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/RewardText.h"
#include "shopcore/ShareButtons.h"
#include "stage/StageServices.h"

namespace {

// True for categories 31 to 69; 30 and 70 are outside. Prizes of these categories are not granted
// while the wheel is on screen: they wait for EndFinish.
bool ReloadsScene(ShopCategory category) {
  int c = static_cast<int>(category);
  return 30 < c && c < 70;
}

void Show(engine::Handle<engine::GameObject>& node, bool on) {
  if (auto* n = node.Get()) n->SetActive(on);
}

// Sector 0 is drawn at 539, sector 1 at 538 and so on, below the icons at 560.
constexpr int kWedgeDepth = 540;
constexpr int kWedgeSize = 280;
// How much further out the icons ride on the tilted wheel than on the flat one.
constexpr float kTiltReach = 1.2f;

// Sector i: its wedge filled from the top, counter-clockwise, to the sector's end (later wedges
// lie under earlier ones, so each shows only its own part), and its icon and count halfway
// along it.
engine::GameObject* MakeTarget(engine::Engine& e, engine::GameObject* base,
                               const RouletteManager::Category& s, const roulette::Span& span,
                               size_t i, float distance) {
  // Span 0.25 to 0.5 has its middle at 0.375, so mid is 135 + 90 = 225 degrees. The 90 moves the
  // start of the circle from the right, where cosine and sine count from, to the top.
  const float mid = (span.begin + (span.end - span.begin) / 2) * 360.0f + 90.0f;
  const float rad = mid * 3.14159265f / 180.0f;
  const shell::UiBuilder ui{e};
  engine::GameObject* node =
      ui.Node(&base->transform(), {.name = "Roulette Target " + std::to_string(i)});
  auto* target = node->AddComponent<RouletteTarget>();
  engine::UISprite* wedge =
      ui.Sprite(&node->transform(), {.name = "Frame",
                                     .sprite = "roulette_wedge",
                                     .size = {kWedgeSize, kWedgeSize},
                                     .depth = kWedgeDepth - static_cast<int>(i + 1)});
  wedge->type = engine::UISprite::Type::Filled;
  wedge->fillDirection = engine::FillDirection::Radial360;
  wedge->invert = true;
  wedge->fillAmount = span.end;
  wedge->color = i % 2 == 1 ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0.72f, 0.8f, 1};
  target->frameSprite = wedge;
  // Position and scale of this node belong to the wheel; the drop-in moves the icon and the count
  // inside it, so the two movements do not overwrite each other.
  engine::GameObject* item = ui.Node(
      &node->transform(),
      {.name = "Item Object", .pos = {distance * std::cos(rad), distance * std::sin(rad), 0}});
  target->itemObject = item;
  // The angle on an unturned wheel; ShowWheel adds the turn to it while tilted.
  target->angle = mid;
  auto* icon = ui.Sprite(&item->transform(),
                         {.name = "Item", .pos = {0, 8, 0}, .size = {44, 44}, .depth = 560});
  BuyDiamondWindow::SetSpriteName(icon, s.category, s.itemId);
  target->itemSprite = icon;
  target->itemNum = ui.Label(&item->transform(), {.name = "Num",
                                                  .text = "x" + std::to_string(s.itemNum),
                                                  .pos = {0, -20, 0},
                                                  .fontSize = 18,
                                                  .width = 80,
                                                  .depth = 561,
                                                  .color = engine::Color{0.2f, 0.15f, 0.1f, 1}});
  return node;
}

}  // namespace

// The sectors of one wheel in list order, which is also their order round the circle and the
// meaning of prizeNo. A number without rows gives an empty list.
std::vector<RouletteManager::Category> RouletteManager::SectorsOf(int rouletteNum) {
  std::vector<Category> sectors;
  for (const auto& row : roulette_list) {
    if (row.r_id != rouletteNum) continue;
    sectors.push_back({row.id, row.r_id, static_cast<ShopCategory>(row.e_cat), row.e_id, row.e_vol,
                       static_cast<float>(row.weight)});
  }
  return sectors;
}

// A saved category other than 0 marks an unpaid prize; the other prize fields are not looked at.
bool RouletteManager::PrizeOwed() {
  auto* save = SaveData::instance;
  return save && save->data.roulettePrizeCategory != 0;
}

// Buttons, tweens and the share sheet call these methods by string, so renaming one means changing
// its callers' strings too.
void RouletteManager::BindMethods(engine::MethodTable& t) {
  t.Bind("TouchStart", &RouletteManager::TouchStart);
  t.Bind("CatStart", &RouletteManager::CatStart);
  t.Bind("EnterItem", &RouletteManager::EnterItem);
  t.Bind("TwitterSuccsess", &RouletteManager::TwitterSuccsess);
  t.Bind("EndAnime", &RouletteManager::EndAnime);
  t.Bind("EndFinish", &RouletteManager::EndFinish);
  t.Bind("FallTweenEnd", &RouletteManager::FallTweenEnd);
  t.Bind("ReturnFinger", &RouletteManager::ReturnFinger);
  t.Bind("Change3D", &RouletteManager::Change3D);
  t.Bind("OpenLoginWindow", &RouletteManager::OpenLoginWindow);
  t.Bind("LoginWindowStart", &RouletteManager::LoginWindowStart);
}

void RouletteTarget::LateUpdate() {
  // Upright whatever the wheel's angle.
  engine::GameObject* item = itemObject.Get();
  if (!item) return;
  engine::Transform& t = item->transform();
  // A wheel at 30 degrees gives the item -30, which adds up to 0.
  const float parentAngle = t.parent() ? t.parent()->worldAngle() : 0;
  t.localEulerAngles.z = -parentAngle;
}

void RouletteManager::Start() {
  shareText = MainManager::GetLanguageIsJapanese(false)
                  ? "いっしょにあそびませんか？\n\nAndroid\nhttps://fizzmelt.example/app\n\n"
                    "#drimmoss_game"
                  : "Do not you play with? \n\nAndroid\nhttps://fizzmelt.example/app\n\n # "
                    "drimmoss_game";
  if (auto* t = tweetButton.Get())
    if (auto* b = t->GetComponent<NormalTweetButton>()) b->text = shareText;
  // Clearing the handle as well as hiding the cat makes the later handle checks skip it.
  if (auto* cat = catIconSprite.Get(); cat && !stage::CatFlag()) {
    cat->gameObject().SetActive(false);
    catIconSprite = {};
  }
  // The pointer's resting angle; flicks are measured from it.
  if (auto* f = finger.Get()) fingerRotZ = f->transform().localEulerAngles.z;
  // The board's size has to be read before ApplyPresentation, which overwrites it with a scaled
  // one.
  if (auto* b = board.Get())
    if (auto* sprite = b->GetComponent<engine::UISprite>())
      boardSize_ = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  ApplyPresentation();
  Show(activeFalseObject, false);
  Show(fillterPanelObject, false);
  // A prize drawn in an earlier run that ended before it was granted is paid now.
  if (auto* save = SaveData::instance; save && PrizeOwed()) {
    const auto& d = save->data;
    // A copy, because GetItem zeroes the saved fields it is read from.
    Category owed{d.roulettePrizeSectorId,
                  NormalWheel,
                  static_cast<ShopCategory>(d.roulettePrizeCategory),
                  d.roulettePrizeItemId,
                  d.roulettePrizeNum,
                  static_cast<float>(d.roulettePrizeWeight)};
    ShowPrize(owed);
    if (auto* w = getItemWindow.Get()) w->Open();
    // GetItem pays only when its flag fits the category, so trying false and then true covers both
    // kinds. No wheel is open here whose closing could pay the second kind later.
    if (!GetItem(false)) GetItem(true);
  }
}

void RouletteManager::Update() {
  // Ready means the pieces have landed and the wheel is not turning; balloon and start button
  // follow it on each frame.
  bool ready = rouletteOkFlag && !RouletteFlag;
  Show(baloon, ready);
  Show(startButton, ready);
  Show(rouletteButtonObject, RouletteBonusFlag && !PrizeOwed() && HasSectors());
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (auto* l = baloonLabel.Get()) l->setText(jp ? "タップ！" : "Tap!");
  if (auto* l = rouletteButtonLabel.Get()) l->setText(jp ? "1日1回！" : "Once a day");
  // Only the invitation: this game has no social login for the popup to ask for.
  if (auto* l = loginWindowLabel.Get())
    l->setText(jp ? "ルーレットに挑戦しよう！" : "You can challenge roulette.");
  // One step per frame: speeds are in degrees per call, not per second.
  if (RouletteFlag) SpinStep();
  ShowWheel();
}

// How much the tilted circle loses in height: a tilt of 60 degrees gives 0.5, and the flat view
// gives 1.
float RouletteManager::Squash() const {
  return board3DFlag ? std::cos(board3DRot.x * 3.14159265f / 180.0f) : 1.0f;
}

void RouletteManager::Change3D() {
  // Not while pieces are dropping (their resting places move) or the wheel turns.
  if (RouletteFlag || fallCount > 0) return;
  board3DFlag = !board3DFlag;
  ApplyPresentation();
}

// Moves a node in x and y and leaves z alone. If the node has dropped in before, its remembered
// resting height is updated too; otherwise the next drop would land it at the place of the other
// view.
void RouletteManager::PlaceAt(engine::GameObject* node, engine::Vector3 pos) {
  if (!node) return;
  engine::Vector3& at = node->transform().localPosition;
  at.x = pos.x, at.y = pos.y;
  for (auto& [n, y] : restY_)
    if (n.Get() == node) y = pos.y;
}

// Sets sizes and places for the current view. They are derived from the stored flat size, so
// switching back and forth does not add up.
void RouletteManager::ApplyPresentation() {
  const bool tilt = board3DFlag;
  const float grow = tilt ? Board3DWidth : 1.0f;
  if (auto* b = board.Get())
    if (auto* sprite = b->GetComponent<engine::UISprite>(); sprite && boardSize_.x > 0)
      sprite->SetDimensions(static_cast<int>(boardSize_.x * grow),
                            static_cast<int>(boardSize_.y * grow * Squash()));
  PlaceAt(finger.Get(), tilt ? finger3DPos : finger2DPos);
  if (CatManager* cat = catIconSprite.Get())
    if (auto* parent = cat->transform().parent())
      PlaceAt(&parent->gameObject(), tilt ? cat3DPos : cat2DPos);
  // Balloon and start button share this point, so they stay together in both views.
  const engine::Vector3 tap = tilt ? baloon3DPos : baloon2DPos;
  PlaceAt(baloon.Get(), tap);
  // The start button sits under its balloon.
  PlaceAt(startButton.Get(), {tap.x, tap.y + 50, 0});
  LayOutTargets();
  ShowWheel();
}

// The flattened circle has less height for each prize, so the tilted view puts a smaller icon and
// its count side by side, where the flat one stacks them.
void RouletteManager::LayOutTargets() {
  const bool tilt = board3DFlag;
  for (auto& h : targetList) {
    auto* t = h.Get() ? h.Get()->GetComponent<RouletteTarget>() : nullptr;
    if (!t) continue;
    if (engine::UISprite* icon = t->itemSprite.Get()) {
      PlaceAt(&icon->gameObject(), tilt ? engine::Vector3{-12, 0, 0} : engine::Vector3{0, 8, 0});
      icon->SetDimensions(tilt ? 36 : 44, tilt ? 36 : 44);
    }
    if (engine::UILabel* num = t->itemNum.Get()) {
      PlaceAt(&num->gameObject(), tilt ? engine::Vector3{20, 0, 0} : engine::Vector3{0, -20, 0});
      num->SetDimensions(tilt ? 28 : 80, num->height);
    }
  }
}

void RouletteManager::ShowWheel() {
  const bool tilt = board3DFlag;
  const float k = Squash();
  const float grow = tilt ? Board3DWidth : 1.0f;
  // Keeps the sign, and a spinning wheel has a negative angle.
  const float turn = std::fmod(wheelAngle, 360.0f);
  // A tilted board is not rotated, since turning a flattened picture would swing its long side
  // round. The turn goes into the wedges' fill start and the icons' places instead.
  if (auto* b = board.Get()) b->transform().localEulerAngles.z = tilt ? 0 : wheelAngle;
  for (auto& h : targetList) {
    engine::GameObject* node = h.Get();
    auto* t = node ? node->GetComponent<RouletteTarget>() : nullptr;
    if (!t) continue;
    if (engine::UISprite* wedge = t->frameSprite.Get()) {
      wedge->fillStart = tilt ? -turn : 0;
      wedge->SetDimensions(static_cast<int>(kWedgeSize * grow),
                           static_cast<int>(kWedgeSize * grow * k));
    }
    // Flat, the icons turn with the wheel; tilted, they ride round the flattened circle, further
    // out, so neighbours on its low sides keep apart.
    const float a = (t->angle + (tilt ? turn : 0)) * 3.14159265f / 180.0f;
    const float reach = distance * grow * (tilt ? kTiltReach : 1.0f);
    if (engine::GameObject* item = t->itemObject.Get()) {
      engine::Vector3& at = item->transform().localPosition;
      at.x = reach * std::cos(a);
      // Only the height is flattened. An icon at 90 degrees with a turn of -90 comes to a = 0 and
      // sits at full reach on the right.
      at.y = reach * std::sin(a) * k;
    }
  }
}

void RouletteManager::TouchStart() {
  // Opening the wheel does not use up the day's turn; CatStart does that.
  if (!RouletteBonusFlag || RouletteFlag) return;
  wheelKind = NormalWheel;
  if (auto* p = activeFalseObject.Get()) {
    // EndAnime leaves the panel at height 0, or still shrinking. Stopping the tween and restoring
    // the scale makes it visible again when reopened.
    engine::Tween::Stop(p, engine::TweenKind::Scale);
    p->transform().localScale = {1, 1, 1};
  }
  Show(activeFalseObject, true);
  Show(fillterPanelObject, true);
  HoldWheel();
  // Set before CreateTarget, so the sectors appear on an unturned wheel.
  wheelAngle = 0;
  ShowWheel();
  CreateTarget(NormalWheel);
}

void RouletteManager::HoldWheel() {
  engine::GameObject* panel = activeFalseObject.Get();
  if (!panel) return;
  // The check below may run after the panel is destroyed; a handle then reads as empty, where a
  // plain pointer would dangle.
  engine::Handle<engine::GameObject> held(panel);
  engine::WindowStack::Window wheel;
  wheel.owner = panel;
  wheel.parts = {fillterPanelObject};
  wheel.isOpen = [held] { return held && held->activeSelf(); };
  // It goes by its own steps (drop in, spin, prize, put away): the back key neither closes it
  // nor reaches the map under it, and the day's spin stays owed until it is spun.
  wheel.ownSteps = [] { return true; };
  engine().Service<engine::WindowStack>().Push(std::move(wheel));
}

void RouletteManager::CreateTarget(int rouletteNum) {
  // Targets are built while createFlag is clear and reused afterwards; TwitterSuccsess clears it
  // to have them rebuilt.
  if (!createFlag) {
    createFlag = true;
    for (auto& t : targetList)
      if (auto* g = t.Get()) engine().Destroy(g);
    targetList.clear();
    // With an empty server list the scene's sectors stay.
    if (!roulette_list.empty()) categoryList = SectorsOf(rouletteNum);
    auto spans = roulette::Spans(categoryList, DispPercentageEqualFlag);
    engine::GameObject* base = targetBase.Get();
    for (size_t i = 0; base && i < categoryList.size(); ++i)
      targetList.push_back(MakeTarget(engine(), base, categoryList[i], spans[i], i, distance));
  }
  // Not ready until FallTweenEnd has counted in the last piece.
  rouletteOkFlag = false;
  // An empty wheel has nothing to land on: it shows but never becomes ready to spin.
  if (categoryList.empty()) Debug::LogWarning("the roulette has no sectors; it does not spin");
  // Goes before DropIn, which takes the current heights as the places to land on.
  LayOutTargets();
  ShowWheel();
  DropIn();
  ShowTargetScales(-1);
}

void RouletteManager::DropIn() {
  // Drops still running are replaced, and their ends are not waited for.
  fallCount = 0;
  for (size_t i = 0; i < targetList.size(); ++i) {
    auto* target = targetList[i].Get();
    auto* t = target ? target->GetComponent<RouletteTarget>() : nullptr;
    if (!t) continue;
    // The sectors land one after another: the first starts after 0.1 seconds, the third after 0.3.
    const float delay = static_cast<float>(i + 1) * 0.1f;
    if (auto* icon = t->itemSprite.Get())
      FallTween(&icon->gameObject(), delay, engine::EaseType::easeOutBounce);
    if (auto* num = t->itemNum.Get())
      FallTween(&num->gameObject(), delay, engine::EaseType::easeOutBounce);
  }
  FallTween(board.Get(), 0, engine::EaseType::easeOutBack);
  FallTween(finger.Get(), 0, engine::EaseType::easeOutBack);
  // The cat's base node drops, while the cat itself goes to sleep on it.
  if (CatManager* cat = catIconSprite.Get()) {
    if (auto* parent = cat->transform().parent())
      FallTween(&parent->gameObject(), 0, engine::EaseType::easeOutBack);
    cat->ChangeCatCage();
    cat->SetDefaultScale();
    cat->ChangeMotion(CatMotionType::Sleep);
  }
}

void RouletteManager::FallTween(engine::GameObject* node, float delay, engine::EaseType easing) {
  if (!node) return;
  // Counted per started tween, after the null test: counting an absent node would leave the wheel
  // waiting for an end that is not coming.
  ++fallCount;
  engine::Transform& t = node->transform();
  // A drop still running lands first, so the resting place is never a point in mid-air.
  engine::Tween::Stop(node, engine::TweenKind::Move);
  float rest = t.localPosition.y;
  bool known = false;
  // A remembered height wins over the current one, which may belong to an interrupted drop.
  for (auto& [n, y] : restY_)
    if (n.Get() == node) rest = y, known = true;
  if (!known) restY_.emplace_back(node, rest);
  // Raised at once, so a piece with a delay waits above instead of showing at its landing place
  // first.
  t.localPosition.y = FallFromY;
  engine::TweenParams p;
  p.kind = engine::TweenKind::Move;
  p.isLocal = true;
  p.y = rest;
  p.time = FallTime;
  p.delay = delay;
  p.ease = easing;
  p.onComplete.method = "FallTweenEnd";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(node, p);
}

void RouletteManager::FallTweenEnd() {
  // With 8 sectors, the board, the pointer and the cat there are 16 + 3 = 19 drops, and the 19th
  // end makes the wheel ready.
  if (--fallCount > 0) return;
  fallCount = 0;
  rouletteOkFlag = !categoryList.empty();
}

void RouletteManager::CatStart() {
  // The PrizeOwed test keeps a new draw from overwriting a prize that is still to be paid.
  if (!rouletteOkFlag || RouletteFlag || categoryList.empty() || PrizeOwed()) return;
  auto* save = SaveData::instance;
  if (!save) return;
  auto& random = engine().random();
  // The first number picks the sector by weight; the second, drawn below, places the point inside
  // it when the wedges are equal.
  randomPercentage = random.Value() * 100.0f;
  auto draw =
      roulette::DrawPrize(categoryList, DispPercentageEqualFlag, randomPercentage, random.Value());
  if (!draw) return;
  prizeNo = draw->prizeNo;
  prizePoint = draw->v;
  // A reference into categoryList, so the list must not be rebuilt while it is in use.
  const Category& prize = categoryList[prizeNo];
  // The prize is owed from this moment: written before the wheel turns.
  auto& d = save->data;
  d.roulettePrizeCategory = static_cast<int>(prize.category);
  d.roulettePrizeItemId = prize.itemId;
  d.roulettePrizeNum = prize.itemNum;
  d.roulettePrizeSectorId = prize.id;
  d.roulettePrizeWeight = static_cast<int>(prize.percentage);
  // A share spin leaves the day's turn untouched.
  if (wheelKind == NormalWheel) {
    RouletteBonusFlag = false;
    // The day's spin is used up with the same write that owes its prize.
    d.rouletteSpinDay = 0;
  }
  save->Save();

  if (CatManager* cat = catIconSprite.Get()) {
    cat->ChangeMotion(CatMotionType::Run);
    cat->SetDirection(1);
  }
  // Has to be set before rouletteFlag, which derives the slowing from it.
  rotSpeed = 20;
  rouletteFlag(true);
  // The distance covered at full speed before slowing. Point 25 on a wheel at angle 0 gives 90 + 0
  // + 230 = 320, reached on the 16th step of 20 degrees.
  rotPrizeZ = draw->v * 3.6f + std::fmod(wheelAngle, 360.0f) + 230.0f;
  rotTotal = 0;
  minusStart = false;
}

void RouletteManager::rouletteFlag(bool on) {
  RouletteFlag = on;
  if (!on) return;
  rotSpeedBuff = rotSpeed;
  // The slowing per step, sized so that rotFrame steps bring the speed down to zero.
  minusSpeed = -rotSpeed / rotFrame;
}

void RouletteManager::SpinStep() {
  // A falling angle moves the pointer up through the sectors: -90 reads as 270, which is fraction
  // 0.25.
  wheelAngle -= rotSpeed;
  rotTotal += rotSpeed;
  const int before = targetNo;
  targetNo = roulette::SectorAt(categoryList, DispPercentageEqualFlag,
                                roulette::PointerFraction(wheelAngle));
  ShowTargetScales(targetNo);
  if (rotTotal >= rotPrizeZ) {
    if (!minusStart) {
      minusStart = true;
      // Evens out the overshoot once, so slowing begins from the same total whatever the
      // remainder. With rotPrizeZ 330 and steps of 20, rotTotal is 340 and 10 more is added: 350,
      // which is 330 plus one step.
      wheelAngle -= rotSpeed - (rotTotal - rotPrizeZ);
    }
    rotSpeed += minusSpeed;
  }
  ShowWheel();
  // Returns before the flick below, so the pointer is not set moving again after Stop has put it
  // at rest.
  if (rotSpeed <= 0) {
    Stop();
    return;
  }
  // From a start of 20 the cat changes to walking at about 6.7. The motion test makes this happen
  // once per spin.
  if (CatManager* cat = catIconSprite.Get();
      cat && cat->motionType == CatMotionType::Run && rotSpeed <= rotSpeedBuff / 3) {
    cat->ChangeMotion(CatMotionType::Walk);
    cat->SetDirection(1);
  }
  if (targetNo != before) FlickFinger();
}

void RouletteManager::FlickFinger() {
  engine::GameObject* f = finger.Get();
  if (!f) return;
  // At least 1, so the divisions below stay bounded as the wheel slows to zero. A fast wheel gives
  // small, quick flicks and a slow one wide, long ones, with moveMin and timeMin as lower limits.
  const float s = std::max(rotSpeed, 1.0f);
  engine::Tween::Stop(f, engine::TweenKind::Rotate);
  engine::TweenParams p;
  p.kind = engine::TweenKind::Rotate;
  p.isLocal = true;
  // Measured from the resting angle, not the current one, so flicks in quick succession do not add
  // up.
  p.z = fingerRotZ + std::max(fingerMove / s, moveMin);
  p.time = std::max(fingerTime / s, timeMin);
  p.ease = engine::EaseType::easeOutBack;
  p.onComplete.method = "ReturnFinger";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(f, p);
}

void RouletteManager::ReturnFinger() {
  engine::GameObject* f = finger.Get();
  if (!f) return;
  engine::TweenParams p;
  p.kind = engine::TweenKind::Rotate;
  p.isLocal = true;
  // Back to the resting angle; no follow-up call, so the flick ends here.
  p.z = fingerRotZ;
  p.time = std::max(fingerTime / std::max(rotSpeed, 1.0f), timeMin);
  p.ease = engine::EaseType::easeOutBack;
  engine::Tween::Start(f, p);
}

void RouletteManager::ShowTargetScales(int enlarged) {
  for (size_t i = 0; i < targetList.size(); ++i) {
    auto* node = targetList[i].Get();
    auto* t = node ? node->GetComponent<RouletteTarget>() : nullptr;
    engine::GameObject* item = t ? t->itemObject.Get() : nullptr;
    if (!item) continue;
    // An index outside the list, such as the -1 from CreateTarget, enlarges nothing and returns
    // the items to normal size.
    const float k = static_cast<int>(i) == enlarged ? TargetScale : 1.0f;
    item->transform().localScale = {k, k, 1};
  }
}

void RouletteManager::Stop() {
  RouletteFlag = false;
  rouletteOkFlag = false;
  // The wheel rests exactly on the drawn point, whatever the frame arithmetic left over.
  const float v = prizePoint;
  // For point 25 this is 270 degrees, whose reading of 0.25 lies in the drawn sector.
  wheelAngle = roulette::RestAngle(v);
  ShowWheel();
  if (CatManager* cat = catIconSprite.Get()) cat->ChangeMotion(CatMotionType::Sleep);
  targetNo = prizeNo;
  ShowTargetScales(targetNo);
  if (engine::GameObject* f = finger.Get()) {
    // The tween is stopped first, or it would turn the pointer away again on a later frame.
    engine::Tween::Stop(f, engine::TweenKind::Rotate);
    f->transform().localEulerAngles.z = fingerRotZ;
  }
  // A normal-wheel prize with the share on is only offered: nothing is granted yet.
  if (wheelKind == NormalWheel && ShareSpinOn() && getItemWindowfirst.Get()) {
    const Category& prize = categoryList[prizeNo];
    bool jp = MainManager::GetLanguageIsJapanese(false);
    if (auto* s = getItemSpritefirst.Get())
      BuyDiamondWindow::SetSpriteName(s, prize.category, prize.itemId);
    if (auto* l = getItemNumLabelfirst.Get()) l->setText("x" + std::to_string(prize.itemNum));
    if (auto* l = getItemTextLabelfirst.Get())
      l->setText(jp ? "シェアすると かわりに\nボーナスルーレットに挑戦！"
                    : "Share it to spin the bonus\nroulette instead!");
    // Lets TwitterSuccsess accept a share. The prize is still owed in the save, so ending the game
    // at this point leaves it for the next Start to pay.
    shareOffered = true;
    getItemWindowfirst->Open();
    return;
  }
  EnterItem();
}

// Fills the popup only; granting is left to GetItem, so this can run before the prize is paid.
void RouletteManager::ShowPrize(const Category& prize) {
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (auto* s = getItemSprite.Get())
    BuyDiamondWindow::SetSpriteName(s, prize.category, prize.itemId);
  if (auto* l = getItemNumLabel.Get()) l->setText("x" + std::to_string(prize.itemNum));
  if (auto* l = getItemTextLabel.Get())
    l->setText(reward::GrantedText(prize.category, prize.itemNum, jp) +
               (jp ? " をゲット！" : " won!"));
}

bool RouletteManager::ShareSpinOn() {
  // Without sectors for the share wheel no offer is made, because the traded spin would have
  // nothing to land on.
  return DiamondShop::rouletteTwitterFlag && !SectorsOf(ShareWheel).empty();
}

void RouletteManager::EnterItem() {
  // The index test covers a call before any draw or after the list has changed.
  if (RouletteFlag || prizeNo < 0 || prizeNo >= static_cast<int>(categoryList.size())) return;
  // The prize is being taken, so a share finishing later must not trade it as well.
  shareOffered = false;
  if (auto* w = getItemWindowfirst.Get()) w->Close();
  ShowPrize(categoryList[prizeNo]);
  if (auto* w = getItemWindow.Get()) w->Open();
  // Categories that reload the scene are refused by this call and stay owed until EndFinish.
  GetItem(false);
}

// Pays the owed prize if its category fits the flag. A false result changes nothing, so callers
// may try again with the other flag or later.
bool RouletteManager::GetItem(bool sceneLoadFlag) {
  auto* save = SaveData::instance;
  if (!save || !PrizeOwed()) return false;
  auto& d = save->data;
  auto category = static_cast<ShopCategory>(d.roulettePrizeCategory);
  if (ReloadsScene(category) != sceneLoadFlag) return false;
  // Copied out because the saved fields are zeroed before the grant uses them.
  const int itemId = d.roulettePrizeItemId, num = d.roulettePrizeNum;
  const int sectorId = d.roulettePrizeSectorId, weight = d.roulettePrizeWeight;
  // Cleared in the same save as the grant: the prize is paid once, and paid.
  d.roulettePrizeCategory = 0;
  d.roulettePrizeItemId = d.roulettePrizeNum = d.roulettePrizeSectorId = d.roulettePrizeWeight = 0;
  int after = BuyDiamondWindow::GetItem(category, itemId, num, 0, sceneLoadFlag);
  // The amount before the grant is reported as after - num: 120 after a prize of 20 gives 100.
  BuyDiamondWindow::SendUserItemsData(static_cast<int>(category), BuyDiamondWindow::RouletteWin,
                                      itemId, num, after - num, after, sectorId, weight,
                                      d.diamondPoint);
  return true;
}

// Drops the owed prize without granting it, and saves at once so the next Start does not pay it.
void RouletteManager::ForgoPrize() {
  auto* save = SaveData::instance;
  if (!save || !PrizeOwed()) return;
  auto& d = save->data;
  d.roulettePrizeCategory = 0;
  d.roulettePrizeItemId = d.roulettePrizeNum = d.roulettePrizeSectorId = d.roulettePrizeWeight = 0;
  save->Save();
}

void RouletteManager::TwitterSuccsess() {
  // Only for an offer still open, and never onto a wheel with nothing to land on.
  if (!shareOffered || RouletteFlag || SectorsOf(ShareWheel).empty()) return;
  shareOffered = false;
  // The share wheel's spin takes the offered prize's place.
  ForgoPrize();
  if (auto* t = tweetButton.Get())
    for (MessageWindow* sheet : t->GetComponentsInChildren<MessageWindow>(true)) sheet->Close();
  if (auto* w = getItemWindowfirst.Get()) w->Close();
  // With this kind CatStart spares the day's turn and Stop grants directly instead of offering
  // again.
  wheelKind = ShareWheel;
  // Makes CreateTarget replace the sectors of the wheel on screen.
  createFlag = false;
  Show(activeFalseObject, true);
  Show(fillterPanelObject, true);
  HoldWheel();
  CreateTarget(ShareWheel);
}

bool RouletteManager::HasSectors() const {
  // Follows the choice in CreateTarget: with an empty server list the scene's own sectors count,
  // otherwise those of the normal wheel.
  return roulette_list.empty() ? !categoryList.empty() : !SectorsOf(NormalWheel).empty();
}

void RouletteManager::OpenLoginWindow() {
  // The map button's conditions plus a wheel at rest, so the popup does not invite to a turn that
  // cannot be played.
  if (!RouletteBonusFlag || PrizeOwed() || RouletteFlag || !HasSectors()) return;
  if (auto* w = loginWindow.Get()) w->Open();
}

void RouletteManager::LoginWindowStart() {
  if (auto* w = loginWindow.Get()) w->Close();
  TouchStart();
}

void RouletteManager::EndAnime() {
  if (RouletteFlag) return;
  engine::GameObject* p = activeFalseObject.Get();
  // A prize paid at Start is shown without the wheel, so there is no panel to shrink and the end
  // steps run directly.
  if (!p || !p->activeSelf()) {
    EndFinish();
    return;
  }
  if (auto* w = getItemWindow.Get()) w->Close();
  if (auto* w = getItemWindowfirst.Get()) w->Close();
  engine::TweenParams t;
  t.kind = engine::TweenKind::Scale;
  // The panel folds to height 0 in half a second and EndFinish follows; TouchStart restores the
  // scale.
  t.y = 0;
  t.time = 0.5f;
  t.ease = engine::EaseType::easeInBack;
  t.onComplete.method = "EndFinish";
  t.onComplete.target = &gameObject();
  engine::Tween::Start(p, t);
}

void RouletteManager::EndFinish() {
  Show(activeFalseObject, false);
  Show(fillterPanelObject, false);
  if (auto* w = getItemWindow.Get()) w->Close();
  // Last, after everything is put away, because this pays the prizes that reload the scene. If the
  // prize was already granted nothing is owed and the call does nothing.
  GetItem(true);
}
