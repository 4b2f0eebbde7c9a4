/*
 * Forwards screen views, events and transactions from the game and its scene components to
 * GoogleAnalyticsManager. The components act in OnEnable, so enabling an object again sends its
 * hit again; the event, screen and transaction components first check their _onActivation flag.
 */
#include "shop/services/AnalyticsComponents.h"

#include "shop/services/GoogleAnalytics.h"

using Zqv::GoogleAnalytics::GoogleAnalyticsManager;

void AnalyticsManager::SendScreenView(const std::string& page) {
  GoogleAnalyticsManager::LogScreen(page);
}

void AnalyticsManager::SendEvent(const std::string& category, const std::string& action,
                                 const std::string&) {
  GoogleAnalyticsManager::LogEvent(category, action);
}

namespace Zorvan::Android::Analytics {

void AnalyticsPageView::OnEnable() {
  AnalyticsManager::SendScreenView(page);
}

}  // namespace Zorvan::Android::Analytics

namespace Zqv::GoogleAnalytics {

void GoogleAnalyticsEvent::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &GoogleAnalyticsEvent::OnClick);
}

// Activation and click share one path, so both send the same hit.
void GoogleAnalyticsEvent::OnEnable() {
  if (_onActivation) OnClick();
}

// The name travels as the event's category and the description as its action.
void GoogleAnalyticsEvent::OnClick() {
  GoogleAnalyticsManager::LogEvent(_eventName, _description);
}

void GoogleAnalyticsScreen::OnEnable() {
  if (_onActivation) GoogleAnalyticsManager::LogScreen(_title);
}

void GoogleAnalyticsTransaction::OnEnable() {
  if (_onActivation)
    GoogleAnalyticsManager::LogTransaction(_transactionId, _affiliation, _revenue, _tax, _shipping,
                                           _currency);
}

}  // namespace Zqv::GoogleAnalytics
