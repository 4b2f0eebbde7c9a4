#pragma once
// A button's analytics event: sent when the button is clicked. The header's scene button
// carries one whose label names the way it goes ("StageSelect_Cage", "Cage_StageSelect").
#include <string>

#include "engine/Component.h"

namespace Zorvan::Android::Analytics {

class AnalyticsButton : public engine::Behaviour<AnalyticsButton> {
 public:
  std::string category = "Title";
  std::string action = "Click";
  std::string label = "Title_Play";
  void OnClick();
  static void BindMethods(engine::MethodTable& t);
};

}  // namespace Zorvan::Android::Analytics
