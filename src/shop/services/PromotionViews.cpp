/*
 * Builds the objects of the promotion icon and the promotion page, and keeps the icon unseen until
 * it is complete. Both builders create their object inactive, attach and connect the components,
 * and activate it last, so that the components find their handles set when they first run. A click
 * on PromotionPageButton collects the objects that are visible at that moment and passes them
 * through OpenPromotionPage to the PageManager, which hides them and brings them back.
 */
#include "shop/services/PromotionViews.h"

#include "engine/Camera.h"
#include "engine/CameraStack.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UITexture.h"
#include "shell/LanguageLabel.h"
#include "shell/UiBuilder.h"
#include "shop/services/IconManager.h"
#include "shop/services/PageManager.h"

namespace shop {
namespace {

using Velmora::SceneScript::More::IconManager;
using Velmora::SceneScript::More::PageManager;
using Velmora::SceneScript::More::Promotion;

// Above the scene's own screens, below the shell's fade and touch filter.
constexpr int kPagePanelDepth = 800;

}  // namespace

void PromotionIconView::Update() {
  IconManager* m = icon.Get();
  const bool ready = m && m->mode == IconManager::Mode::Complete;
  if (m) {
    // The icon is made invisible and untouchable rather than inactive, since IconManager and this
    // view sit on the same object and would stop with it. The caption has an object of its own and
    // can be switched off.
    if (auto* t = m->gameObject().GetComponent<engine::UITexture>()) t->setAlpha(ready ? 1 : 0);
    if (auto* c = m->gameObject().GetComponent<engine::UIBoxCollider>()) c->setEnabled(ready);
  }
  if (engine::GameObject* c = caption.Get()) c->SetActive(ready);
}

void PromotionPageButton::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &PromotionPageButton::OnClick);
}

void PromotionPageButton::OnClick() {
  std::vector<engine::Handle<engine::GameObject>> shown;
  // PageManager switches every object of this list on again when it ends, so one that was already
  // hidden must stay out of it, or it would appear after the page closes.
  for (auto& h : ignoreSceneNodes)
    if (engine::GameObject* o = h.Get(); o && o->activeSelf()) shown.push_back(h);
  OpenPromotionPage(engine(), shown);
}

engine::GameObject* AddPromotionIcon(engine::Engine& e, engine::Transform* parent,
                                     engine::Vector3 at, int depth) {
  const shell::UiBuilder ui{e};
  engine::GameObject* o = ui.Node(parent, {.name = "More Button", .pos = at});
  o->SetActive(false);
  auto* picture = o->AddComponent<engine::UITexture>();
  picture->SetDimensions(96, 96);
  picture->depth = depth;
  // Follows SetDimensions because the collider takes its size from the widget.
  o->AddComponent<engine::UIBoxCollider>()->FitToWidget();
  // A tap reaches the icon's own OnClick.
  o->AddComponent<engine::UIButton>();
  auto* icon = o->AddComponent<IconManager>();
  icon->isInit = true;
  auto* view = o->AddComponent<PromotionIconView>();
  view->icon = icon;
  engine::UILabel* caption =
      ui.Label(&o->transform(), {.name = "More Caption",
                                 .pos = {0, -62, 0},
                                 .fontSize = 20,
                                 .width = 140,
                                 .depth = depth + 1,
                                 .color = engine::Color{0.2f, 0.15f, 0.1f, 1}});
  shell::FollowLanguage(caption, "おすすめ", "More");
  view->caption = &caption->gameObject();
  // Stays off until the view's Update finds the icon complete.
  caption->gameObject().SetActive(false);
  o->SetActive(true);
  return o;
}

PageManager* OpenPromotionPage(engine::Engine& e,
                               const std::vector<engine::Handle<engine::GameObject>>& ignore) {
  // The page counts as present from its registration in Awake, so a second call gets null while
  // the first page is still downloading.
  if (PageManager::Instance()) return nullptr;
  const shell::UiBuilder ui{e};
  // The page has a root of its own, and PageManager sits on it, so destroying that one object in
  // Finish removes the filter, the picture and the camera's root together.
  engine::UIRoot* root = engine::UIRoot::Create(e, "More Page");
  engine::GameObject* o = &root->gameObject();
  o->SetActive(false);
  if (auto* panel = o->GetComponent<engine::UIPanel>()) panel->depth = kPagePanelDepth;
  if (engine::Camera* cam = root->camera()) cam->depth = engine::CameraDepth::kPromotion;
  auto* page = o->AddComponent<PageManager>();
  // PageManager hides and scales this child instead of the root: with the root inactive its own
  // Update would stop and the downloads would never be followed.
  engine::GameObject* offset = ui.Node(&root->transform(), {.name = "More Page Offset"});
  // While the page is up it alone takes the touches.
  ui.Blocker(&offset->transform(), {.name = "More Page Filter", .depth = 1, .alpha = 0.6f})
      ->SetActive(true);
  engine::GameObject* image = ui.Node(&offset->transform(), {.name = "More Page Image"});
  auto* texture = image->AddComponent<engine::UITexture>();
  texture->SetDimensions(engine::UIRoot::kManualWidth, engine::UIRoot::kManualHeight);
  // One above the filter, which would otherwise darken the picture.
  texture->depth = 2;
  page->offset = offset;
  page->image = texture;
  page->ignoreSceneNodes = ignore;
  // Has to come after the handles are set: enabling runs CloseComplete, which hides the offset and
  // starts the page, or goes to Failure when there is no offset.
  o->SetActive(true);
  return page;
}

}  // namespace shop
