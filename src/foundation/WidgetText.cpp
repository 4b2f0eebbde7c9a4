/*
 * Sets label text by country and strips unwanted characters from typed or displayed text. Labels
 * take the shared Country when enabled and again at Start. The input filter works on whichever
 * input is current, and the newline remover checks its label on every update.
 */
#include "foundation/WidgetText.h"

#include <algorithm>

#include "engine/ResetForTests.h"

namespace Zorvan {

CountryCode WidgetLabelLocalization::Country = CountryCode::JP;
namespace {
// Country is shared static state, so a value set in one test would otherwise carry over into the
// next.
engine::ResetForTests resetCountry([] { WidgetLabelLocalization::Country = CountryCode::JP; });
}  // namespace

void WidgetLabelLocalization::Set(CountryCode c) {
  country = c;
  engine::UILabel* l = label.Get();
  if (!l) return;
  if (c == CountryCode::US) {
    l->setText(us);
  } else if (c == CountryCode::JP) {
    l->setText(jp);
  }
}

}  // namespace Zorvan

const std::vector<char>& UIInputCheckIllegal::IllegalList() {
  static const std::vector<char> list{'&', '_'};
  return list;
}

std::string UIInputCheckIllegal::CheckIllegalReflect(std::string& text) {
  if (text.empty()) return {};
  std::string out;
  for (char c : text) {
    if (std::find(IllegalList().begin(), IllegalList().end(), c) == IllegalList().end()) out += c;
  }
  // The result goes both into the argument and into the return value: "a&b_c" becomes "abc" in
  // each.
  text = out;
  return out;
}

void UIInputCheckIllegal::CheckIllegal() {
  engine::UIInput* input = engine::UIInput::current();
  if (!input) return;
  std::string v = input->value();
  CheckIllegalReflect(v);
  input->setValue(v, true);
}

void UIInputCheckIllegal::BindMethods(engine::MethodTable& t) {
  t.Bind("CheckIllegal", &UIInputCheckIllegal::CheckIllegal);
}

void LabelEraseNewLine::Start() {
  label = gameObject().GetComponent<engine::UILabel>();
}

void LabelEraseNewLine::Update() {
  engine::UILabel* l = label.Get();
  // Leaving early without a newline avoids copying and setting the text on every frame.
  if (!l || l->text().find('\n') == std::string::npos) return;
  std::string t = l->text();
  t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
  l->setText(t);
}
