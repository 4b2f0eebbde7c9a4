/*
 * Keeps at most one field selected and feeds it each frame's typing. Update edits a copy of the
 * value and passes it to setValue, which stores it, refreshes the label and fires onChange. The
 * selected field and the field now firing sit in two handles shared by all fields.
 */
#include "engine/UIInput.h"

#include "engine/Engine.h"
#include "engine/LabelMarkup.h"

namespace engine {
namespace {
Handle<UIInput> g_current, g_selection;
}

UIInput* UIInput::current() {
  return g_current.Get();
}
UIInput* UIInput::selection() {
  return g_selection.Get();
}

void UIInput::setValue(std::string v, bool notify) {
  if (characterLimit > 0) {
    while (Utf16Length(v) > characterLimit) PopLastCharacter(v);
  }
  if (v == value_) return;
  value_ = std::move(v);
  RefreshLabel();
  if (notify) Fire(onChange);
}

void UIInput::setSelected(bool on) {
  if (on) {
    g_selection = this;
  } else if (isSelected()) {
    g_selection.Reset();
  }
}

void UIInput::Submit() {
  Fire(onSubmit);
}

void UIInput::Fire(const std::vector<EventDelegate>& list) {
  // Firing can nest when a binding sets another field's value, so the outer field is put back
  // afterwards.
  Handle<UIInput> outer = g_current;
  g_current = this;
  EventDelegate::Execute(list);
  g_current = outer;
}

void UIInput::RefreshLabel() {
  if (UILabel* l = label.Get()) l->setText(value_.empty() ? defaultText : value_);
}

void UIInput::Start() {
  if (!label) label = gameObject().GetComponentInChildren<UILabel>();
  RefreshLabel();
}

void UIInput::Update() {
  if (!isSelected()) return;
  Input& in = engine().input();
  std::string v = value_;
  if (!in.text().empty()) v += in.text();
  if (in.GetKeyDown(Key::Backspace)) PopLastCharacter(v);
  setValue(std::move(v));
  if (in.GetKeyDown(Key::Return)) {
    // Submitting first lets a binding select another field; setSelected(false) then leaves that
    // selection alone.
    Submit();
    setSelected(false);
  }
}

void UIInput::OnDisable() {
  setSelected(false);
}

void UIInput::BindMethods(MethodTable& t) {
  t.Bind("OnClick", &UIInput::OnClick);
  t.Bind("Submit", &UIInput::Submit);
}

}  // namespace engine
