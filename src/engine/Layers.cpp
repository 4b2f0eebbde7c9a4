/*
 * Hands out layer numbers from one table shared by the whole process. Looking up a name, even just
 * to build a mask, registers it if it is new.
 */
#include "engine/Layers.h"

#include <array>

#include "engine/Log.h"

namespace engine {
namespace {
struct Table {
  std::array<std::string, 32> names{"Default"};
  int used = 1;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  Table& t = table();
  for (int i = 0; i < t.used; ++i) {
    if (t.names[i] == name) return i;
  }
  // A full table still resolves names it already holds, since the search above runs first.
  if (t.used == 32) {
    Log::Warning("physics: no layer left for '" + std::string(name) + "'");
    return -1;
  }
  t.names[t.used] = std::string(name);
  return t.used++;
}

std::string Layers::LayerToName(int layer) {
  Table& t = table();
  return layer >= 0 && layer < t.used ? t.names[layer] : std::string();
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) mask |= MaskOf(n);
  return mask;
}

}  // namespace engine
