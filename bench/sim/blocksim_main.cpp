// fizzmelt-blocksim: plays a block stage headlessly with a seeded player and prints one JSON line
// per seed, in the line format of fizzmelt-sim with the guarantee's counts added.
//   fizzmelt-blocksim --stage N --seed S [--length R] [--count K]
// The stage is played through the scene "BlockStage"; --length replaces the stage's release
// length, --count plays the seeds S to S + K - 1. "stuck" counts rests that had neither a move nor
// the stalemate (the one-move guarantee broken), "reshuffles" the rests that recoloured the board.
#include <cstdlib>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "BlockPlay.h"
#include "blocks/BlockStages.h"
#include "engine/Log.h"

namespace {

int Usage(const std::string& why) {
  std::cerr << "fizzmelt-blocksim: " << why << "\n"
            << "usage: fizzmelt-blocksim --stage N --seed S [--length R] [--count K]\n";
  return 2;
}

bool ParseInt(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  long long stage = 1, seed = 1, length = 0, count = 1;
  const long long stages = static_cast<long long>(blocks::BlockStages().size());
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return Usage("missing value for " + arg);
    std::string v = argv[++i];
    long long n = 0;
    if (!ParseInt(v, n)) return Usage("bad number for " + arg + ": " + v);
    if (arg == "--stage") {
      if (n < 1 || n > stages) return Usage("no block stage " + v);
      stage = n;
    } else if (arg == "--seed") {
      seed = n;
    } else if (arg == "--length") {
      if (n < 1) return Usage("bad release length: " + v);
      length = n;
    } else if (arg == "--count") {
      if (n < 1) return Usage("bad count: " + v);
      count = n;
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  for (long long k = 0; k < count; ++k) {
    const long long s = seed + k;
    sim::BlockStageResult r = sim::PlayBlockStage(static_cast<int>(stage), static_cast<uint64_t>(s),
                                                  static_cast<int>(length));
    nlohmann::ordered_json j;
    j["world"] = "blocks";
    j["stage"] = stage;
    j["seed"] = s;
    j["result"] = r.result == bubble::PlayResult::Clear ? "clear" : "gameover";
    j["shots"] = r.shots;
    j["score"] = r.score;
    j["frames"] = r.frames;
    j["stars"] = r.stars;
    j["bonus"] = r.bonus;
    j["length"] = r.releaseLength;
    j["reshuffles"] = r.reshuffles;
    j["stuck"] = r.stuck;
    j["stalemate"] = r.stalemate;
    std::cout << j.dump() << "\n";
  }
  return 0;
}
