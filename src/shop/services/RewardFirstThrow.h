#pragma once
// The install-reward service's first report: where an installed app is reported and the key that
// marks the report as made. A scene may carry it; it does nothing of its own.
#include "engine/Component.h"

namespace Velmora::SceneScript::WebCall::Json {

class RewardFirstThrow : public engine::Behaviour<RewardFirstThrow> {
 public:
  static constexpr const char* URL_INSERT_ZQV_APP_INSTALL_DATA =
      "/ZqvReward/rest/user/insert_install_info";
  static constexpr const char* INSERT_ZQV_APP_INSTALL_KEY = "com.velmora.firstlogin";
};

}  // namespace Velmora::SceneScript::WebCall::Json
