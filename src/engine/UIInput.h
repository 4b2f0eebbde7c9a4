#pragma once
// A text field. A click selects it; while selected it takes the typed text of each frame
// (Japanese included, from the window's text events), Backspace removes the last character and
// Return submits. The label on `label` shows the value, or `defaultText` while it is empty.
#include <string>
#include <vector>

#include "engine/EventDelegate.h"
#include "engine/UILabel.h"

namespace engine {

class UIInput : public Behaviour<UIInput> {
 public:
  Handle<UILabel> label;
  std::string defaultText;
  int characterLimit = 0;  // in 16-bit text units; 0: no limit
  std::vector<EventDelegate> onSubmit;
  std::vector<EventDelegate> onChange;

  // The input firing its bindings now, none otherwise.
  static UIInput* current();
  static UIInput* selection();

  const std::string& value() const { return value_; }
  // Sets the text (cut to the limit), updates the label and fires onChange when it changed.
  void setValue(std::string v, bool notify = true);
  bool isSelected() const { return selection() == this; }
  void setSelected(bool on);
  void Submit();

  void OnClick() { setSelected(true); }
  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  void OnDisable() override;
  static void BindMethods(MethodTable& t);

 private:
  void RefreshLabel();
  void Fire(const std::vector<EventDelegate>& list);
  std::string value_;
};

}  // namespace engine
