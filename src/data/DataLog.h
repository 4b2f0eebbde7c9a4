#pragma once
// The data layer's diagnostic lines. Until the foundation's logging facade is in, they go to
// the engine log, which already keeps game diagnostics to development builds.
#include <string_view>

#include "engine/Log.h"

namespace DataLog {
inline void Info(std::string_view m) {
  engine::Log::Info(m);
}
inline void Warning(std::string_view m) {
  engine::Log::Warning(m);
}
inline void Error(std::string_view m) {
  engine::Log::Error(m);
}
}  // namespace DataLog
