#pragma once
// Runs the game binary offscreen to write a screenshot, and reads the picture back.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct Screenshot {
  bool ran = false;          // the game exited with 0
  std::vector<uint8_t> png;  // the file's bytes
  int width = 0, height = 0;
  size_t colours = 0;  // distinct RGB colours of the decoded picture
};

// `args` are extra flags ("--scene Stage"); the game's data folder is `dir`/data.
Screenshot TakeScreenshot(const std::filesystem::path& dir, const std::string& args, int frames);

}  // namespace testsupport
