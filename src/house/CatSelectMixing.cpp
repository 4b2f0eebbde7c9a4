// The mixing view of the cat selection window: the level gate and the kitten places, picking two
// parents, starting the mix and collecting its result. The rules and the writes are CatMixing's;
// this file moves the window's views around them.
#include <algorithm>
#include <string>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/Debug.h"
#include "house/CageManager.h"
#include "house/CatIcon.h"
#include "house/CatManager.h"
#include "house/CatMixing.h"
#include "house/CatSelectWindow.h"
#include "house/CouplingCheckWindow.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shopcore/BuyDiamondButton.h"

namespace {

bool Jp(bool button = false) {
  return MainManager::GetLanguageIsJapanese(button);
}

house::MixParent ParentOf(const CatIcon* icon) {
  return {icon->catNo(), icon->identityNo()};
}

// Counts rows from the database list when an ORM accessor exists and from the save's own table
// otherwise; without a save the count is 0. OpenCouplingDes uses it only to choose between two
// messages.
size_t OwnedCats() {
  SaveData* save = SaveData::instance;
  if (!save) return 0;
  return save->oRMAccess ? save->oRMAccess->GetDataItemList(ORMAccess::Cat).size()
                         : save->tbl_user_catList.size();
}

}  // namespace

// The header, when there is one, decides the gate. Without it the level limit binds only users
// whose newUser is 1; with any other value they pass at every level. A missing save fails the
// gate.
bool CatSelectWindow::MixLevelGate() {
  if (Header* h = header.Get()) return h->CheckLevel(house::MixOkLevel, true);
  SaveData* save = SaveData::instance;
  return save && (save->data.newUser != 1 || save->data.level >= house::MixOkLevel);
}

// `reserve` must be a name bound in BindMethods, because the popup's close list calls it by name
// on this object. It is appended, so the CheckCatDisp entry that Open or OpenCoupling registered
// stays in the list.
void CatSelectWindow::CloseWith(const std::string& reserve) {
  MessageWindow* popup = catSelectWindow.Get();
  if (!popup) return;
  popup->closeFinishMethodList.emplace_back(&gameObject(), reserve);
  popup->Close();
}

void CatSelectWindow::CloseNormalAndOpenCoupling() {
  // Both checks come before the close, so a refused player keeps the current view.
  // CheckBabyCapacity is more than a test: when it returns true it may already have opened an
  // offer or a notice.
  if (!MixLevelGate() || CheckBabyCapacity()) return;
  CloseWith("OpenCouplingReserve");
}

void CatSelectWindow::CloseCouplingAndOpenNormal() {
  CloseWith("OpenNormalReserve");
}

// Reached from Update once the reserve counter has run out, both when switching views and after
// StartCoupling closes the check window. In the second case the pair is already mixing, so the
// branch on CheckCoupling shows its progress and the picking view stays closed.
void CatSelectWindow::OpenCoupling() {
  if (!MixLevelGate()) return;
  MessageWindow* popup = catSelectWindow.Get();
  if (!popup) return;
  if (catIconList.empty()) CreateCatIcon();
  // The list outlives a close, so it is emptied before each opening; otherwise the callbacks of
  // earlier openings would pile up or reopen the wrong view.
  popup->closeFinishMethodList.clear();
  if (CageManager* house = cageManager.Get())
    popup->closeFinishMethodList.emplace_back(&house->gameObject(), "CheckCatDisp");
  bool tutorialDone = CageManager::CatTutorialFlag();
  if (engine::GameObject* b = babyButton.Get()) b->SetActive(false);
  if (engine::GameObject* b = babyBackButton.Get()) b->SetActive(tutorialDone);
  // Tested before the kitten places, so a running pair can still be viewed and collected when
  // those places are full. It must also precede SetCouplingFlag, which empties the slots it fills.
  if (CheckCoupling()) {
    // One pair mixes at a time: its progress replaces the view.
    CatIcon* l = couplingCatList[0].Get();
    CatIcon* r = couplingCatList[1].Get();
    if (CouplingCheckWindow* check = couplingCheckWindow.Get())
      check->Open(l->catNo(), l->identityNo(), l->scale(), r->catNo(), r->identityNo(), r->scale(),
                  false);
    return;
  }
  if (CheckBabyCapacity()) return;
  SetNormalLayout(false);
  SetCouplingFlag(true);
  if (engine::UILabel* t = titleLabel.Get()) t->setText(Jp() ? "どうぶつ選択" : "Animal Select");
  if (engine::UILabel* d = desLabel.Get()) {
    d->gameObject().SetActive(true);
    d->setText(Jp() ? "ミックスさせるどうぶつを選んでね" : "Please choose a Animal to be coupling");
  }
  if (engine::GameObject* info = coupleInfo.Get()) info->SetActive(true);
  // Has to follow SetCouplingFlag, which puts out the heart of any icon in a slot; this lights it
  // again on icons that are really mixing.
  SetCheckMark();
  popup->Open();
}

// Both views call this on opening, so picks never carry over from one to the other. An icon's
// heart is put out before its slot is reset, since afterwards the slot no longer leads to the
// icon.
void CatSelectWindow::SetCouplingFlag(bool flag) {
  couplingFlag = flag;
  for (auto& slot : couplingCatList) {
    if (CatIcon* icon = slot.Get()) icon->SetHeart(false);
    slot.Reset();
  }
  for (auto* side : {&catLeftObject, &catRightObject}) {
    if (engine::GameObject* o = side->Get()) o->SetActive(false);
  }
}

// Takes the first free slot: index 0 is the left side, index 1 the right. With both filled the
// pick is ignored. If the left parent was removed while the right one stayed, the next pick goes
// left again.
void CatSelectWindow::AddCouplingCatArray(CatIcon* icon) {
  // One cat is never both parents.
  for (const auto& slot : couplingCatList)
    if (slot.Get() == icon) return;
  for (size_t i = 0; i < couplingCatList.size(); ++i) {
    if (couplingCatList[i]) continue;
    couplingCatList[i] = icon;
    engine::GameObject* side = (i == 0 ? catLeftObject : catRightObject).Get();
    CatManager* renderer = (i == 0 ? catLeftIcon : catRightIcon).Get();
    engine::UILabel* name = (i == 0 ? catLeftName : catRightName).Get();
    // The renderer gets the cat's numbers and scale before its side is shown and InitOnActivation
    // runs, so that call already finds the picked cat.
    if (renderer) {
      renderer->catNo = icon->catNo();
      renderer->identityNo = icon->identityNo();
      renderer->Scale = icon->scale();
    }
    if (side) side->SetActive(true);
    if (renderer) renderer->InitOnActivation();
    if (name) name->setText(icon->entry().name);
    return;
  }
}

// Frees the slot in place and does not move the other parent, so slot and screen side keep
// matching. An icon in neither slot changes nothing.
void CatSelectWindow::RemoveCouplingCatArray(CatIcon* icon) {
  for (size_t i = 0; i < couplingCatList.size(); ++i) {
    if (couplingCatList[i].Get() != icon) continue;
    couplingCatList[i].Reset();
    if (engine::GameObject* side = (i == 0 ? catLeftObject : catRightObject).Get())
      side->SetActive(false);
    return;
  }
}

// Copies mixing icons, in grid order, into the same slots that hand-picked parents use. That is
// how FinishCoupling finds its parents after a restart, when nobody has tapped them. Once two are
// placed, further icons are skipped.
bool CatSelectWindow::CheckCoupling() {
  size_t filled = 0;
  for (const auto& h : catIconList) {
    CatIcon* icon = h.Get();
    if (!icon || !icon->mixing() || filled >= couplingCatList.size()) continue;
    couplingCatList[filled++] = icon;
  }
  return couplingCatList[0] && couplingCatList[1];
}

// True means the player may not go on, which includes having no save. With 3 kittens and 4 places
// it returns false. With 4 of 4 it opens the purchase of more places, or shows the notice if the
// maximum is reached or no buy button exists.
bool CatSelectWindow::CheckBabyCapacity() {
  SaveData* save = SaveData::instance;
  if (!save) return true;
  int kittens = save->GetBabyCatNum();
  if (kittens < save->data.babyCatCapacityCurrent) return false;
  BuyDiamondButton* buy = button.Get();
  if (kittens >= SaveData::babyCatCapacityMax || !buy) {
    if (CageManager* house = cageManager.Get())
      house->BabyCatMaxOpenDescription(Jp() ? "こどもがいっぱいです。\nこれ以上拡張出来ません。"
                                            : "Infant is full!");
    return true;
  }
  // The button is shared by the house's capacity offers, so its item type must be set before each
  // opening; it may still hold the previous offer's type.
  buy->itemType = ShopItemType::BabyCapacity;
  buy->OpenBuyWindow();
  return true;
}

void CatSelectWindow::OpenCouplingDes() {
  CatIcon* l = couplingCatList[0].Get();
  CatIcon* r = couplingCatList[1].Get();
  CouplingCheckWindow* check = couplingCheckWindow.Get();
  if ((!l || !r) && check) {
    // A mix takes two parents: the player learns what is missing.
    if (CageManager* house = cageManager.Get())
      house->OpenCatOverWindow(
          OwnedCats() < 2
              ? (Jp() ? "ミックスには どうぶつが2ひき必要です。" : "A mix needs two animals.")
              : (Jp() ? "ミックスする どうぶつを2ひき選んでね。" : "Choose two animals to mix."));
    return;
  }
  if (!l || !r || !check) return;
  // The final true marks a pair that is only proposed; OpenCoupling passes false for one already
  // mixing.
  check->Open(l->catNo(), l->identityNo(), l->scale(), r->catNo(), r->identityNo(), r->scale(),
              true);
}

void CatSelectWindow::StartCoupling() {
  SaveData* save = SaveData::instance;
  CatIcon* l = couplingCatList[0].Get();
  CatIcon* r = couplingCatList[1].Get();
  CouplingCheckWindow* check = couplingCheckWindow.Get();
  MessageWindow* checkPopup = check ? check->window.Get() : nullptr;
  if (!save || !l || !r) return;
  // The views change only after Start reports success. On any other result the reason's number is
  // logged and the check window closes, while both picks stay in their slots.
  house::MixStart started = house::CatMixing::Start(*save, ParentOf(l), ParentOf(r));
  if (started != house::MixStart::Started) {
    Debug::LogWarning("mix not started: " + std::to_string(static_cast<int>(started)));
    if (checkPopup) checkPopup->Close();
    return;
  }
  // The grid is not rebuilt here, so the icons' own flags are set by hand to follow the started
  // mix. FinishCoupling sets them back to -1.
  for (CatIcon* icon : {l, r}) {
    icon->useFlag = -3;
    icon->SetChecked(false);
  }
  // Closing the check window calls OpenCouplingReserve; a later Update then runs OpenCoupling,
  // which finds the mixing pair and opens its progress.
  if (checkPopup) {
    checkPopup->closeFinishMethodList.emplace_back(&gameObject(), "OpenCouplingReserve");
    checkPopup->Close();
  }
  if (MessageWindow* popup = catSelectWindow.Get()) {
    // The progress opens from the check window's close, not from this one.
    popup->closeFinishMethodList.clear();
    if (CageManager* house = cageManager.Get())
      popup->closeFinishMethodList.emplace_back(&house->gameObject(), "CheckCatDisp");
    popup->Close();
  }
}

void CatSelectWindow::FinishCoupling() {
  SaveData* save = SaveData::instance;
  CatIcon* l = couplingCatList[0].Get();
  CatIcon* r = couplingCatList[1].Get();
  CouplingCheckWindow* check = couplingCheckWindow.Get();
  // bornBabyAnimation blocks a second collection while the birth of the first is still being
  // shown.
  if (!save || !l || !r || !check || check->bornBabyAnimation) return;
  // An empty result leaves icons and windows as they were, so the player can try again. `draw` is
  // handed on so that the outcome comes from the window's replaceable random source.
  std::optional<house::MixBirth> birth =
      house::CatMixing::Finish(*save, ParentOf(l), ParentOf(r), draw);
  if (!birth) return;
  check->StartBabyAnimation(birth->outcome.catNo, birth->identityNo, birth->outcome.scale(), l, r,
                            birth->outcome.rare);
  for (CatIcon* icon : {l, r}) {
    icon->useFlag = -1;
    icon->SetHeart(false);
  }
}

void CatSelectWindow::BuySuccessCoupling() {
  SaveData* save = SaveData::instance;
  // This is the save's record of the mixing pair, not the window's slots of the same name. With no
  // pair recorded the call does nothing.
  if (save && !save->couplingCatList.empty())
    save->InitCouplingCat(static_cast<float>(SaveData::CouplingTime), true);
}

// Runs on every Update and derives the button's state from the slots, so adding or removing a
// parent needs no call of its own. SetActive is called only when the state changes.
void CatSelectWindow::UpdateCouplingView() {
  engine::GameObject* mix = couplingButton.Get();
  if (!mix) return;
  bool show = couplingFlag && couplingCatList[0] && couplingCatList[1];
  if (mix->activeSelf() != show) mix->SetActive(show);
  if (engine::UILabel* caption = couplingLabel.Get(); show && caption)
    caption->setText(Jp(true) ? "ミックス" : "OK");
}

void CatSelectWindow::UpdateMenuTexts() {
  MessageWindow* menu = menuWindow.Get();
  SaveData* save = SaveData::instance;
  if (!menu || !save || !menu->openFlagValue) return;
  if (engine::UILabel* d = menuCouplingDes.Get())
    d->setText(Jp() ? "どうぶつを組み合わせると\nこどもが生まれるよ！"
                    : "Mix two animals\nand a baby is born!");
  if (engine::UILabel* n = menuCouplingUpperLimit.Get())
    n->setText(std::to_string(save->GetBabyCatNum()) + "/" +
               std::to_string(save->data.babyCatCapacityCurrent));
}

// The stored order matters because CheckNewCat stops at the first win. For these kinds
// condition_patterns1 is read as the chance in percent.
std::vector<CatSelectWindow::MixCat> CatSelectWindow::BredOnlyKinds(
    const std::vector<Mst_Cat>& master) {
  constexpr int kBredOnlyStage = -3;
  std::vector<MixCat> kinds;
  for (const auto& cat : master) {
    if (cat.stage_no == kBredOnlyStage) kinds.emplace_back(cat.image_id, cat.condition_patterns1);
  }
  return kinds;
}

int CatSelectWindow::CheckNewCat(const std::vector<MixCat>& kinds,
                                 const std::vector<Tbl_User_Item>& catRows,
                                 const house::MixDraw& draw) {
  for (const auto& kind : kinds) {
    bool owned = std::any_of(catRows.begin(), catRows.end(),
                             [&](const Tbl_User_Item& row) { return row.item_id == kind.catNo; });
    if (owned) continue;
    // With an unowned kind at 5 percent followed by one at 20, draws of 7 and 12 fail the first
    // and win the second. The comparison is strict, so a draw of 5 misses a chance of 5.
    if (draw(0, 100) < kind.percentage) return kind.catNo;
  }
  return -1;
}
