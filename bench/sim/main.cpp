// fizzmelt-sim: plays a stage headlessly with a seeded player and prints one JSON line.
//   fizzmelt-sim --world normal|difficult --stage N --seed S [--stages FILE]
//   fizzmelt-sim --layout TEXT --moves N --seed S
// The stage is played through the stage play manager of the scene "Stage"; the line gives the
// result, the shots, the stage score (leftover-move bonus included), the frames, the stars and
// the bonus. Without --stages the stage comes from the world's stage data.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "SimPlayer.h"
#include "StagePlay.h"
#include "bubble/StarterStages.h"
#include "data/WorldManager.h"
#include "engine/Log.h"

namespace {

// Returns the exit code, so main can leave with "return Usage(...)".
int Usage(const std::string& why) {
  std::cerr << "fizzmelt-sim: " << why << "\n"
            << "usage: fizzmelt-sim --world normal|difficult --stage N --seed S [--stages FILE]\n"
            << "       fizzmelt-sim --layout TEXT --moves N --seed S\n";
  return 2;
}

// The whole text has to be a number: "12x" stops at the x and fails, and the empty text is refused
// by its own test, as strtoll would read it as 0. `out` is written even on failure.
bool ParseInt(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  std::string world = "normal", layout, stagesFile;
  long long stage = 1, seed = 1, moves = 0;
  bool haveLayout = false, fps = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Steps `i` past the value it takes, so the loop goes on with the next option.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    // Tested before value(), since this option has no value and would otherwise swallow the next
    // argument.
    if (arg == "--fps") {
      fps = true;
    } else if (!value(v)) {
      return Usage("missing value for " + arg);
    } else if (arg == "--world") {
      world = v;
    } else if (arg == "--stage") {
      if (!ParseInt(v, stage) || stage < 1) return Usage("bad stage number: " + v);
    } else if (arg == "--seed") {
      if (!ParseInt(v, seed)) return Usage("bad seed: " + v);
    } else if (arg == "--moves") {
      if (!ParseInt(v, moves) || moves < 0) return Usage("bad move count: " + v);
    } else if (arg == "--layout") {
      layout = v;
      haveLayout = true;
    } else if (arg == "--stages") {
      stagesFile = v;
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  bubble::BoardSetup setup;
  // A layout wins over a stage file, and that over the world's data. World and stage are
  // overwritten here because the JSON line prints them.
  if (haveLayout) {
    setup.layout = layout;
    setup.moves = static_cast<int>(moves);
    world = "layout";
    stage = 0;
  } else if (!stagesFile.empty()) {
    // In this branch `world` is not checked and serves just as the label in the output.
    auto data = bubble::LoadStageData(stagesFile);
    int m = 0;
    if (!bubble::StageEntry(data, static_cast<int>(stage), m, setup.layout)) {
      return Usage("no stage " + std::to_string(stage) + " in " + stagesFile);
    }
    setup.moves = m;
    setup.stageNumber = static_cast<int>(stage);
  } else {
    if (world == "normal") {
      // GetStageData takes no world, so the mode has to be set before the stage is read.
      WorldManager::worldMode = WorldManager::Mode::Normal;
    } else if (world == "difficult") {
      WorldManager::worldMode = WorldManager::Mode::Difficult;
    } else {
      return Usage("no stage data for world " + world);
    }
    int n = static_cast<int>(stage);
    // Stages count from 1 and the data from 0: stage 1 is row 0.
    setup.layout = WorldManager::GetStageData(n - 1, StageData::Blocks);
    std::string m = WorldManager::GetStageData(n - 1, StageData::TouchTotal);
    long long mv = 0;
    // An empty layout or an unreadable move count is taken as a stage that does not exist.
    if (setup.layout.empty() || !ParseInt(m, mv)) {
      return Usage("no stage " + std::to_string(stage) + " in the " + world + " stage data");
    }
    setup.moves = static_cast<int>(mv);
    setup.stageNumber = n;
    setup.worldMode = WorldManager::worldMode;
  }
  auto t0 = std::chrono::steady_clock::now();
  // A negative seed wraps on the cast, -1 to 2^64 - 1, while the JSON line keeps the number as
  // given.
  sim::StageResult r = sim::PlayStage(setup, static_cast<uint64_t>(seed));
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The ordered type prints the keys in the order they are set below.
  nlohmann::ordered_json j;
  j["world"] = world;
  j["stage"] = stage;
  j["seed"] = seed;
  j["result"] = r.result == bubble::PlayResult::Clear ? "clear" : "gameover";
  j["shots"] = r.shots;
  j["score"] = r.score;
  j["frames"] = r.frames;
  j["stars"] = r.stars;
  j["bonus"] = r.bonus;
  std::cout << j.dump() << "\n";
  // Goes to stderr, so stdout holds the JSON line alone. The time includes building the engine and
  // loading the scene, not just the frames.
  if (fps) std::cerr << "frames per second: " << (secs > 0 ? r.frames / secs : 0) << "\n";
  return 0;
}
