#pragma once
// Where the promotion shows: the title's "more" button (the promotion icon: the downloaded icon,
// a tap opens its link; hidden until icon and link have arrived, so it never stands there
// empty) and the result's apps button (it opens the promotion page over the result; shown only
// while there is a promotion, `PageManager::HasAppPromotion`).
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Velmora::SceneScript::More {
class IconManager;
class PageManager;
}  // namespace Velmora::SceneScript::More

namespace shop {

// Shows the title's icon and its caption, and lets it take taps, only once it is complete.
class PromotionIconView : public engine::Behaviour<PromotionIconView> {
 public:
  engine::Handle<Velmora::SceneScript::More::IconManager> icon;
  engine::Handle<engine::GameObject> caption;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};

// The result's apps button: opens the page, which hides the objects given while it is shown.
class PromotionPageButton : public engine::Behaviour<PromotionPageButton> {
 public:
  std::vector<engine::Handle<engine::GameObject>> ignoreSceneNodes;
  static void BindMethods(engine::MethodTable& t);
  void OnClick();
};

// The title's "more" button at `at`.
engine::GameObject* AddPromotionIcon(engine::Engine& e, engine::Transform* parent,
                                     engine::Vector3 at, int depth);
// A promotion page over everything of the scene; `ignore` (those shown now) is hidden while it
// is up. None while another page is loading or shown.
Velmora::SceneScript::More::PageManager* OpenPromotionPage(
    engine::Engine& e, const std::vector<engine::Handle<engine::GameObject>>& ignore);

}  // namespace shop
