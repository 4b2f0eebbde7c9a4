#pragma once
// The request layers' diagnostic lines: written only in development builds, like the game's
// logging facade.
#include <string_view>

#include "engine/Log.h"

namespace foundation {

inline void DevLog(std::string_view message) {
  if (engine::Log::IsDevelopment()) engine::Log::Info(message);
}
inline void DevError(std::string_view message) {
  if (engine::Log::IsDevelopment()) engine::Log::Error(message);
}

}  // namespace foundation
