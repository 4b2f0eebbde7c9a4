/*
 * Builds widgets that carry both languages: LocalButton and LocalLabel let UiBuilder make the
 * widget, then hand its label to Follow, which attaches a LanguageLabel holding both texts and
 * sets the current one at once.
 */
#include "events/EventUi.h"

#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "shell/LanguageLabel.h"
#include "shell/MainManager.h"

namespace events {
namespace {

void Follow(engine::UILabel* label, const std::string& jp, const std::string& en, bool button) {
  auto* lang = label->gameObject().AddComponent<shell::LanguageLabel>();
  lang->label = label;
  lang->jp = jp;
  lang->en = en;
  lang->buttonLanguage = button;
  label->setText(MainManager::GetLanguageIsJapanese(button) ? jp : en);
}

}  // namespace

engine::GameObject* LocalButton(const shell::UiBuilder& ui, engine::Transform* parent,
                                shell::ButtonOptions o, const std::string& jp,
                                const std::string& en, int fontSize) {
  o.caption = jp;
  engine::GameObject* b = ui.Button(parent, o);
  // The caption is found by child name, so this relies on UiBuilder naming it after the button
  // plus " Label"; without that child the button keeps its Japanese caption.
  if (engine::Transform* t = b->transform().Find(o.name + " Label"))
    if (auto* l = t->gameObject().GetComponent<engine::UILabel>()) {
      // Zero, the default, keeps the builder's size.
      if (fontSize > 0) l->fontSize = fontSize;
      Follow(l, jp, en, true);
    }
  return b;
}

engine::UILabel* LocalLabel(const shell::UiBuilder& ui, engine::Transform* parent,
                            shell::LabelOptions o, const std::string& jp, const std::string& en) {
  engine::UILabel* l = ui.Label(parent, o);
  Follow(l, jp, en, false);
  return l;
}

}  // namespace events
