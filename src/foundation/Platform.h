#pragma once
// Platform switches that the phone build had and the desktop imitates.
#include "engine/ResetForTests.h"

namespace foundation {

class Platform {
 public:
  // The phone's hardware keys (back, menu) are watched; on the desktop Escape is the back key.
  static bool HasHardwareKeys() { return hardwareKeys_; }
  static void SetHardwareKeys(bool on) { hardwareKeys_ = on; }

 private:
  static inline bool hardwareKeys_ = true;
  static inline engine::ResetForTests reset_{[] { hardwareKeys_ = true; }};
};

}  // namespace foundation
