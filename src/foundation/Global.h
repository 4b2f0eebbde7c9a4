#pragma once
// Values that outlive scenes: the device id and country the server calls send, the older
// in-scene scene switcher, and the save-data component. Empty until their owners set them.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ResetForTests.h"

class SceneManager;  // the older scene switcher; it registers itself here when created

class Global {
 public:
  static inline engine::Handle<engine::Component> sceneScript;
  static inline engine::Handle<SceneManager> scene;
  static inline std::string deviceId;
  // While the custom service's login or registration is out and no device id is known, the
  // main request layer holds its requests that would go without one (WebCallJsonOperation.h).
  static inline bool deviceIdPending = false;
  static inline std::string country;
};

inline engine::ResetForTests resetGlobal{[] {
  Global::sceneScript = {};
  Global::scene = {};
  Global::deviceId.clear();
  Global::deviceIdPending = false;
  Global::country.clear();
}};
