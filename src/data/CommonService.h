#pragma once
// Once per run, wherever a scene holds it: logs this device in to the custom web service, or
// registers it first, and records the day's visit. Whether the device has registered lives in
// the preferences, so registration happens once per installation (again on the next run when
// the registration's reply could not be read). Until it answers, a run that knows no device id
// yet holds the main layer's requests that need one (Global::deviceIdPending): the id they carry
// is the one the custom service registered, so the player has one id on both.
#include "data/WebService.h"
#include "engine/ResetForTests.h"
#include "foundation/Singleton.h"

namespace Zorvan::WebService {

class CommonService : public engine::Behaviour<CommonService, Zorvan::Singleton<CommonService>> {
 public:
  static constexpr const char* RegisteredKey = "Zorvan.WebService.CommonService.RegisteredKey";
  static inline bool init = true;  // the start-up below has not run in this run yet

  // True when the stored int is 1; writing stores 1 or 0 and saves the preferences at once.
  static bool Registered();
  static void SetRegistered(bool on);

  void Awake() override;
  void Start() override;

 private:
  static const Service::Result& RegisterResult();
  // The answered account's id becomes the run's when it has none yet; the held requests go.
  static void Settle(const WebService::User* user);
};

inline engine::ResetForTests resetCommonService{[] { CommonService::init = true; }};

}  // namespace Zorvan::WebService
