#include <malloc.h>

#include <cstdio>

#include "app/App.h"
#include "engine/Settings.h"

int main(int argc, char** argv) {
  // glibc gives every thread that allocates an arena of its own; the game's few threads (the
  // in-process server's among them) share one beside the main thread's, which saves the
  // memory each half-used arena holds.
  mallopt(M_ARENA_MAX, 2);
  // Pictures are allocations of a few hundred KiB made and let go as screens and panels change.
  // glibc would raise its mmap threshold past them after the first is freed and carve the rest
  // from the heap, whose holes it keeps; at a fixed threshold each goes back to the system.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  auto settings = engine::Settings::Load(argc, argv);
  for (auto& w : settings.warnings()) std::fprintf(stderr, "fizzmelt: %s\n", w.c_str());
  if (!settings.errors().empty()) {
    for (auto& e : settings.errors()) std::fprintf(stderr, "fizzmelt: %s\n", e.c_str());
    std::fprintf(stderr, "%s", engine::Settings::Usage().c_str());
    return 2;
  }
  if (settings.helpAsked()) {
    std::printf("%s", engine::Settings::Usage().c_str());
    return 0;
  }
  if (settings.versionAsked()) {
    std::printf("fizzmelt %s\n", FIZZMELT_VERSION);
    return 0;
  }
  return app::Run(settings);
}
