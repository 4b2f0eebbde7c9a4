/*
 * Fills the profile popup of one cat and runs a kitten's good-bye as a chain of tweens. Open
 * stores the cat's numbers on the iconSprite picture, and later steps read them back from there,
 * so that picture is the record of whom the popup shows. While it is open, Update rereads the row
 * on a timer. A good-bye goes from OpenCheckWindow to OepnGoodByeWindow; then each animation step
 * names its successor by string in a tween's onComplete, until EndAnimation has BabySell record
 * it. leaving_ is held meanwhile, so that one good-bye runs at a time.
 */
#include "house/CatStatusWindow.h"

#include <algorithm>
#include <string>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "house/CageManager.h"
#include "house/CatGoodBye.h"
#include "house/CatIcon.h"
#include "house/CatManager.h"
#include "house/NameInputWindow.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"

namespace {

bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

// Writes a label only when the text differs, so the repeated refresh leaves unchanged labels
// untouched; a handle with no label behind it is skipped.
void SetText(const engine::Handle<engine::UILabel>& h, const std::string& text) {
  if (engine::UILabel* l = h.Get(); l && l->text() != text) l->setText(text);
}

// Zero and negative counts both read 0.
std::string Count(int n) {
  return n <= 0 ? "0" : std::to_string(n);
}

// The pair of catNo and identityNo identifies a cat; Check and Send both take it in this form.
house::MixParent Shown(const CatManager* cat) {
  return {cat->catNo, cat->identityNo};
}

// The good-bye's path runs left to right, from the player's house to the other one.
void FaceRight(CatManager& cat) {
  cat.SetDirection(1);
}

void WalkRight(CatManager& cat) {
  // A walk picks a way of its own; the path picks this one.
  cat.ChangeMotion(CatManager::MotionType::Walk);
  FaceRight(cat);
}

}  // namespace

// Tweens and popup lists call the steps by these strings, so a step named in an onComplete or a
// finish list must be bound here under the same spelling, OepnGoodByeWindow included.
void CatStatusWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("OpenCatNameInputWindow", &CatStatusWindow::OpenCatNameInputWindow);
  t.Bind("OpenCheckWindow", &CatStatusWindow::OpenCheckWindow);
  t.Bind("OepnGoodByeWindow", &CatStatusWindow::OepnGoodByeWindow);
  t.Bind("StartGoodByeAnimation", &CatStatusWindow::StartGoodByeAnimation);
  t.Bind("MoveCenterAnimation", &CatStatusWindow::MoveCenterAnimation);
  t.Bind("MoveLookAnimation", &CatStatusWindow::MoveLookAnimation);
  t.Bind("MoveOtherHouseAnimation", &CatStatusWindow::MoveOtherHouseAnimation);
  t.Bind("ScaleAnimation", &CatStatusWindow::ScaleAnimation);
  t.Bind("HeartAnimation", &CatStatusWindow::HeartAnimation);
  t.Bind("MyHouseScaleEnd", &CatStatusWindow::MyHouseScaleEnd);
  t.Bind("OtherHouseScaleEnd", &CatStatusWindow::OtherHouseScaleEnd);
  t.Bind("EndAnimation", &CatStatusWindow::EndAnimation);
  t.Bind("GoodByeClosed", &CatStatusWindow::GoodByeClosed);
}

bool CatStatusWindow::IsOpen() const {
  MessageWindow* w = catStatusWindow.Get();
  return w && w->openFlagValue;
}

// A scale below 1 marks a kitten: 0.6 sets babyFlag and brings the good-bye button, 1 does not.
// Without the popup or the picture nothing is changed.
void CatStatusWindow::Open(int catNo, int identityNo, float scale, CatIcon* icon) {
  MessageWindow* popup = catStatusWindow.Get();
  CatManager* cat = iconSprite.Get();
  if (!popup || !cat) return;
  babyFlag = scale < 1;
  // The numbers go in before UpdateStatus, which looks up the row by what this picture holds.
  cat->catNo = catNo;
  cat->identityNo = identityNo;
  cat->Scale = scale;
  cat->SetDefaultScale();
  cat->ChangeAtlas(catNo, identityNo);
  catIcon = icon;
  InitText();
  UpdateStatus();
  popup->Open();
}

// Reads babyFlag, so Open sets that first. These texts do not depend on the row and are written
// once per Open, not with each refresh.
void CatStatusWindow::InitText() {
  bool jp = Jp();
  SetText(titleLabel, jp ? "プロフィール" : "Profile");
  SetText(catNameDesLabel, jp ? "お名前" : "Name");
  SetText(strokeNumDesLabel, jp ? "なで回数" : "Stroke");
  SetText(eatNumDesLabel, jp ? "えさ回数" : "Eat");
  SetText(loveDesLabel, jp ? "愛情度" : "Love");
  if (engine::UISprite* bg = background.Get()) bg->SetDimensions(370, babyFlag ? 535 : 458);
  if (engine::GameObject* sell = sellButton.Get()) sell->SetActive(babyFlag);
  if (babyFlag) {
    SetText(desLabel, Jp(true) ? "お別れする" : "Good bye");
    SetText(numLabel, "+" + std::to_string(SellDiamond));
  }
}

void CatStatusWindow::UpdateStatus() {
  // Rearmed before the checks: a refresh that finds no save or no row is tried again a second
  // later, while a timer left at zero would stop Update for good.
  updateTimer = UpdateTime;
  SaveData* save = SaveData::instance;
  CatManager* cat = iconSprite.Get();
  if (!save || !save->oRMAccess || !cat) return;
  // A missing row leaves catData empty and the labels as they were; BabySell refuses to go on
  // without it.
  catData = save->oRMAccess->GetDataItemOne(ORMAccess::Cat, cat->catNo, cat->identityNo);
  if (!catData) return;
  SetText(catNameLabel, catData->name);
  // The icon handed to Open follows the stored name too, so a rename reaches it with the next
  // refresh.
  if (CatIcon* icon = catIcon.Get()) icon->SetName(catData->name);
  if (engine::UILabel* prompt = noNameLabel.Get()) {
    prompt->gameObject().SetActive(catData->name.empty());
    if (catData->name.empty()) SetText(noNameLabel, Jp(true) ? "名前をつけよう！" : "Input Name!");
  }
  SetText(strokeNumLabel, Count(catData->state01));
  SetText(eatNumLabel, Count(catData->state02));
  // Full strokes with no eats give 0.5, so the max label waits until both halves are full.
  float love = CatManager::CheckLoveFillAmount(catData->state01, catData->state02);
  if (engine::UISprite* bar = loveBarSprite.Get()) bar->fillAmount = love;
  if (engine::UILabel* max = loveMaxLabel.Get()) max->gameObject().SetActive(love >= 1);
}

// With frames of 0.4 s the timer goes 1.0, 0.6, 0.2, -0.2 and the third frame refreshes; the
// overshoot is dropped, as UpdateStatus sets a full second again.
void CatStatusWindow::Update() {
  if (!IsOpen() || updateTimer <= 0) return;
  updateTimer -= engine().time().deltaTime();
  if (updateTimer <= 0) UpdateStatus();
}

// Gives kNever under the same conditions in which Update does nothing; the two must be changed
// together.
double CatStatusWindow::StepDueIn() const {
  return !IsOpen() || updateTimer <= 0 ? kNever : updateTimer;
}

void CatStatusWindow::OpenCatNameInputWindow() {
  NameInputWindow* input = catNameInputWindow.Get();
  CatManager* cat = iconSprite.Get();
  if (!input || !cat) return;
  // Both flags are written each time, since this window type also names newborn kittens, with
  // babyCatNameFlag set.
  input->catNameFlag = true;
  input->babyCatNameFlag = false;
  input->OpenCatName(catData ? catData->name : std::string(), cat->catNo, cat->identityNo);
}

void CatStatusWindow::OpenCheckWindow() {
  SaveData* save = SaveData::instance;
  CatManager* cat = iconSprite.Get();
  if (!save || !cat) return;
  house::GoodBye verdict = house::CatGoodBye::Check(*save, Shown(cat));
  if (verdict == house::GoodBye::Awaiting) {
    // The grant of this kitten is not confirmed yet; it may leave once it is.
    if (CageManager* house = cageManager.Get())
      house->OpenCatOverWindow(Jp() ? "通信しています。" : "Communicating.");
    return;
  }
  if (verdict != house::GoodBye::Done) return;
  if (MessageWindow* check = checkWindow.Get()) {
    check->setText(Jp() ? "本当によろしいですか？" : "Are you sure?");
    check->Open();
  }
}

// The verdict is asked for again, as the save may have changed while the question was on screen.
// leaving_ turns away a second call, which would start a second chain over the first.
void CatStatusWindow::OepnGoodByeWindow() {
  SaveData* save = SaveData::instance;
  CatManager* cat = iconSprite.Get();
  if (MessageWindow* check = checkWindow.Get()) check->Close();
  if (!save || !cat || leaving_ ||
      house::CatGoodBye::Check(*save, Shown(cat)) != house::GoodBye::Done)
    return;
  // The kitten that walks is a second picture, so it takes over the numbers and the scale of the
  // profile's own.
  if (CatManager* baby = babySprite.Get()) {
    baby->catNo = cat->catNo;
    baby->identityNo = cat->identityNo;
    baby->Scale = cat->Scale;
    baby->SetDefaultScale();
    baby->ChangeAtlas(cat->catNo, cat->identityNo);
  }
  MessageWindow* bye = goodByeWindow.Get();
  if (!bye) return;
  // Set only once the popup is known to exist; set earlier, a missing popup would leave it true
  // with no close to reset it.
  leaving_ = true;
  // The walk plays to its end: the back key leaves it be, and however the popup closes the
  // profile can say good-bye again.
  bye->closesByOwnSteps = true;
  // Cleared first because the popup can be opened again after a failed good-bye, and a second
  // entry would start the chain twice.
  bye->openFinishMethodList.clear();
  bye->openFinishMethodList.emplace_back(&gameObject(), "StartGoodByeAnimation");
  bye->closeFinishMethodList.clear();
  bye->closeFinishMethodList.emplace_back(&gameObject(), "GoodByeClosed");
  bye->Open();
}

void CatStatusWindow::GoodByeClosed() {
  leaving_ = false;
}

// A null then means no follow-up: ScaleBaby passes it because its scale tween already carries the
// next step.
void CatStatusWindow::MoveBaby(engine::Vector3 to, float time, int ease, const char* then) {
  engine::GameObject* move = babyMove.Get();
  if (!move) return;
  engine::TweenParams p;
  p.kind = engine::TweenKind::Move;
  p.isLocal = true;
  p.x = to.x;
  p.y = to.y;
  p.time = time;
  p.ease = static_cast<engine::EaseType>(ease);
  if (then) {
    p.onComplete.method = then;
    p.onComplete.target = &gameObject();
  }
  engine::Tween::Start(move, p);
}

void CatStatusWindow::StartGoodByeAnimation() {
  engine::GameObject* move = babyMove.Get();
  engine::GameObject* scale = babyScale.Get();
  // With nothing to move or scale the walk is skipped, but the good-bye is still recorded.
  if (!move || !scale) {
    EndAnimation();
    return;
  }
  if (CatManager* baby = babySprite.Get()) {
    // It stands and walks for as long as the steps below say, never by its own clock.
    for (auto type : {CatManager::MotionType::Walk, CatManager::MotionType::None}) {
      // 999 seconds outlast the whole chain, which takes 0.5 + 2 + 1.5 + 2 + 0.5 + 0.5 = 7
      // seconds, so the tweens alone decide when a motion changes.
      CatMotionRow& row = baby->CatMotion()[static_cast<size_t>(type)];
      row.motionTime = 999;
      row.loop = true;
    }
    baby->ChangeMotion(CatManager::MotionType::None);
    FaceRight(*baby);
    // A kitten is drawn smaller about its centre: lowered, its feet stay on the path.
    baby->transform().localPosition = {0, -baby->GetScaleGap(), 0};
    baby->iconFlag = true;
  }
  move->transform().localPosition = babyStartPosMy;
  scale->transform().localScale = {0, 0, 0};
  ScaleBaby(scale, 1, engine::EaseType::easeOutBack, "MoveCenterAnimation", babyEndPosMy);
  BounceHouse(myHouseSprite.Get(), "MyHouseScaleEnd");
}

// houseScale is one field for both houses. That works because the first bounce, 0.35 s out and
// 0.35 s back, is over long before the second begins at about 6.5 s; two at once would overwrite
// each other's scale.
void CatStatusWindow::BounceHouse(engine::UISprite* house, const char* then) {
  if (!house) return;
  houseScale = house->transform().localScale;
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.vector = houseScale * heartScaleUp;
  p.time = houseScaleTime;
  p.ease = engine::EaseType::easeOutQuart;
  p.onComplete.method = then;
  p.onComplete.target = &gameObject();
  engine::Tween::Start(&house->gameObject(), p);
}

void CatStatusWindow::HouseBack(engine::UISprite* house) {
  if (!house) return;
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  // The saved scale is the target, so the picture lands on its own size again.
  p.vector = houseScale;
  p.time = houseScaleTime;
  p.ease = engine::EaseType::easeInQuart;
  engine::Tween::Start(&house->gameObject(), p);
}

void CatStatusWindow::MyHouseScaleEnd() {
  HouseBack(myHouseSprite.Get());
}

void CatStatusWindow::OtherHouseScaleEnd() {
  HouseBack(otherHouseSprite.Get());
}

// The kitten grows in (or shrinks away) while it moves, then the next step runs.
void CatStatusWindow::ScaleBaby(engine::GameObject* scale, float to, engine::EaseType ease,
                                const char* then, engine::Vector3 moveTo) {
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.vector = engine::Vector3{to, to, to};
  p.time = scaleTime;
  p.ease = ease;
  p.onComplete.method = then;
  p.onComplete.target = &gameObject();
  engine::Tween::Start(scale, p);
  // Same time and ease as the scale, but no follow-up: a step named on both tweens would run
  // twice.
  MoveBaby(moveTo, scaleTime, static_cast<int>(ease), nullptr);
}

void CatStatusWindow::MoveCenterAnimation() {
  if (CatManager* baby = babySprite.Get()) WalkRight(*baby);
  // The height stays that of babyEndPosMy and only x changes, so the walk is level.
  engine::Vector3 to = babyEndPosMy;
  to.x = 0;
  MoveBaby(to, moveTime, static_cast<int>(engine::EaseType::linear), "MoveLookAnimation");
}

void CatStatusWindow::MoveLookAnimation() {
  if (CatManager* baby = babySprite.Get()) {
    // Out of icon mode the look turns the kitten about; the pause below lasts as long.
    baby->iconFlag = false;
    CatMotionRow& look = baby->CatMotion()[static_cast<size_t>(CatManager::MotionType::Look)];
    look.motionTime = lookTime;
    look.loop = true;
    baby->ChangeMotion(CatManager::MotionType::Look);
    FaceRight(*baby);
  }
  // A move to where it stands is the pause in which it looks back.
  engine::GameObject* move = babyMove.Get();
  engine::Vector3 here = move ? move->transform().localPosition : engine::Vector3{};
  MoveBaby(here, lookTime, static_cast<int>(engine::EaseType::linear), "MoveOtherHouseAnimation");
}

void CatStatusWindow::MoveOtherHouseAnimation() {
  if (CatManager* baby = babySprite.Get()) {
    // Ends what MoveLookAnimation switched off, before the walk motion starts.
    baby->iconFlag = true;
    WalkRight(*baby);
  }
  MoveBaby(babyStartPosOther, moveTime, static_cast<int>(engine::EaseType::linear),
           "ScaleAnimation");
}

void CatStatusWindow::ScaleAnimation() {
  if (CatManager* baby = babySprite.Get()) baby->ChangeMotion(CatManager::MotionType::None);
  engine::GameObject* scale = babyScale.Get();
  // The chain goes on even with nothing to shrink; stopping here would leave the popup open, since
  // it closes by its own steps.
  if (!scale) {
    HeartAnimation();
    return;
  }
  ScaleBaby(scale, 0, engine::EaseType::easeInBack, "HeartAnimation", babyEndPosOther);
}

void CatStatusWindow::HeartAnimation() {
  engine::GameObject* heart = heartObject.Get();
  if (!heart) {
    EndAnimation();
    return;
  }
  heart->SetActive(true);
  heart->transform().localPosition = heartStartPos;
  heart->transform().localScale = {0, 0, 0};
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.vector = engine::Vector3{1, 1, 1};
  p.time = scaleTime;
  p.ease = engine::EaseType::easeOutBack;
  // Only the scale tween names EndAnimation. The move beside it lasts as long, and naming it there
  // too would run BabySell twice.
  p.onComplete.method = "EndAnimation";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(heart, p);
  engine::TweenParams m;
  m.kind = engine::TweenKind::Move;
  m.isLocal = true;
  m.x = heartEndPos.x;
  m.y = heartEndPos.y;
  m.time = scaleTime;
  m.ease = engine::EaseType::easeOutBack;
  engine::Tween::Start(heart, m);
  BounceHouse(otherHouseSprite.Get(), "OtherHouseScaleEnd");
}

void CatStatusWindow::EndAnimation() {
  BabySell();
}

// Recording comes last, so a chain cut short gives nothing away. On success leaving_ stays true
// until the reload, which keeps another good-bye from starting in between.
void CatStatusWindow::BabySell() {
  SaveData* save = SaveData::instance;
  CatManager* cat = iconSprite.Get();
  if (!save || !cat || !catData ||
      house::CatGoodBye::Send(*save, Shown(cat)) != house::GoodBye::Done) {
    // Nothing was given away: the popup goes, the profile stays as it was.
    if (MessageWindow* bye = goodByeWindow.Get()) bye->Close();
    leaving_ = false;
    return;
  }
  const std::string scene = engine().activeSceneName();
  if (SceneManager2* loader = SceneManager2::instance()) {
    loader->Load(scene);
  } else {
    engine().LoadScene(scene);
  }
}
