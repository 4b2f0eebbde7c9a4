#pragma once
// A world's stage data: two strings per stage, the move count and the layout.
#include <string>
#include <vector>

namespace StageArray {

// Number of stages: an odd last entry belongs to no stage.
inline int Total(const std::vector<std::string>& data) {
  return static_cast<int>(data.size() / 2);
}

// Entry stage0 * 2 + offset (stage0 counts from 0); the empty text outside the array.
inline std::string Entry(const std::vector<std::string>& data, int stage0, int offset) {
  if (stage0 < 0 || offset < 0 || offset > 1) return {};
  size_t index = static_cast<size_t>(stage0) * 2 + static_cast<size_t>(offset);
  return index < data.size() ? data[index] : std::string();
}

}  // namespace StageArray
