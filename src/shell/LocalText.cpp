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
      // The size the caption is set at when it fits; a longer one shrinks inside the button, a
      // katakana word kept whole.
      if (fontSize > 0) {
        l->SetDimensions(l->width, l->height - l->fontSize + fontSize);
        l->fontSize = fontSize;
      }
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
