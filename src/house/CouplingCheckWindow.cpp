/*
 * Shows two parents in one popup, either to confirm a mix or to follow its progress, and plays the
 * birth at its end. Open picks the mode by selectFlag and puts back the layout that Start
 * remembered. Update then refreshes the footer and the popup from the save each frame, until
 * StartBabyAnimation sets bornBabyAnimation and the tweens take over. The heart swells several
 * times, the kitten pops out, a button appears, and BornBaby leads to the naming. Each step is
 * reached by its name in a tween's onComplete, so those names must be bound.
 */
#include "house/CouplingCheckWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "foundation/BreathMove.h"
#include "house/CatIcon.h"
#include "house/CatManager.h"
#include "house/CatMixing.h"
#include "house/CatSelectWindow.h"
#include "house/NameInputWindow.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shopcore/BuyDiamondButton.h"

namespace {

bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

// Compares first, because Update calls this every frame and would otherwise switch objects that
// are already right.
void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get(); o && o->activeSelf() != on) o->SetActive(on);
}

void SetText(const engine::Handle<engine::UILabel>& h, const std::string& text) {
  if (engine::UILabel* l = h.Get(); l && l->text() != text) l->setText(text);
}

// The numbers and the scale are stored before SetDefaultScale and ChangeAtlas are called; a
// missing picture is skipped.
void ShowCat(CatManager* renderer, int catNo, int identityNo, float scale) {
  if (!renderer) return;
  renderer->catNo = catNo;
  renderer->identityNo = identityNo;
  renderer->Scale = scale;
  renderer->SetDefaultScale();
  renderer->ChangeAtlas(catNo, identityNo);
}

// A parent's name from its row; a row no longer there leaves the label as it was.
void ShowName(const engine::Handle<engine::UILabel>& label, const CatManager* cat) {
  SaveData* save = SaveData::instance;
  if (!cat || !save || !save->oRMAccess) return;
  auto row = save->oRMAccess->GetDataItemOne(ORMAccess::Cat, cat->catNo, cat->identityNo);
  if (row) SetText(label, row->name);
}

}  // namespace

// Open, the window wants every frame. Closed, it has only the footer's countdown to keep up, and
// nothing at all when no mix is running.
double CouplingCheckWindow::StepDueIn() const {
  if (IsOpen()) return 0;
  SaveData* save = SaveData::instance;
  if (!save || save->couplingCatList.empty()) return kNever;
  double rest = std::max(0.0f, save->CalcCouplingRestTime());
  // The fraction is the time until the shown second runs out: with 12.4 s left the text changes in
  // 0.4 s.
  return rest - std::floor(rest);
}

// Fractions are cut off and negative times count as zero: 3725.9 gives 01:02:05. Each field is
// below 60, so the eight characters and the terminator fit the buffer.
std::string CouplingCheckWindow::RestTimeText(float seconds) {
  int r = static_cast<int>(std::max(seconds, 0.0f));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", (r / 3600) % 60, (r / 60) % 60, r % 60);
  return text;
}

void CouplingCheckWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("HeartScaleTween", &CouplingCheckWindow::HeartScaleTween);
  t.Bind("SetFinishButton", &CouplingCheckWindow::SetFinishButton);
  t.Bind("OpenBabyCatNameInput", &CouplingCheckWindow::OpenBabyCatNameInput);
  t.Bind("BornBaby", &CouplingCheckWindow::BornBaby);
}

// Keeps the layout's position, scale and alpha before anything changes them. Open restores from
// these, so Start has to have run by then.
void CouplingCheckWindow::Start() {
  if (engine::GameObject* o = catObject.Get()) defaultPos = o->transform().localPosition;
  if (engine::GameObject* o = heartObject.Get())
    defaultScaleHeartObject = o->transform().localScale;
  if (engine::UISprite* s = heartSprite.Get()) defaultAlpha = s->alpha();
  if (BuyDiamondButton* b = buyShortButton.Get()) b->itemType = ShopItemType::CouplingShortening;
}

bool CouplingCheckWindow::IsOpen() const {
  MessageWindow* w = window.Get();
  return w && w->openFlagValue;
}

void CouplingCheckWindow::Open(int catNoLeft, int identityNoLeft, float scaleLeft, int catNoRight,
                               int identityNoRight, float scaleRight, bool selectFlag) {
  MessageWindow* popup = window.Get();
  if (!popup) return;
  // Drops close steps left from an earlier use, which would otherwise run when this popup closes.
  popup->closeFinishMethodList.clear();
  if (engine::GameObject* o = catObject.Get())
    o->transform().localPosition = selectFlag ? defaultPos : engine::Vector3{};
  Show(textObject, selectFlag);
  Show(parameterObject, !selectFlag);
  if (engine::GameObject* h = heartObject.Get())
    h->transform().localScale = defaultScaleHeartObject;
  if (CatManager* baby = babyIconSprite.Get())
    if (engine::UISprite* s = baby->catSprite.Get()) s->color = {0, 0, 0, 1};
  // These belong to the birth and stay hidden until its steps show them.
  for (auto* h : {&babyCatObject, &afterLeftCatObject, &afterRightCatObject, &finishButtonObject})
    Show(*h, false);
  if (engine::UILabel* born = bornLabel.Get()) born->gameObject().SetActive(false);
  if (engine::UISprite* s = heartSprite.Get()) s->setAlpha(defaultAlpha);
  ShowCat(iconLeftSprite.Get(), catNoLeft, identityNoLeft, scaleLeft);
  ShowCat(iconRightSprite.Get(), catNoRight, identityNoRight, scaleRight);
  // Set before InitText, which chooses the title by it.
  selectFlag_ = selectFlag;
  InitText();
  UpdateStatus();
  popup->Open();
}

void CouplingCheckWindow::InitText() {
  // The progress asks nothing: it says what is going on instead.
  SetText(titleLabel, selectFlag_ ? (Jp() ? "本当にミックスしますか？" : "Are you sure?")
                                  : (Jp() ? "ミックス中だよ！" : "Coupling!"));
}

void CouplingCheckWindow::UpdateStatus() {
  ShowName(catLeftNameLabel, iconLeftSprite.Get());
  ShowName(catRightNameLabel, iconRightSprite.Get());
}

void CouplingCheckWindow::Update() {
  SaveData* save = SaveData::instance;
  CatSelectWindow* select = catSelectWindow.Get();
  bool mixing = select && select->CheckCoupling();
  // An empty couplingCatList means no time is left to wait for, either because nothing was started
  // or because the mix is done; Finished tells the two apart below.
  bool noTimer = !save || save->couplingCatList.empty();
  Show(babyFooterObject, mixing);
  Show(babyIconSpriteFooter, noTimer);
  float rest = 0;
  std::string text;
  if (!noTimer && mixing) {
    rest = std::max(save->CalcCouplingRestTime(), 0.0f);
    text = RestTimeText(rest);
  }
  SetText(restTimeLabelFooter, text);
  // The footer above is kept up with the popup closed too; from here on only the popup's own parts
  // are touched.
  if (!IsOpen()) return;
  if (bornBabyAnimation) {
    Show(buyShortObject, false);
    Show(nextObject, false);
    CatManager* baby = babyIconSprite.Get();
    engine::UISprite* picture = baby ? baby->catSprite.Get() : nullptr;
    if (picture && picture->color.r < 1) {
      // The picture starts black from Open and brightens by 1 per second, so it has its full
      // colours after about a second. Alpha takes the same value, so it fades in as well; min
      // keeps a long frame from going past 1.
      float c = std::min(picture->color.r + engine().time().deltaTime(), 1.0f);
      picture->color = {c, c, c, c};
    }
    // Returning here keeps the progress code below from bringing back the button and the time text
    // that the birth has hidden.
    return;
  }
  engine::UISprite* gauge = gaugeSprite.Get();
  if (noTimer) {
    Show(nextObject, save && house::CatMixing::Finished(*save));
    if (gauge) gauge->fillAmount = 1;
    SetText(restTimeLabel, Jp() ? "ミックス完了！" : "Complete!");
    Show(buyShortObject, false);
    return;
  }
  Show(nextObject, false);
  // A quarter of MixSeconds left gives 1 - 0.25 = 0.75.
  if (gauge) gauge->fillAmount = 1 - rest / static_cast<float>(house::MixSeconds);
  SetText(restTimeLabel, text);
  Show(buyShortObject, true);
  SetText(buyShortTitleLabel, Jp() ? "時間短縮" : "Time\ncrunch");
}

// Expects the popup to be open, as Update and LateUpdate do their part of the birth only then. The
// numbers are kept for the naming at the end.
void CouplingCheckWindow::StartBabyAnimation(int babyCatNo, int identityNo, float scale,
                                             CatIcon* parentLeftIcon, CatIcon* parentRightIcon,
                                             bool newCat) {
  bornBabyAnimation = true;
  babyCatNo_ = babyCatNo;
  babyIdentityNo_ = identityNo;
  ShowCat(babyIconSprite.Get(), babyCatNo, identityNo, scale);
  struct Side {
    CatIcon* icon;
    // References, so the loop works on the window's own handles and not on copies.
    engine::Handle<CatManager>& sprite;
    engine::Handle<engine::UILabel>& name;
    engine::Handle<engine::GameObject>& object;
    float fromX;
  };
  for (Side side : {Side{parentLeftIcon, afterLeftSprite, afterLeftNameLabel, afterLeftCatObject,
                         -distanceAfterCatX},
                    Side{parentRightIcon, afterRightSprite, afterRightNameLabel,
                         afterRightCatObject, distanceAfterCatX}}) {
    // A parent without an icon is left out; its object stays hidden, and FollowName then skips it.
    if (!side.icon) continue;
    ShowCat(side.sprite.Get(), side.icon->catNo(), side.icon->identityNo(), side.icon->scale());
    SetText(side.name, side.icon->entry().name);
    WalkIn(side.sprite.Get(), side.fromX);
    Show(side.object, true);
  }
  // The breathing is stopped at its resting scale, or it would go on changing the heart's size
  // during the swelling.
  if (BreathMove* breath = heartBreathMove.Get()) {
    if (engine::UISprite* picture = heartSprite.Get())
      picture->transform().localScale = breath->sclDef;
    breath->setEnabled(false);
  }
  // From here the birth plays to its end: the filter takes every tap of the popup, its × too,
  // and the back key leaves it be, so the kitten is always named and the house reloads.
  Show(fillterObject, true);
  if (MessageWindow* popup = window.Get()) popup->closesByOwnSteps = true;
  Show(catObject, false);
  if (engine::GameObject* h = heartObject.Get())
    h->transform().localScale = defaultScaleHeartObject;
  // Counted down by HeartScaleTween, so it has to be set before the first call below.
  heartScaleNum = HeartScaleNum;
  if (engine::UILabel* born = bornLabel.Get()) {
    born->setText(newCat ? (Jp() ? "新種が生まれました！" : "New Animal was born!")
                         : (Jp() ? "子供が生まれました！" : "Infant was born!"));
    born->gameObject().SetActive(false);
  }
  SetText(restTimeLabel, "");
  Show(parameterObject, false);
  Show(textObject, false);
  HeartScaleTween();
}

// After the frame's tweens have moved the parents.
void CouplingCheckWindow::LateUpdate() {
  if (!bornBabyAnimation || !IsOpen()) return;
  FollowName(afterLeftCatObject, afterLeftSprite, afterLeftNameLabel);
  FollowName(afterRightCatObject, afterRightSprite, afterRightNameLabel);
}

void CouplingCheckWindow::FollowName(const engine::Handle<engine::GameObject>& object,
                                     const engine::Handle<CatManager>& cat,
                                     const engine::Handle<engine::UILabel>& name) {
  engine::GameObject* o = object.Get();
  CatManager* c = cat.Get();
  engine::UILabel* l = name.Get();
  if (!o || !o->activeSelf() || !c || !l) return;
  // Only x is copied: the name keeps its own height while it follows the parent.
  l->transform().localPosition.x = c->transform().localPosition.x;
}

// Moves the parent aside by fromX and lets it walk back. The left one gets -distanceAfterCatX and
// comes in from the left, the right one the opposite.
void CouplingCheckWindow::WalkIn(CatManager* parent, float fromX) {
  if (!parent) return;
  engine::Transform& t = parent->transform();
  // Taken before the shift, as it is also the goal of the walk.
  engine::Vector3 home = t.localPosition;
  t.localPosition = {home.x + fromX, home.y, home.z};
  // One walk home in its own time, then it stands for good.
  std::vector<CatMotionRow>& table = parent->CatMotion();
  CatMotionRow& walk = table[static_cast<size_t>(CatManager::MotionType::TouchWalk)];
  walk.motionTime = ParentWalkTime;
  walk.nextMotionType = CatManager::MotionType::None;
  table[static_cast<size_t>(CatManager::MotionType::None)].nextMotionType =
      CatManager::MotionType::None;
  // A moving icon walks by itself, facing where it goes; no house walls hold it here.
  parent->iconFlag = false;
  parent->moveIconFlag = true;
  parent->nonWall = true;
  // Called last, after the motion rows and flags it walks by are in place.
  parent->SetTouchVelocity(home);
}

// Calls itself through onComplete until the count is used up, then hands over to the kitten. A
// missing heart skips the swelling but not the birth.
void CouplingCheckWindow::HeartScaleTween() {
  engine::GameObject* heart = heartObject.Get();
  if (heartScaleNum <= 0 || !heart) {
    BabyScaleTween();
    return;
  }
  // The count is lowered before the tween starts, so n is the number of swellings left with this
  // one: from 3 they run as 3, 2, 1, and the fourth call moves on. The heart turns opaque at the
  // last but one.
  int n = heartScaleNum--;
  if (n == 2) {
    if (engine::UISprite* s = heartSprite.Get()) s->setAlpha(1);
  }
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  // Built on the current scale, so the swellings multiply: three of them end at MultipleScale
  // cubed. That is why the scale is reset before the first.
  p.vector = heart->transform().localScale * MultipleScale;
  p.time = HeartScaleTime;
  p.ease = engine::EaseType::easeOutBack;
  p.onComplete.method = "HeartScaleTween";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(heart, p);
}

void CouplingCheckWindow::BabyScaleTween() {
  if (engine::GameObject* heart = heartObject.Get()) heart->SetActive(false);
  engine::GameObject* baby = babyCatObject.Get();
  if (!baby) {
    SetFinishButton();
    return;
  }
  // The layout's scale is read before it is zeroed, since it is what the tween grows back to.
  engine::Vector3 s = baby->transform().localScale;
  baby->transform().localScale = {0, 0, 0};
  baby->SetActive(true);
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.vector = s;
  p.time = 1.5f;
  p.ease = engine::EaseType::easeOutBounce;
  p.onComplete.method = "SetFinishButton";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(baby, p);
}

// The last step that runs by itself; from here the birth waits for BornBaby. BabyScaleTween calls
// it directly when there is no kitten object, so the button still appears.
void CouplingCheckWindow::SetFinishButton() {
  Show(finishButtonObject, true);
  if (engine::UILabel* born = bornLabel.Get()) born->gameObject().SetActive(true);
}

void CouplingCheckWindow::BornBaby() {
  // Outside a birth there is no kitten to name, so a stray call does nothing. Hiding the button
  // next keeps a second tap from starting the rise twice.
  if (!bornBabyAnimation) return;
  Show(finishButtonObject, false);
  Show(flutteringParticle, false);
  CatManager* baby = babyIconSprite.Get();
  if (!baby) {
    // With no picture to raise, the naming opens at once; the kitten still gets its name.
    OpenBabyCatNameInput();
    return;
  }
  // It rises into the words' place, under the window's title and over the name window that
  // opens next: the words have been read.
  if (engine::UILabel* born = bornLabel.Get()) born->gameObject().SetActive(false);
  engine::TweenParams p;
  p.kind = engine::TweenKind::Move;
  p.isLocal = true;
  p.y = 135;
  p.time = 1;
  p.ease = engine::EaseType::easeOutBack;
  p.onComplete.method = "OpenBabyCatNameInput";
  p.onComplete.target = &gameObject();
  engine::Tween::Start(&baby->gameObject(), p);
}

// Starts from an empty name and uses the numbers kept by StartBabyAnimation. babyCatNameFlag marks
// a newborn; the profile window opens the same type of input with it false.
void CouplingCheckWindow::OpenBabyCatNameInput() {
  NameInputWindow* input = babyCatNameInputWindow.Get();
  if (!input) return;
  input->catNameFlag = true;
  input->babyCatNameFlag = true;
  input->OpenCatName("", babyCatNo_, babyIdentityNo_);
}
