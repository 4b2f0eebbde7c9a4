/*
 * Copies each message the engine logs through a sink that holds `this`, so the destructor removes
 * it before the lines go.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture()
    : sink_(engine::Log::AddSink(
          [this](engine::LogLevel, std::string_view m) { lines_.emplace_back(m); })) {}

LogCapture::~LogCapture() {
  engine::Log::RemoveSink(sink_);
}

bool LogCapture::Contains(const std::string& fragment) const {
  for (auto& l : lines_) {
    if (l.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testsupport
