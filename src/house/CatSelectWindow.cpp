/*
 * Builds the icon grid of the cat selection and switches its popup between the normal view and the
 * mixing view. Start fills the grid from the saved rows, and CatSelection's rules decide which
 * icons exist and where they stand. A switch of view goes through a close: the popup's close list
 * calls a reserve method by name, that sets a counter, and Update opens the other view when the
 * counter reaches zero. Both views share the icon list, the two parent slots and one scroll panel,
 * whose default size must be captured before a layout is applied.
 */
#include "house/CatSelectWindow.h"

#include <cmath>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "house/CageManager.h"
#include "house/CatIcon.h"
#include "house/CatManager.h"
#include "house/CatSelection.h"
#include "house/CatStatusWindow.h"
#include "house/HouseRandom.h"
#include "shell/HelpManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/Setting.h"
#include "shopcore/BuyDiamondButton.h"

namespace {

bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

// Null when no engine is running, so callers must check it.
engine::Preferences* Prefs() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? &e->preferences() : nullptr;
}

}  // namespace

// Without preferences the hint is shown, as for a player who has never opened a profile.
bool CatSelectWindow::CatSelectDesFlag() {
  engine::Preferences* p = Prefs();
  return !p || p->GetInt(CatSelectDesKey, 0) < DesLimit;
}

void CatSelectWindow::CountCatSelectDes() {
  engine::Preferences* p = Prefs();
  if (!p) return;
  int shown = p->GetInt(CatSelectDesKey, 0);
  // Stops at the limit, so the stored count never grows past DesLimit and later calls write
  // nothing.
  if (shown >= DesLimit) return;
  p->SetInt(CatSelectDesKey, shown + 1);
  p->Save();
}

// These strings are the names that the close lists and other callers use. Changing one here
// without changing its users, such as "OpenCouplingReserve" in StartCoupling, breaks the switch
// between views.
void CatSelectWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("Open", &CatSelectWindow::Open);
  t.Bind("CloseNormalAndOpenCoupling", &CatSelectWindow::CloseNormalAndOpenCoupling);
  t.Bind("CloseCouplingAndOpenNormal", &CatSelectWindow::CloseCouplingAndOpenNormal);
  t.Bind("OpenCoupling", &CatSelectWindow::OpenCoupling);
  t.Bind("OpenCouplingReserve", &CatSelectWindow::OpenCouplingReserve);
  t.Bind("OpenNormalReserve", &CatSelectWindow::OpenNormalReserve);
  t.Bind("OpenCouplingDes", &CatSelectWindow::OpenCouplingDes);
  t.Bind("StartCoupling", &CatSelectWindow::StartCoupling);
  t.Bind("FinishCoupling", &CatSelectWindow::FinishCoupling);
  t.Bind("BuySuccessCoupling", &CatSelectWindow::BuySuccessCoupling);
}

void CatSelectWindow::Start() {
  // SetNormalLayout computes each layout from these values, not from the panel's current ones, so
  // repeated switches cannot add up.
  if (engine::UIPanel* panel = catDraggablePanel.Get()) {
    defaultClipSize = panel->clipSize;
    defaultClipOffset = panel->clipOffset;
    defaultPanelPos = panel->transform().localPosition;
  }
  if (!draw) draw = [](int min, int max) { return HouseRandom::Range(min, max); };
  // Built with the house, hidden in the closed popup: the house screen's mixing indicator reads
  // the mixing pair from the icons before the selection is ever opened.
  CreateCatIcon();
}

// A step is also due while a reserve is counting, because the popup is closed then and IsOpen
// alone would let the countdown stall.
double CatSelectWindow::StepDueIn() const {
  bool opening = CatSelectOpenFlag || openCouplingReserve > 0 || openNormalReserve > 0;
  return opening || IsOpen() ? 0 : kNever;
}

void CatSelectWindow::Update() {
  if (CatSelectOpenFlag) {
    // Cleared before the conditions are tested, so a request refused because of help or the
    // tutorial is dropped, not retried on each Update.
    CatSelectOpenFlag = false;
    CageManager* house = cageManager.Get();
    HelpManager* help = house ? house->catHelpManager.Get() : nullptr;
    if ((!help || help->HelpFlag()) && CageManager::CatTutorialFlag()) Open();
  }
  // A reserve is set to 2: the first Update lowers it to 1, the second to 0 and opens the view.
  // The value 0 means nothing is pending.
  for (int* reserve : {&openCouplingReserve, &openNormalReserve}) {
    if (*reserve <= 0) continue;
    if (--*reserve > 0) continue;
    if (reserve == &openCouplingReserve) {
      OpenCoupling();
    } else {
      Open();
    }
  }
  heartTimer += engine().time().deltaTime();
  // An offset around zero, not a full scale. With a period of 4 and an amplitude of 0.1 it is 0.1
  // at one second, 0 at two and -0.1 at three.
  float pulse = std::sin(2 * 3.14159265f * heartTimer / heartTime) * sclAmplitude;
  heartScale = {pulse, pulse, pulse};
  // Subtracting the period keeps the remainder, so 4.02 goes on at 0.02 and the pulse does not
  // jump.
  if (heartTimer >= heartTime) heartTimer -= heartTime;
  UpdateCouplingView();
  UpdateMenuTexts();
}

void CatSelectWindow::CreateCatIcon() {
  SaveData* save = SaveData::instance;
  if (!save || !iconBuilder) return;
  for (auto& h : catIconList) {
    if (CatIcon* icon = h.Get()) engine().Destroy(&icon->gameObject());
  }
  // Must be empty before the refill, because CheckAddCatIconList takes the list's size as the next
  // grid index.
  catIconList.clear();
  std::vector<Tbl_User_Item> rows =
      save->oRMAccess ? save->oRMAccess->GetDataItemList(ORMAccess::Cat) : save->tbl_user_catList;
  // A kind without rows arrives as a null pointer and is passed on as an empty record, since the
  // callee takes a reference; openFlag false tells it to ignore that record.
  house::ForEachCatIconCall(rows, [&](const Tbl_User_Item* row, int catNo, bool openFlag) {
    CheckAddCatIconList(row ? *row : Tbl_User_Item{}, catNo, openFlag, house::GridStartX,
                        iconStartY);
  });
}

void CatSelectWindow::CheckAddCatIconList(const Tbl_User_Item& tbl_cat, int catNo, bool openFlag,
                                          float iconStartX, float iconStartY) {
  SaveData* save = SaveData::instance;
  if (!save || !iconBuilder) return;
  std::optional<house::CatIconEntry> entry =
      house::CatIconFor(save->mst_catList, openFlag ? &tbl_cat : nullptr, catNo, openFlag);
  // Leaving before anything is appended keeps the grid free of gaps: a row without an icon uses up
  // no index.
  if (!entry) return;
  engine::UIPanel* panel = catDraggablePanel.Get();
  engine::Transform* parent = panel ? &panel->transform() : &transform();
  std::string name = "CatIcon" + std::to_string(entry->catNo);
  // A kind can have several owned cats, so the identity number keeps their object names apart, as
  // in CatIcon7_2; a locked kind is just CatIcon7.
  if (!entry->locked) name += "_" + std::to_string(entry->identityNo);
  CatIcon* icon = iconBuilder(parent, name);
  if (!icon) return;
  house::GridPoint at =
      house::GridPosition(static_cast<int>(catIconList.size()), iconStartX, iconStartY);
  icon->transform().localPosition = {at.x, at.y, 0};
  icon->cageManager = cageManager;
  icon->selectWindow = this;
  if (CatManager* cat = icon->catManager.Get()) cat->cageManager = cageManager;
  icon->Apply(*entry);
  icon->gameObject().SetActive(true);
  catIconList.emplace_back(icon);
}

bool CatSelectWindow::IsOpen() const {
  MessageWindow* w = catSelectWindow.Get();
  return w && w->openFlagValue;
}

bool CatSelectWindow::ProfileOpen() const {
  CatStatusWindow* status = catStatusWindow.Get();
  return status && status->IsOpen();
}

void CatSelectWindow::SetNormalLayout(bool normal) {
  // Reopening the same view returns here and so keeps the scroll position; only a real change of
  // view resets it.
  if (normalOpen == normal) return;
  normalOpen = normal;
  engine::UIPanel* panel = catDraggablePanel.Get();
  if (!panel) return;
  // The mixing view takes its parents' panel from the bottom of the grid; the top edge stays.
  float cut = normal ? 0 : specialDistance;
  panel->clipSize = {defaultClipSize.x, defaultClipSize.y - cut};
  // The offset moves up by half of what the height loses. A height of 600 around 0 has its top at
  // 300; cut by 150 it is 450 high around 75, and the top is still at 300.
  panel->clipOffset = {defaultClipOffset.x, defaultClipOffset.y + cut / 2};
  // Any scrolling is undone with it: the grid starts again at its top row.
  panel->transform().localPosition = defaultPanelPos;
}

void CatSelectWindow::Open() {
  MessageWindow* popup = catSelectWindow.Get();
  if (!popup) return;
  // Covers the case where Start could build nothing, for example because no save was loaded yet.
  if (catIconList.empty()) CreateCatIcon();
  popup->closeFinishMethodList.clear();
  if (CageManager* house = cageManager.Get())
    popup->closeFinishMethodList.emplace_back(&house->gameObject(), "CheckCatDisp");
  if (engine::GameObject* b = babyButton.Get()) b->SetActive(CageManager::CatTutorialFlag());
  if (engine::GameObject* b = babyBackButton.Get()) b->SetActive(false);
  SetNormalLayout(true);
  SetCouplingFlag(false);
  if (engine::UILabel* t = titleLabel.Get()) t->setText(Jp() ? "どうぶつ選択" : "Animal Select");
  if (engine::UILabel* d = desLabel.Get()) {
    bool hint = CatSelectDesFlag();
    d->gameObject().SetActive(hint);
    if (hint)
      d->setText(Jp() ? "どうぶつ長押しで名前をつけよう！"
                      : "Long press to appear \nname input screen");
  }
  if (engine::GameObject* info = coupleInfo.Get()) info->SetActive(false);
  // Comes after SetCouplingFlag, which may just have put out the hearts of a mixing pair.
  SetCheckMark();
  popup->Open();
}

CatIcon* CatSelectWindow::GetCatIcon(int catNo, int identityNo) const {
  for (const auto& h : catIconList) {
    CatIcon* icon = h.Get();
    if (icon && icon->catNo() == catNo && icon->identityNo() == identityNo) return icon;
  }
  return nullptr;
}

// The house cat is checked first and mixing icons are handled after it, so a mixing cat ends with
// a heart and no check mark.
void CatSelectWindow::SetCheckMark() {
  CageManager* house = cageManager.Get();
  CatManager* cat = house ? house->HouseCat() : nullptr;
  if (cat && cat->gameObject().activeSelf()) {
    if (CatIcon* icon = GetCatIcon(cat->catNo, cat->identityNo)) icon->SetChecked(true);
  }
  bool names = Setting::SettingNameDispFlag();
  for (const auto& h : catIconList) {
    CatIcon* icon = h.Get();
    if (!icon) continue;
    if (icon->mixing()) {
      icon->SetChecked(false);
      icon->SetHeart(true);
    }
    if (engine::UILabel* l = icon->nameLabel.Get()) l->gameObject().SetActive(names);
  }
}

// Counts first and tests afterwards, so the third call raises the count from 2 to 3 and hides the
// hint at once.
void CatSelectWindow::SetDesLabel() {
  CountCatSelectDes();
  if (!CatSelectDesFlag()) {
    if (engine::UILabel* d = desLabel.Get()) d->gameObject().SetActive(false);
  }
}
