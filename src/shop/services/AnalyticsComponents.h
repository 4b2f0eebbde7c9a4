#pragma once
// The analytics facade the game calls, and the scene components that send a hit when they
// become active or when their button is clicked.
#include <string>

#include "engine/Component.h"
#include "shell/AnalyticsButton.h"

class AnalyticsManager : public engine::Behaviour<AnalyticsManager> {
 public:
  static void SendScreenView(const std::string& page);
  // The label is accepted for the callers' sake and is not part of the hit.
  static void SendEvent(const std::string& category, const std::string& action,
                        const std::string& label);
};

namespace Zorvan::Android::Analytics {

class AnalyticsPageView : public engine::Behaviour<AnalyticsPageView> {
 public:
  std::string page = "Title";
  void OnEnable() override;
};

}  // namespace Zorvan::Android::Analytics

namespace Zqv::GoogleAnalytics {

class GoogleAnalyticsEvent : public engine::Behaviour<GoogleAnalyticsEvent> {
 public:
  std::string _eventName = "Click";
  std::string _description;
  bool _onActivation = false;
  void OnEnable() override;
  void OnClick();
  static void BindMethods(engine::MethodTable& t);
};

class GoogleAnalyticsScreen : public engine::Behaviour<GoogleAnalyticsScreen> {
 public:
  std::string _title = "Title";
  bool _onActivation = true;
  void OnEnable() override;
};

class GoogleAnalyticsTransaction : public engine::Behaviour<GoogleAnalyticsTransaction> {
 public:
  std::string _transactionId;
  std::string _affiliation;
  double _revenue = 0, _tax = 0, _shipping = 0;
  std::string _currency = "JPY";
  bool _onActivation = false;
  void OnEnable() override;
};

}  // namespace Zqv::GoogleAnalytics

class GoogleAnalyticsUse : public engine::Behaviour<GoogleAnalyticsUse> {
 public:
  std::string screenName;
};
