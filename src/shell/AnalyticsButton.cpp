/*
 * Makes OnClick callable by name and hands category, action and label, as they then stand, to
 * sendEvent.
 */
#include "shell/AnalyticsButton.h"

#include "shell/ShellNeeds.h"

namespace Zorvan::Android::Analytics {

void AnalyticsButton::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &AnalyticsButton::OnClick);
}

void AnalyticsButton::OnClick() {
  shell::ShellNeeds::Get().sendEvent(category, action, label);
}

}  // namespace Zorvan::Android::Analytics
