/*
 * Runs the cat house: it creates the cat from the player's rows, keeps the drawing order, fades
 * the stroke total and puts cats in or takes them out. Start makes the cat first and then opens
 * either the help or the tutorial. One cat object is reused for whichever cat lives here, so
 * ChangeCatAtlas changes its looks instead of making a new one. Update orders depths and records
 * the positions it used, and StepDueIn compares against these to tell whether another frame is
 * needed.
 */
#include "house/CageManager.h"
#include "engine/GameObject.h"

#include <algorithm>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "house/BowlManager.h"
#include "house/CatManager.h"
#include "house/FurnitureManager.h"
#include "house/HouseRandom.h"
#include "house/StationaryMove.h"
#include "shell/HelpManager.h"
#include "shell/MessageWindow.h"
#include "shopcore/DiamondShop.h"

namespace {
engine::ResetForTests resetHouse([] {
  CageManager::catNum = 0;
  CageManager::TiredFirst = true;
});

SaveData* Save() {
  return SaveData::instance;
}
}  // namespace

bool CageManager::CatTutorialFlag() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // Only a stored 1 counts as set; with no engine running the answer is false.
  return e && e->preferences().GetInt(CatTutorialFlagKey, 0) == 1;
}

void CageManager::BindMethods(engine::MethodTable& t) {
  t.Bind("PlayStrokeNum", &CageManager::PlayStrokeNum);
  t.Bind("OpenUserTiredWindow", &CageManager::OpenUserTiredWindow);
  t.Bind("BuyLifeForStroke", &CageManager::BuyLifeForStroke);
  t.Bind("OpenNameInputWindow", &CageManager::OpenNameInputWindow);
  t.Bind("OpenMenuWindow", &CageManager::OpenMenuWindow);
  t.Bind("OpenMixingFromMenu", &CageManager::OpenMixingFromMenu);
  t.Bind("OpenNameInputWindowFromMenu", &CageManager::OpenNameInputWindowFromMenu);
  t.Bind("CheckCatDisp", &CageManager::CheckCatDisp);
  t.Bind("EndPaper", &CageManager::EndPaper);
  t.Bind("SetFinger", &CageManager::SetFingerText);
  t.Bind("TutorialBuy", &CageManager::TutorialBuy);
  t.Bind("TutorialPut", &CageManager::TutorialPut);
  t.Bind("TutorialEnd", &CageManager::TutorialEnd);
  t.Bind("OpenCatSelectWindow", &CageManager::OpenCatSelectWindow);
  t.Bind("DebugCatButton", &CageManager::DebugCatButton);
  t.Bind("CreateBackground", &CageManager::CreateBackground);
}

void CageManager::Awake() {
  instance_ = this;
  // Once on, the icon stays for the visit: nothing here switches it off.
  SaveData* save = Save();
  engine::GameObject* ad = adIcon.Get();
  if (ad && save && DiamondShop::AdsAllowed(static_cast<int>(save->data.stageStars.size())))
    ad->SetActive(true);
}

void CageManager::OnDestroy() {
  // Clears the pointer only if it still points here, so a house that woke later keeps its place.
  if (instance_.Get() == this) instance_ = nullptr;
}

void CageManager::Start() {
  CreateCat();
  InitItem();
  messageWindowList_.clear();
  for (MessageWindow* w : engine().FindObjectsOfType<MessageWindow>(true))
    messageWindowList_.emplace_back(w);
  // The first visit opens the house's help; its end begins the tutorial (EndPaper).
  HelpManager* help = catHelpManager.Get();
  if (help && !help->HelpFlag()) {
    help->OpenHelp();
  } else {
    InitTutorial();
  }
}

void CageManager::Update() {
  UpdateCatDepth();
  UpdateStrokeNumLabel();
  UpdateTutorial();
}

double CageManager::StepDueIn() const {
  if (strokeNumDispTimer > 0) return 0;  // the stroke total fades
  // A cat moved after its depth was ordered: the order follows on the next frame.
  size_t seen = 0;
  for (auto& h : catList) {
    CatManager* cat = h.Get();
    if (!cat || !cat->gameObject().activeInHierarchy()) continue;
    if (seen >= depthPositions_.size() || depthPositions_[seen] != cat->transform().localPosition)
      return 0;
    ++seen;
  }
  // Fewer visible cats than recorded positions means one was hidden or removed since the last
  // ordering; the loop above catches the opposite case.
  if (seen != depthPositions_.size()) return 0;
  // The tutorial goes on by itself after five seconds (a tap wakes it sooner).
  if (tutorialTapFlag_ || tutorialTapFlag2_) return std::max(0.0f, 5 - time_);
  return kNever;
}

CatManager* CageManager::HouseCat() const {
  return catList.empty() ? nullptr : catList.front().Get();
}

// Returns at most one row, the first whose use_flag is this cage's number.
std::vector<Tbl_User_Item> CageManager::GetCageCats(int cageNo) {
  SaveData* save = Save();
  if (!save) return {};
  for (const auto& row : save->tbl_user_catList) {
    if (row.use_flag == cageNo) return {row};
  }
  return {};
}

// A spot around the template that keeps half a cat's width from the edges. With a half width of
// 60, x varies by up to 180 either way and y from -240 to 215. CreateCat must have set
// catScaleHalf_ first.
engine::Vector3 CageManager::GetRandomPosition() {
  CatManager* base = catBase.Get();
  engine::Vector3 b = base ? base->transform().localPosition : engine::Vector3{};
  float h = catScaleHalf_;
  float x = b.x + HouseRandom::Range(h - 240, 240 - h);
  float y = b.y + HouseRandom::Range(h - 400 + 100, 400 - h - 125);
  return {x, y, b.z};
}

void CageManager::CreateCat() {
  catNum = 0;
  catList.clear();
  CatManager* base = catBase.Get();
  if (!base) return;
  base->gameObject().SetActive(true);
  if (engine::UISprite* s = base->catSprite.Get()) catScaleHalf_ = s->width * 0.5f;
  std::vector<Tbl_User_Item> rows = GetCageCats(cageNo_);
  for (int i = 0; i < CreateCatMax; ++i) {
    // An item_id outside 1 to CatMax is treated like an empty cage.
    bool used =
        !rows.empty() && rows.front().item_id >= 1 && rows.front().item_id <= CatManager::CatMax;
    int no = used ? rows.front().item_id : 1;
    CatManager* cat = base->CloneUnder(base->transform().parent(), "Cat" + std::to_string(no));
    cat->gameObject().SetActive(false);
    if (used) {
      const Tbl_User_Item& row = rows.front();
      cat->catNo = row.item_id;
      cat->identityNo = row.state03;
      cat->ChangeInfo(row.state01, row.state02);
      // state04 is a percentage: 150 gives a scale of 1.5. Below 1 the clone keeps the scale it
      // came with.
      if (row.state04 >= 1) cat->Scale = row.state04 / 100.0f;
    } else {
      // An empty cage still gets a cat, left hidden, because ChangeCatAtlas needs an object to
      // fill when the player puts one in.
      cat->catNo = 1;
      cat->identityNo = 0;
      cat->Scale = 1;
    }
    cat->SetDefaultScale();
    cat->transform().localScale = base->transform().localScale * cat->Scale;
    cat->transform().localEulerAngles = base->transform().localEulerAngles;
    cat->transform().localPosition = GetRandomPosition();
    SaveData* save = Save();
    // The cat is shown and counted only if the record allows at least one; catNum has to agree
    // with what is visible, as DecidePutIn is given it.
    if (used && save && save->data.catCapacityCurrent >= 1) {
      cat->gameObject().SetActive(true);
      catNum = 1;
    }
    catList.emplace_back(cat);
  }
  base->gameObject().SetActive(false);
}

void CageManager::InitItem() {
  FurnitureManager* b = bed.Get();
  StationaryMove* move = b ? b->stationaryMove.Get() : nullptr;
  if (!move) return;
  // Captures a handle, not the bare pointer, so a drag reported after the house is gone does
  // nothing.
  move->catchAction = [h = engine::Handle<CageManager>(this)](engine::Vector3 delta) {
    if (CageManager* house = h.Get()) house->CatchBed(delta);
  };
}

void CageManager::CatchBed(engine::Vector3 movePos) {
  CatManager* cat = HouseCat();
  // Dragging the bed carries along only a visible cat that is asleep in it.
  if (cat && cat->gameObject().activeInHierarchy() && cat->bedSleepFlag) cat->SetItemPos(movePos);
}

void CageManager::UpdateCatDepth() {
  std::vector<CatObject>& records = depthRecords_;
  std::vector<CatManager*>& visible = depthVisible_;
  records.clear();
  visible.clear();
  depthPositions_.clear();
  for (auto& h : catList) {
    CatManager* cat = h.Get();
    if (!cat || !cat->gameObject().activeInHierarchy()) continue;
    records.push_back({cat->transform().localPosition, cat->catSprite.Get()});
    visible.push_back(cat);
    depthPositions_.push_back(cat->transform().localPosition);
  }
  std::sort(records.begin(), records.end(), [](const CatObject& a, const CatObject& b) {
    // Higher y sorts first and gets the lower depth: cats at y 50 and -20 get depths 0 and 1.
    // Comparing whole numbers makes 10.2 and 10.9 equal, and equal cats may land in either order.
    return static_cast<int>(b.pos.y) < static_cast<int>(a.pos.y);
  });
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].sprite) records[i].sprite->depth = static_cast<int>(i);
  int count = static_cast<int>(records.size());
  for (CatManager* cat : visible) {
    // Must follow the loop above, since it overrides the depth of a caught cat. With two cats the
    // ordinary depths are 0 and 1, hearts get 4 and the caught cat 5.
    if (engine::UISprite* s = cat->catSprite.Get(); s && cat->catchFlag) s->depth = 2 * count + 1;
    if (engine::UISprite* heart = cat->heartSprite.Get()) heart->depth = 2 * count;
  }
}

// The box fades as one: its frame, the number and the caption beside it.
void CageManager::FadeStrokeNum(engine::UISprite* sprite, float alpha) {
  sprite->setAlpha(alpha);
  for (engine::UILabel* l : sprite->gameObject().GetComponentsInChildren<engine::UILabel>(true))
    l->setAlpha(alpha);
}

void CageManager::UpdateStrokeNumLabel() {
  engine::UILabel* label = strokeNumLabel.Get();
  engine::UISprite* sprite = strokeNumSprite.Get();
  if (!label || !sprite) return;
  engine::GameObject* roulette = rouletteButton.Get();
  // While the roulette button shows, the box is hidden and the countdown stands still, so any time
  // left is shown afterwards.
  if ((roulette && roulette->activeInHierarchy()) || strokeNumDispTimer <= 0) {
    FadeStrokeNum(sprite, 0);
    strokeNumStartClearDsipTimer_ = 0;
    return;
  }
  float dt = engine().time().deltaTime();
  float remaining = std::max(0.0f, strokeNumDispTimer - dt);
  strokeNumDispTimer = remaining;
  float alpha;
  if (strokeNumStartClearDsipTimer_ < StrokeNumStartClearlyDispTime &&
      remaining >= StrokeNumClearlyDispTime) {
    strokeNumStartClearDsipTimer_ += dt;
    // Fades in at twice the elapsed time, so the box is opaque after half a second; the result is
    // capped at 1 below.
    alpha = 2 * strokeNumStartClearDsipTimer_;
  } else {
    alpha = 2 * remaining;
    // Keeps the fade-in timer level with the fade-out. If a new stroke renews the display with 0.2
    // seconds left, at alpha 0.4, the fade-in goes on from there instead of flashing from 0.
    strokeNumStartClearDsipTimer_ = remaining;
  }
  FadeStrokeNum(sprite, std::min(alpha, 1.0f));
  std::string text = std::to_string(CatManager::StrokeNum);
  if (label->text() != text) label->setText(text);
}

// Toggles a cat between the house and the selection. It describes the chosen cat and the one on
// show, lets DecidePutIn choose, and acts only on TakeOut and PutIn; other answers go back to the
// caller with nothing changed.
house::PutInAction CageManager::ChangeCatAtlas(int catNo, int identityNo, float scale) {
  CatManager* cat = HouseCat();
  SaveData* save = Save();
  if (!cat || !save || !save->oRMAccess) return house::PutInAction::Locked;
  auto row = save->oRMAccess->GetDataItemOne(ORMAccess::Cat, catNo, identityNo);
  house::CatIconEntry icon;
  icon.catNo = catNo;
  icon.identityNo = identityNo;
  // A cat without a row counts as locked, just like one still for sale.
  icon.locked = !row || row->use_flag == ORMAccess::Sell;
  icon.mixing =
      row && (row->use_flag == ORMAccess::Coupling || row->use_flag == ORMAccess::CouplingEnd);
  house::CatIconEntry shownCat;
  shownCat.catNo = cat->catNo;
  shownCat.identityNo = cat->identityNo;
  // A hidden cat keeps its old numbers, so it is passed as no cat at all.
  bool shown = cat->gameObject().activeSelf();
  house::PutInAction action =
      house::DecidePutIn(icon, shown ? &shownCat : nullptr, catNum, save->data.catCapacityCurrent);
  if (action == house::PutInAction::TakeOut) {
    cat->gameObject().SetActive(false);
    cat->StopSliderAnimation();
    --catNum;
    save->UpdateItemUseFlag(ORMAccess::Cat, catNo, identityNo, ORMAccess::Get);
    return action;
  }
  if (action != house::PutInAction::PutIn) return action;
  cat->gameObject().SetActive(true);
  // During the tutorial the cat comes in where the finger shows next.
  cat->transform().localPosition =
      tutorialRunning() ? engine::Vector3{-21, 33, -245} : GetRandomPosition();
  // The scale has to be set before SetDefaultScale, the same order as in CreateCat.
  cat->Scale = scale;
  cat->SetDefaultScale();
  cat->ChangeAtlas(catNo, identityNo);
  cat->ChangeMotion(CatManager::MotionType::None);
  // The row is read unchecked here, which relies on DecidePutIn not answering PutIn for a locked
  // icon.
  cat->ChangeInfo(row->state01, row->state02);
  ++catNum;
  // Stores the cage number as use_flag, which is what GetCageCats looks for, so the next CreateCat
  // finds this cat again.
  save->UpdateItemUseFlag(ORMAccess::Cat, catNo, identityNo, cageNo_);
  SetFinger(2);
  return action;
}
