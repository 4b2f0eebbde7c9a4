#pragma once
// A named file of raw bytes shipped with the game (pictures among them).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TextAsset {
  std::string name;
  std::vector<uint8_t> bytes;
};

}  // namespace engine
