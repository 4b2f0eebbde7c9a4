// The house tutorial of the first visit: a finger and dark filters lead the player through the
// cat in the house, a stroke, carrying it, feeding it, watching it eat, buying and placing a bed
// in the furniture shop and closing the shop; then the house-name window opens. Its texts exist in
// Japanese only: any other player gets the finger alone, and the tutorial ends as soon as a cat is
// in the house. Only the finished state is stored, so a visit left early starts over.
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIBoxCollider.h"
#include "engine/WindowStack.h"
#include "house/BowlManager.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "house/EmptyCollision.h"
#include "house/NameInputWindow.h"
#include "shell/MainManager.h"

namespace {

bool Japanese() {
  return MainManager::GetLanguageIsJapanese(false);
}

void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

void Enable(engine::Component* c, bool on) {
  if (c) c->setEnabled(on);
}

// Cats drawn over the tutorial's filters (in the screen's panel) while the cat steps run.
constexpr int kCatsOverFilters = CageManager::TutorialCatsPanel;

engine::UISprite* ChildSprite(engine::GameObject* parent, const char* name) {
  engine::Transform* t = parent ? parent->transform().Find(name) : nullptr;
  return t ? t->gameObject().GetComponent<engine::UISprite>() : nullptr;
}

}  // namespace

std::vector<engine::Vector3> CageManager::DefaultFingerPos() {
  return {{15, 318, 0},  {-116, 60, 0}, {167, 200, 0},   {-35, 140, 0}, {95, -12, 0},
          {55, -126, 0}, {-55, 105, 0}, {-105, -100, 0}, {187, 190, 0}, {132, -120, 0}};
}

std::vector<float> CageManager::DefaultFingerRot() {
  return {0, 0, 0, 180, 180, 180, 0, 0, 0, 180};
}

const std::vector<std::string>& CageManager::TutorialMessages() {
  static const std::vector<std::string> texts = {
      "まずはじめにどうぶつを\n呼びましょう！！",
      "どうぶつにさわることで\nなでることができます",
      "どうぶつを長押ししながら移動すると\n好きな場所に\n連れて行くことができます",
      "えさ置き場をタッチすると\nえさをあげることができます",
      "えさがある状態で\n動物が近づくと食事を行います",
      "各施設にどうぶつが\n近づくことで様々な動作を\nみることができます",
      "次にベッドを購入しましょう",
      "配置してみましょう",
      "動物や、施設を集めて\n広場を賑やかにしましょう",
  };
  return texts;
}

void CageManager::ShowTutorialText(int index) {
  Show(tutorialMessageWindow, true);
  const auto& texts = TutorialMessages();
  if (engine::UILabel* l = tutorialmessage.Get(); l && index >= 0 && index < int(texts.size()))
    l->setText(texts[static_cast<size_t>(index)]);
}

std::string CageManager::TutorialText() const {
  engine::GameObject* box = tutorialMessageWindow.Get();
  engine::UILabel* l = tutorialmessage.Get();
  if (!box || !box->activeInHierarchy() || !l) return "";
  return l->text();
}

void CageManager::SetTutorialHooks(bool strokeAndCarry, bool eat) {
  engine::Handle<CageManager> self(this);
  auto hook = [self](void (CageManager::*step)()) -> std::function<void()> {
    return [self, step] {
      if (CageManager* h = self.Get()) (h->*step)();
    };
  };
  for (auto& c : catList) {
    CatManager* cat = c.Get();
    if (!cat) continue;
    cat->strokeEndAction = strokeAndCarry ? hook(&CageManager::TutorialStrokeEnd) : nullptr;
    cat->chachStartAction = strokeAndCarry ? hook(&CageManager::TutorialChachStart) : nullptr;
    cat->chachEndAction = strokeAndCarry ? hook(&CageManager::TutorialChachEnd) : nullptr;
    cat->eatEndAction = eat ? hook(&CageManager::TutorialEatEnd) : nullptr;
  }
}

void CageManager::RaiseShopButton(bool over) {
  engine::GameObject* button = shopButton.Get();
  engine::UISprite* picture = ChildSprite(button, "Sprite");
  engine::UISprite* mark = ChildSprite(button, "New");
  engine::GameObject* filterObject = fotterfilter.Get();
  auto* filter = filterObject ? filterObject->GetComponent<engine::UISprite>() : nullptr;
  if (over) {
    shopButtonDepths_ = {picture ? picture->depth : 0, mark ? mark->depth : 0};
    int base = filter ? filter->depth : 0;
    if (picture) picture->depth = base + 1;
    if (mark) mark->depth = base + 2;
    return;
  }
  if (picture) picture->depth = shopButtonDepths_[0];
  if (mark) mark->depth = shopButtonDepths_[1];
}

void CageManager::InitTutorial() {
  if (CatTutorialFlag() || !tutorialobj.Get()) return;
  InitFinger();
  // A new player's first cat already lives in the house: there is nothing to call, and the
  // tutorial goes on as if the selection had just closed with it inside.
  if (catNum > 0) CheckCatDisp();
}

// A house name saved before (in the settings) does not skip the tutorial: the name window only
// knows it need not open.
void CageManager::EndPaper() {
  if (NameInputWindow* w = nameInputWindow.Get()) w->InitWindow();
  InitTutorial();
}

void CageManager::InitFinger() {
  tutorialFlag_ = true;
  Show(tutorialobj, true);
  HoldBackKey();
  if (engine::UIPanel* p = tutorialAnimalPanel.Get()) catPanelDepth_ = p->depth;
  Enable(catDraggablePanel.Get(), false);
  if (!Japanese()) {
    for (auto* h : {&blackfilter, &headerfilter, &fotterfilter, &tutorialMessageWindow})
      Show(*h, false);
    SetFinger(0);
    return;
  }
  // An empty house leaves the footer open: its cat selection button comes first.
  Show(fotterfilter, catNum > 0);
  SetFinger(0);
  ShowTutorialText(0);
  // No double tap on the floor during the tutorial.
  if (EmptyCollision* floorTouch = emptyCollision.Get()) floorTouch->gameObject().SetActive(false);
  SetTutorialHooks(true, true);
}

void CageManager::SetFinger(int index) {
  if (!tutorialFlag_ || CatTutorialFlag()) return;
  fingerIndex_ = index;
  engine::UISprite* f = finger.Get();
  if (!f || index < 0 || index >= int(fingerPos.size()) || index >= int(fingerRot.size())) return;
  f->gameObject().SetActive(true);
  f->transform().localPosition = fingerPos[static_cast<size_t>(index)];
  f->transform().localEulerAngles = {0, 0, fingerRot[static_cast<size_t>(index)]};
}

void CageManager::SetFingerText(const std::string& index) {
  try {
    SetFinger(std::stoi(index));
  } catch (const std::exception&) {
    // A by-name call set up with a text that is not a number moves nothing.
  }
}

void CageManager::CheckCatDisp() {
  if (catNum <= 0) {
    SetFinger(0);
    return;
  }
  if (!Japanese()) {
    Enable(catDraggablePanel.Get(), true);
    if (!tutorialFlag_ || CatTutorialFlag()) return;
    FinishTutorial();
    if (NameInputWindow* w = nameInputWindow.Get()) w->InitWindow();
    return;
  }
  SetFinger(3);
  Enable(catDraggablePanel.Get(), true);
  if (!tutorialFlag_ || CatTutorialFlag()) return;
  if (engine::UIPanel* p = tutorialAnimalPanel.Get()) p->depth = kCatsOverFilters;
  Show(fotterfilter, true);
  tutorialNadeFlag = true;
  if (engine::UISprite* f = finger.Get()) f->gameObject().SetActive(false);
  ShowTutorialText(1);
}

void CageManager::TutorialStrokeEnd() {
  if (tutorialNum != 0) return;
  ShowTutorialText(2);
  tutorialNum = 1;
}

void CageManager::TutorialChachStart() {
  if (tutorialNum != 1) return;
  Show(tutorialMessageWindow, false);
  tutorialNum = 2;
}

void CageManager::TutorialChachEnd() {
  if (tutorialNum != 2) return;
  if (engine::GameObject* box = tutorialMessageWindow.Get())
    box->transform().localPosition = {0, 210, 0};
  ShowTutorialText(3);
  if (BowlManager* b = bowl.Get()) {
    engine::Handle<CageManager> self(this);
    b->tutorialFood = [self] {
      if (CageManager* h = self.Get()) h->TutorialFood();
    };
  }
  SetFinger(4);
  Show(tutorialbowl, true);
  SetTutorialHooks(false, true);
  tutorialNum = 3;
}

void CageManager::TutorialFood() {
  if (tutorialNum != 3) return;
  ShowTutorialText(4);
  tutorialNadeFlag = false;
  tutorialNum = 4;
  for (auto& c : catList) {
    CatManager* cat = c.Get();
    if (!cat || !cat->gameObject().activeInHierarchy()) continue;
    auto& motions = cat->CatMotion();
    for (CatManager::MotionType row :
         {CatManager::MotionType::TouchRun, CatManager::MotionType::TouchWalk}) {
      if (static_cast<size_t>(row) < motions.size())
        motions[static_cast<size_t>(row)].nextMotionType = CatManager::MotionType::None;
    }
    SendToBowl(*cat);
  }
}

bool CageManager::SendToBowl(CatManager& cat) {
  BowlManager* b = bowl.Get();
  if (tutorialNum != 4 || !b || !b->CanEat()) return false;
  // 100 above the bowl would leave our smaller cat beside it, never eating.
  std::optional<engine::Vector3> place = cat.BowlPlace(100);
  if (!place) return false;
  cat.SetTouchVelocity(*place);
  return true;
}

void CageManager::TutorialEatEnd() {
  if (tutorialNum != 4) return;
  ShowTutorialText(5);
  Show(tutorialbowl, false);
  if (engine::UIPanel* p = tutorialAnimalPanel.Get()) p->depth = catPanelDepth_;
  tutorialTapFlag_ = true;
  tapWaitFrame_ = engine().time().frameCount();
  tutorialNum = 5;
  if (engine::UISprite* f = finger.Get()) f->gameObject().SetActive(false);
}

void CageManager::UpdateTutorial() {
  if (!tutorialTapFlag_ && !tutorialTapFlag2_) return;
  const engine::Input& in = engine().input();
  // A tap that ended the step before (a stroke cutting the meal short) is not the one waited for.
  bool tapped = engine().time().frameCount() > tapWaitFrame_ &&
                (in.GetMouseButtonDown() ||
                 (in.touchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began));
  time_ += engine().time().deltaTime();
  if (time_ <= 5 && !tapped) return;
  time_ = 0;
  if (tutorialTapFlag_) {
    tutorialTapFlag_ = false;
    TutorialShop();
    return;
  }
  tutorialTapFlag2_ = false;
  Show(tutorialMessageWindow, false);
  SaveData* save = SaveData::instance;
  if (save && save->data.userName.value_or("").empty()) {
    if (NameInputWindow* w = nameInputWindow.Get()) w->Open();
  }
  if (EmptyCollision* floorTouch = emptyCollision.Get()) floorTouch->gameObject().SetActive(true);
  for (auto* h : {&headerfilter, &fotterfilter, &blackfilter}) Show(*h, false);
  FinishTutorial();
}

void CageManager::FinishTutorial() {
  // Stored at once: the finished tutorial must never show again, even after a crash.
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) {
    e->preferences().SetInt(CatTutorialFlagKey, 1);
    e->preferences().Save();
  }
  // The root goes too, so strokes and eats count and the back key works from now on.
  Show(tutorialobj, false);
  tutorialFlag_ = false;
  tutorialNadeFlag = false;
  SetTutorialHooks(false, false);
  if (BowlManager* b = bowl.Get()) b->tutorialFood = nullptr;
  if (engine::UIPanel* p = tutorialAnimalPanel.Get(); p && p->depth == kCatsOverFilters)
    p->depth = catPanelDepth_;
}

void CageManager::TutorialShop() {
  ShowTutorialText(6);
  Enable(tabscroll.Get(), false);
  Enable(Itemscroll.Get(), false);
  RaiseShopButton(true);
  SetFinger(5);
  tutorialshopNum = 2;
  Enable(shopCloseButton.Get(), false);
}

// The tutorial closes only by its own steps, and so do the windows it leads through (the cat
// selection, the shop): the back key waits, as the shop's close button does, until a bed is
// placed; then it closes the shop as that button would. It changes no drawing or touch order.
void CageManager::HoldBackKey() {
  engine::GameObject* root = tutorialobj.Get();
  if (!root) return;
  engine::Handle<CageManager> self(this);
  engine::WindowStack::Window tutorial;
  tutorial.owner = root;
  tutorial.isOpen = [self] {
    CageManager* h = self.Get();
    engine::GameObject* o = h ? h->tutorialobj.Get() : nullptr;
    return o && o->activeInHierarchy();
  };
  tutorial.isShown = [] { return false; };
  tutorial.close = [] {};
  tutorial.modal = false;
  tutorial.ownSteps = [self] {
    CageManager* h = self.Get();
    engine::UIBoxCollider* close = h ? h->shopCloseButton.Get() : nullptr;
    return !h || h->tutorialshopNum != 5 || !close || !close->isActiveAndEnabled();
  };
  tutorial.holdsOver = true;
  engine().Service<engine::WindowStack>().Push(std::move(tutorial));
}

void CageManager::PointOverShop() {
  engine::UISprite* f = finger.Get();
  if (!f) return;
  engine::Handle<CageManager> self(this);
  engine::WindowStack::Window pointer;
  pointer.owner = &f->gameObject();
  pointer.parts = {tutorialMessageWindow};
  pointer.isOpen = [] { return false; };  // the back key goes past it to the shop
  pointer.isShown = [self] {
    CageManager* h = self.Get();
    return h && h->tutorialFlag_ && h->tutorialshopNum >= 3 && h->tutorialshopNum <= 5;
  };
  pointer.modal = false;  // the shop under it keeps its touches
  engine().Service<engine::WindowStack>().Push(std::move(pointer));
}

void CageManager::TutorialBuy() {
  if (tutorialshopNum != 2) return;
  SetFinger(7);
  Show(tutorialMessageWindow, false);
  tutorialshopNum = 3;
  // The finger and the text point into the open shop: drawn over it, as a window of their own.
  PointOverShop();
  RaiseShopButton(false);
  SaveData* save = SaveData::instance;
  if (save && save->oRMAccess && save->oRMAccess->GetDataItemOne(ORMAccess::Bed, 1, 0))
    TutorialPut();
}

void CageManager::TutorialPut() {
  if (tutorialshopNum != 3) return;
  // Under the shop's cards and over its close button, covering neither.
  if (engine::GameObject* box = tutorialMessageWindow.Get())
    box->transform().localPosition = {0, -240, 0};
  ShowTutorialText(7);
  SetFinger(7);
  tutorialshopNum = 4;
  PointOverShop();
}

void CageManager::TutorialCloseShop() {
  if (tutorialshopNum != 4) return;
  SetFinger(8);
  Show(tutorialMessageWindow, false);
  tutorialshopNum = 5;
  PointOverShop();
  Enable(shopCloseButton.Get(), true);
}

void CageManager::TutorialEnd() {
  if (tutorialshopNum != 5) return;
  if (engine::GameObject* box = tutorialMessageWindow.Get())
    box->transform().localPosition = {0, 0, 0};
  ShowTutorialText(8);
  if (engine::UISprite* f = finger.Get()) f->gameObject().SetActive(false);
  Enable(tabscroll.Get(), true);
  Enable(Itemscroll.Get(), true);
  tutorialTapFlag2_ = true;
  tapWaitFrame_ = engine().time().frameCount();
  tutorialshopNum = 6;
}
