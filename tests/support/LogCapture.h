#pragma once
// Records every log line while alive, for tests that check what was reported.
#include <string>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int sink_;
  std::vector<std::string> lines_;
};

}  // namespace testsupport
