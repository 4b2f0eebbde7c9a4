#include "data/CommonService.h"

#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "foundation/Global.h"
#include "foundation/LogMask.h"
#include "foundation/Utility.h"

namespace Zorvan::WebService {

namespace {
// A fresh run: the start-up has not run, no account reply is kept.
engine::ResetForTests resetRun([] {
  CommonService::init = true;
  Global::deviceIdPending = false;
  Service::User.reset();
});
}  // namespace

bool CommonService::Registered() {
  return engine::Engine::Current().preferences().GetInt(RegisteredKey, 0) == 1;
}

void CommonService::SetRegistered(bool on) {
  auto& preferences = engine::Engine::Current().preferences();
  preferences.SetInt(RegisteredKey, on ? 1 : 0);
  preferences.Save();
}

const Service::Result& CommonService::RegisterResult() {
  static const Service::Result result = [](const WebService::User* user) {
    Settle(user);
    if (!user) return;
    SetRegistered(true);
    Service::UpdateUserDailyHistory(Utility::DeviceId(), nullptr, nullptr, nullptr);
  };
  return result;
}

void CommonService::Settle(const WebService::User* user) {
  Global::deviceIdPending = false;
  if (!user || user->deviceId.empty() || !Global::deviceId.empty()) return;
  Global::deviceId = user->deviceId;
  Debug::Log("deviceId = " + foundation::MaskForLog(Global::deviceId));
}

// Held from the moment the service exists, so no scene's first request (sent in the same frame
// as this one's start) slips out before it.
void CommonService::Awake() {
  Zorvan::Singleton<CommonService>::Awake();
  if (init) Global::deviceIdPending = true;
}

void CommonService::Start() {
  if (!init) return;
  init = false;
  if (Registered()) {
    // The visit does not wait for the login; the two may finish in either order.
    if (!Service::UserLogin(Settle)) Settle(nullptr);
    Service::UpdateUserDailyHistory(Utility::DeviceId(), nullptr, nullptr, nullptr);
    return;
  }
  // Without a service to ask, nothing is held any longer.
  if (!Service::UserRegister(RegisterResult())) Settle(nullptr);
}

}  // namespace Zorvan::WebService
