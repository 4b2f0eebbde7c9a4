// fizzmelt-stagegen: makes the stage content of every world (or the named ones), each stage
// verified with the simulated player, into the stage data asset (assets/stage/StageDataExtra.txt);
// the sections of worlds not named are kept as they are.
//   fizzmelt-stagegen [--world NAME]... [--threads N] [--assets DIR]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "stagegen/StageAsset.h"

namespace {

// Status 2 marks a bad command line, apart from the 1 main returns for unverified stages or a
// failed write.
int Usage(const std::string& why) {
  std::cerr << "fizzmelt-stagegen: " << why << "\n"
            << "usage: fizzmelt-stagegen [--world NAME]... [--threads N] [--assets DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  std::vector<stagegen::WorldSpec> worlds;
  // hardware_concurrency may return 0 when the count is unknown, so at least one worker is kept.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::filesystem::path assets = FIZZMELT_SOURCE_ASSETS;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Every option takes a value, so this is checked before the name: an unknown last argument is
    // reported as missing its value.
    if (i + 1 >= argc) return Usage("missing value for " + arg);
    std::string v = argv[++i];
    if (arg == "--world") {
      const auto* w = stagegen::FindWorld(v);
      if (!w) return Usage("unknown world " + v);
      worlds.push_back(*w);
    } else if (arg == "--threads") {
      // atoi gives 0 for text that does not start with a number, so "abc" is rejected by the same
      // test as "0".
      threads = std::atoi(v.c_str());
      if (threads < 1) return Usage("bad thread count " + v);
    } else if (arg == "--assets") {
      assets = v;
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  if (worlds.empty()) worlds = stagegen::AllWorlds();
  int failed = 0;
  std::vector<stagegen::GeneratedWorld> made;
  for (const auto& w : worlds) {
    auto t0 = std::chrono::steady_clock::now();
    int done = 0;
    auto stages = stagegen::GenerateWorld(w, threads, [&](int) {
      if (++done % 50 == 0) std::cerr << w.name << ": " << done << "/" << w.stages << "\n";
    });
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // lo starts far above the move counts in use, so the first stage replaces it.
    int lo = 1 << 30, hi = 0, unverified = 0;
    for (const auto& s : stages) {
      lo = std::min(lo, s.moves);
      hi = std::max(hi, s.moves);
      if (!s.verified) ++unverified;
    }
    std::printf("%s: %zu stages, moves %d..%d, %d unverified, %.1f s\n", w.name.c_str(),
                stages.size(), lo, hi, unverified, secs);
    failed += unverified;
    // FindWorld points into its static table, so the pointer stays valid after the loop. The
    // stages are moved out here, so the summary has to be printed first.
    made.push_back({stagegen::FindWorld(w.name), std::move(stages)});
  }
  auto file = stagegen::StageAssetFile(assets);
  // Unverified stages do not hold back the write; they only make the final exit status 1.
  if (!stagegen::WriteStageAsset(file, made)) {
    std::cerr << "fizzmelt-stagegen: cannot write " << file << "\n";
    return 1;
  }
  std::printf("wrote %s\n", file.string().c_str());
  return failed ? 1 : 0;
}
