#include "data/CommonService.h"

#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "foundation/Utility.h"

namespace Zorvan::WebService {

namespace {
// A fresh run: the start-up has not run, no account reply is kept.
engine::ResetForTests resetRun([] {
  CommonService::init = true;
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
    if (!user) return;
    SetRegistered(true);
    Service::UpdateUserDailyHistory(Utility::DeviceId(), nullptr, nullptr, nullptr);
  };
  return result;
}

void CommonService::Start() {
  if (!init) return;
  init = false;
  if (Registered()) {
    // The visit does not wait for the login; the two may finish in either order.
    Service::UserLogin(Service::Result());
    Service::UpdateUserDailyHistory(Utility::DeviceId(), nullptr, nullptr, nullptr);
    return;
  }
  Service::UserRegister(RegisterResult());
}

}  // namespace Zorvan::WebService
