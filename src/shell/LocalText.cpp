#include "shell/LocalText.h"

#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "shell/LanguageLabel.h"

namespace shell {

engine::GameObject* LocalButton(const UiBuilder& ui, engine::Transform* parent, ButtonOptions o,
                                const std::string& jp, const std::string& en, int fontSize) {
  o.caption = jp;
  engine::GameObject* b = ui.Button(parent, o);
  if (engine::Transform* t = b->transform().Find(o.name + " Label"))
    if (auto* l = t->gameObject().GetComponent<engine::UILabel>()) {
      if (fontSize > 0) l->fontSize = fontSize;
      // A little wider than the frame, so a short word ("ランキング") is not broken in two.
      l->SetDimensions(static_cast<int>(o.size.width) + 16, l->height);
      FollowLanguage(l, jp, en, true);
    }
  return b;
}

engine::UILabel* LocalLabel(const UiBuilder& ui, engine::Transform* parent, LabelOptions o,
                            const std::string& jp, const std::string& en) {
  engine::UILabel* l = ui.Label(parent, o);
  FollowLanguage(l, jp, en, false);
  return l;
}

}  // namespace shell
