#include "scenes/CageTutorialBuilder.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIBoxCollider.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "house/BowlManager.h"
#include "house/CageManager.h"
#include "house/CatManager.h"
#include "shell/UiBuilder.h"

namespace scenes {
namespace {

// In the screen's panel: over the room (its cats are raised above it while they are touched),
// the header and the footer, under the popups (from depth 100); the text box and the finger over
// the popups, since they point into the shop.
constexpr int kFilterDepth = 90, kTextDepth = 460, kFingerDepth = 480;
constexpr float kDim = 0.75f;

engine::UISprite* Filter(const shell::UiBuilder& ui, engine::Transform* parent, const char* name,
                         engine::Vector3 at, shell::UiSize size, int depth, bool blocks) {
  engine::UISprite* s = ui.Sprite(
      parent,
      {.name = name, .sprite = shell::kScreenSprite, .pos = at, .size = size, .depth = depth});
  s->color = engine::Color{0, 0, 0, kDim};
  if (blocks) s->gameObject().AddComponent<engine::UIBoxCollider>()->FitToWidget();
  return s;
}

// Lifts a panel to a depth while its object is shown and puts it back when hidden: the bowl's
// highlight brings the bowl and its food up through the dim, so the step that teaches feeding
// shows them lit, as the cat is.
class LiftWhileShown : public engine::Behaviour<LiftWhileShown> {
 public:
  engine::Handle<engine::UIPanel> panel;
  int depth = 0;
  void OnEnable() override {
    engine::UIPanel* p = panel.Get();
    if (!p || lifted_) return;
    restore_ = p->depth;
    p->depth = depth;
    lifted_ = true;
  }
  void OnDisable() override {
    if (engine::UIPanel* p = panel.Get(); p && lifted_) p->depth = restore_;
    lifted_ = false;
  }

 private:
  bool lifted_ = false;
  int restore_ = 0;
};

}  // namespace

void BuildCageTutorial(engine::Engine& e, engine::Transform* root, CageManager* house) {
  const shell::UiBuilder ui{e};
  engine::GameObject* tutorial = ui.Node(root, {.name = "Tutorial"});
  engine::Transform* t = &tutorial->transform();
  house->tutorialobj = tutorial;

  engine::GameObject* room = ui.Node(t, {.name = "Room Filter"});
  house->blackfilter =
      &Filter(ui, &room->transform(), "Black Filter", {0, -30, 0}, {540, 740}, kFilterDepth, false)
           ->gameObject();
  BowlManager* bowl = house->bowl.Get();
  engine::Vector3 bowlAt = bowl ? bowl->transform().localPosition : engine::Vector3{};
  engine::UISprite* light = ui.Sprite(&room->transform(), {.name = "Tutorial Bowl",
                                                           .sprite = "tutorial_highlight",
                                                           .pos = bowlAt,
                                                           .size = {150, 110},
                                                           .depth = kFilterDepth + 1});
  light->gameObject().SetActive(false);
  if (bowl)
    if (auto* panel = bowl->gameObject().GetComponent<engine::UIPanel>()) {
      auto* lift = light->gameObject().AddComponent<LiftWhileShown>();
      lift->panel = panel;
      lift->depth = CageManager::TutorialBowlPanel;
    }
  house->tutorialbowl = &light->gameObject();

  house->headerfilter =
      &Filter(ui, t, "Header Filter", {0, 410, 0}, {540, 140}, kFilterDepth, true)->gameObject();
  house->fotterfilter =
      &Filter(ui, t, "Footer Filter", {0, -440, 0}, {540, 80}, kFilterDepth, true)->gameObject();

  engine::UISprite* box = ui.Sprite(t, {.name = "Tutorial Message",
                                        .sprite = "tutorial_window_frame",
                                        .pos = {0, -250, 0},
                                        .size = {460, 140},
                                        .depth = kTextDepth});
  engine::UILabel* text = ui.Label(
      &box->transform(), {.name = "Text", .fontSize = 22, .width = 430, .depth = kTextDepth + 1});
  text->SetDimensions(430, 120);
  house->tutorialMessageWindow = &box->gameObject();
  house->tutorialmessage = text;
  box->gameObject().SetActive(false);

  engine::UISprite* finger =
      ui.Sprite(t, {.name = "Finger", .sprite = "finger", .size = {64, 64}, .depth = kFingerDepth});
  finger->gameObject().SetActive(false);
  house->finger = finger;

  // Where the finger points in this house: the cat selection's button and its close button, the
  // bowl, the shop button, the first bed's button in the shop and the shop's close button (the
  // others keep their places).
  house->fingerPos[0] = {0, -378, 0};
  house->fingerRot[0] = 180;
  house->fingerPos[2] = {210, 300, 0};
  house->fingerRot[2] = 0;
  house->fingerPos[4] = bowlAt + engine::Vector3{0, 70, 0};
  house->fingerPos[5] = {205, -300, 0};
  house->fingerPos[7] = {-90, -5, 0};
  house->fingerRot[7] = 0;
  house->fingerPos[8] = {0, -305, 0};
  house->fingerRot[8] = 180;
  if (CatManager* cat = house->catBase.Get())
    if (engine::Transform* cats = cat->transform().parent())
      house->tutorialAnimalPanel = cats->gameObject().GetComponent<engine::UIPanel>();
  tutorial->SetActive(false);
}

}  // namespace scenes
