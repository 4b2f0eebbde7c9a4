#pragma once
// How one part of the game reaches a part built after it (or beside it). The consumer owns a
// small struct named after itself and what it needs ("StageNeeds": what the stage needs of
// others), one std::function field per call, each with a working default so the consumer runs
// alone. The owners replace the fields once at start-up, in one place (scenes/InstallOwners);
// tests replace single fields and find every field back at its default before each test.
//
//   struct StageNeeds : engine::Needs<StageNeeds> {
//     std::function<void(int)> openInformationDialog = [](int) {};
//   };
//   StageNeeds::Get().openInformationDialog(3);
#include "engine/ResetForTests.h"

namespace engine {

template <class Derived>
struct Needs {
  static Derived& Get() {
    static Derived installed;
    static ResetForTests reset([] { installed = Derived{}; });
    return installed;
  }
  // Every field back to its default.
  static void Reset() { Get() = Derived{}; }
};

}  // namespace engine
