/*
 * Shows one entry of the cat grid and answers taps on it. Apply keeps the entry and dresses the
 * cat, the lock and the marks from it; Update then sets the heart's scale and the cat's tint from
 * the window's shared state. SelectCat sends a tap to one of three handlers: locked kinds first,
 * then the mixing view, then the normal view. The handlers for owned cats change the icon's own
 * marks to match, without waiting for a new Apply.
 */
#include "house/CatIcon.h"

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "house/CatSelectWindow.h"
#include "shell/MainManager.h"

namespace {

// Locked kinds with this stage number offer an exchange; the others only show their description.
constexpr int kPurchaseStage = -2;

bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

void Show(const engine::Handle<engine::UISprite>& s, bool on) {
  if (engine::UISprite* sprite = s.Get()) sprite->gameObject().SetActive(on);
}

// How a kind not owned is obtained, told by the colour or picture of its lock.
void DressLock(engine::UISprite* lock, int stageNo) {
  lock->color = engine::Color::White();
  lock->spriteName = "lock";
  lock->SetDimensions(40, 40);
  switch (stageNo) {
    case -7:
      // Large enough for its + to read on the smaller game areas.
      lock->spriteName = "add_life";
      lock->SetDimensions(48, 44);
      break;
    case -6:
      lock->spriteName = "event_badge";
      lock->SetDimensions(34, 34);
      break;
    case -5:
    case -4:
      lock->color = {0, 0.4f, 1, 1};
      break;
    case -3:
      lock->color = {1, 0.4f, 0, 1};
      break;
    case -2:
      lock->color = {0, 1, 0, 1};
      break;
    default:
      break;
  }
}

}  // namespace

void CatIcon::BindMethods(engine::MethodTable& t) {
  t.Bind("SelectCat", &CatIcon::SelectCat);
}

// Update adds the window's heartScale to this stored scale; adding to the current one would pile
// up from frame to frame.
void CatIcon::Start() {
  if (engine::UISprite* heart = heartSprite.Get())
    defaultHeartScale = heart->transform().localScale;
}

void CatIcon::Apply(const house::CatIconEntry& entry) {
  // Must come first, because scale() reads entry_. A scaleHundredths of 50 gives a scale of 0.5,
  // and anything below 1 makes the cat a kitten.
  entry_ = entry;
  useFlag = entry.locked ? 0 : entry.useFlag;
  if (CatManager* cat = catManager.Get()) {
    cat->catNo = entry.catNo;
    cat->identityNo = entry.locked ? 0 : entry.identityNo;
    cat->Scale = entry.locked ? 1.0f : scale();
    cat->SetDefaultScale();
    cat->ChangeAtlas(cat->catNo, cat->identityNo);
    // A kind not owned is shown as a black silhouette; Update returns early for locked icons, so
    // it stays black.
    if (engine::UISprite* s = cat->catSprite.Get())
      s->color = entry.locked ? engine::Color{0, 0, 0, 1} : engine::Color::White();
  }
  Show(lockSprite, entry.locked);
  if (entry.locked) {
    if (engine::UISprite* lock = lockSprite.Get()) DressLock(lock, entry.stageNo);
  }
  Show(babySprite, !entry.locked && entry.kitten);
  SetLove(!entry.locked && entry.loveMax);
  SetChecked(!entry.locked && entry.inHouse);
  SetHeart(!entry.locked && entry.mixing);
  SetName(entry.locked ? std::string() : entry.name);
}

void CatIcon::SetChecked(bool on) {
  Show(checkSprite, on);
}

void CatIcon::SetLove(bool on) {
  entry_.loveMax = on;
  Show(loveSprite, on);
}

void CatIcon::SetHeart(bool on) {
  Show(heartSprite, on);
}

bool CatIcon::heartShown() const {
  engine::UISprite* heart = heartSprite.Get();
  return heart && heart->gameObject().activeSelf();
}

void CatIcon::SetName(const std::string& name) {
  entry_.name = name;
  if (engine::UILabel* l = nameLabel.Get()) l->setText(name);
}

void CatIcon::Update() {
  CatSelectWindow* w = selectWindow.Get();
  if (!w) return;
  if (engine::UISprite* heart = heartSprite.Get(); heart && heart->gameObject().activeSelf())
    heart->transform().localScale = defaultHeartScale + w->heartScale;
  if (locked()) return;
  CatManager* cat = catManager.Get();
  engine::UISprite* picture = cat ? cat->catSprite.Get() : nullptr;
  if (!picture) return;
  // In the mixing view a kitten is dimmed to half brightness, as it cannot be picked there. The
  // colour is set on every pass, so leaving the view brings it back.
  float c = w->couplingFlag && kitten() ? 0.5f : 1.0f;
  picture->color = {c, c, c, 1};
}

void CatIcon::SelectCat() {
  CatSelectWindow* w = selectWindow.Get();
  if (!w || w->ProfileOpen()) return;
  if (locked()) {
    SelectLocked();
  } else if (w->couplingFlag) {
    SelectInMixingView();
  } else {
    SelectInNormalView();
  }
}

void CatIcon::SelectLocked() {
  SaveData* save = SaveData::instance;
  CageManager* house = cageManager.Get();
  const Mst_Cat* kind = save ? save->SearchCat(catNo()) : nullptr;
  if (!kind || !house) return;
  if (kind->stage_no != kPurchaseStage) {
    // A kind without a text opens the window with an empty one.
    const auto& text = Jp() ? kind->description : kind->description_en;
    house->OpenCatOverWindow(text.value_or(""));
    return;
  }
  CatSelectWindow* w = selectWindow.Get();
  if (engine::UILabel* price = w ? w->valueLabel.Get() : nullptr) price->setText("x15");
  house->DispCatOpenDescription(Jp(true) ? "どうぶつと交換しますか？" : "Change new Animal?", true);
}

// SelectCat has already checked the window, so w is used without a test. The heart marks a pick: a
// tap on a marked cat takes the pick back, and a tap on an unmarked one fills a free place.
void CatIcon::SelectInMixingView() {
  CatSelectWindow* w = selectWindow.Get();
  CageManager* house = cageManager.Get();
  if (kitten()) return;
  if (heartShown()) {
    w->RemoveCouplingCatArray(this);
    SetHeart(false);
    return;
  }
  if (!w->couplingCatList[0] || !w->couplingCatList[1]) {
    SetHeart(true);
    w->AddCouplingCatArray(this);
    return;
  }
  // Both places are taken, so the picks stay as they were.
  if (house) house->OpenCatOverWindow(Jp() ? "二匹までだよ！" : "Up to two cats!");
}

void CatIcon::SelectInNormalView() {
  CageManager* house = cageManager.Get();
  if (!house) return;
  if (mixing()) {
    house->OpenCatOverWindow(Jp() ? "ミックス中だよ！" : "Coupling!");
    return;
  }
  // ChangeCatAtlas decides; the icon only mirrors the result in its check mark and useFlag, and on
  // a refusal both stay as they were.
  switch (house->ChangeCatAtlas(catNo(), identityNo(), scale())) {
    case house::PutInAction::TakeOut:
      SetChecked(false);
      useFlag = ORMAccess::Get;
      break;
    case house::PutInAction::PutIn:
      SetChecked(true);
      useFlag = ORMAccess::Cage1;
      break;
    case house::PutInAction::OfferCapacity:
    case house::PutInAction::HouseFull:
      house->OpenCatMaxUp();
      break;
    case house::PutInAction::Mixing:
      house->OpenCatOverWindow(Jp() ? "ミックス中だよ！" : "Coupling!");
      break;
    case house::PutInAction::Occupied:
    case house::PutInAction::Locked:
      break;
  }
}
