#pragma once
// The physics layers by name. An object's layer is its `layer` name; the first use of a name
// gives it the next free bit (of 32), "Default" is layer 0. Masks are ints with one bit per layer.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  // -1 once all 32 layers are taken (the name then matches no mask).
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string_view> names);
  static int MaskOf(std::string_view name) {
    int l = NameToLayer(name);
    return l < 0 ? 0 : static_cast<int>(1u << l);
  }
};

}  // namespace engine
