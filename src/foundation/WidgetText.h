#pragma once
// Text helpers: a label that shows its Japanese or English text by country, the filter that takes
// "&" and "_" out of typed text, and a label kept on one line.
#include <string>
#include <vector>

#include "engine/UIInput.h"
#include "engine/UILabel.h"

namespace Zorvan {

enum class CountryCode { JP = 0, US = 1 };

class WidgetLabelLocalization : public engine::Behaviour<WidgetLabelLocalization> {
 public:
  static CountryCode Country;
  engine::Handle<engine::UILabel> label;
  std::string jp;
  std::string us;
  CountryCode country = CountryCode::JP;

  void Set(CountryCode c);
  void Set() { Set(country); }
  void OnEnable() override { Set(Country); }
  // Scenes set the label after adding the component; the first frame applies it too.
  void Start() override { Set(Country); }
};

}  // namespace Zorvan

class UIInputCheckIllegal : public engine::Behaviour<UIInputCheckIllegal> {
 public:
  static const std::vector<char>& IllegalList();
  // Cleans the input that fired the event and writes the result back (listeners are told).
  void CheckIllegal();
  static std::string CheckIllegalReflect(std::string& text);
  static void BindMethods(engine::MethodTable& t);
};

class LabelEraseNewLine : public engine::Behaviour<LabelEraseNewLine> {
 public:
  engine::Handle<engine::UILabel> label;
  std::string text;
  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};
