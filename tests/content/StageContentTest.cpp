// The shipped stage data, read as the game reads it: each stage is a well-formed layout with a
// target, and the simulated player clears each within its move count under one of the first
// 20 seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "StagePlay.h"
#include "data/StageDataExtra.h"
#include "engine/AtomicFile.h"
#include "stagegen/StageAsset.h"
#include "stagegen/StageVerify.h"

namespace {

struct StoredStage {
  int moves = 0;
  std::string layout;
};

// The world pointer refers to the static list inside LoadShipped, so it stays valid after that
// function returns.
struct ShippedStage {
  const stagegen::WorldSpec* world;
  int number;
  StoredStage stage;
};

// Picks the flat table of a world. An event world is found by the last character of its section
// name, so "event3" gives set 3; this needs a single digit that is a valid index. The result
// refers into the asset, which must outlive it.
const std::vector<std::string>& TableOf(const StageDataExtra& asset, const stagegen::WorldSpec& w) {
  if (w.mode == bubble::WorldMode::Normal) return asset.stage;
  if (w.mode == bubble::WorldMode::Difficult) return asset.difficultStage;
  return asset.eventSets[static_cast<size_t>(w.section.back() - '0')];
}

std::vector<ShippedStage> LoadShipped() {
  static const std::vector<stagegen::WorldSpec> worlds = stagegen::AllWorlds();
  std::string text, error;
  StageDataExtra asset;
  auto file = stagegen::StageAssetFile(FIZZMELT_SOURCE_ASSETS);
  // EXPECT is used because ASSERT can't be used in a function that returns a value. After a failed
  // read the function goes on and may return an empty list.
  EXPECT_TRUE(engine::ReadWholeFile(file, text)) << file;
  EXPECT_TRUE(StageDataExtra::Parse(text, asset, &error)) << error;
  std::vector<ShippedStage> out;
  for (const auto& w : worlds) {
    const auto& table = TableOf(asset, w);
    // A table alternates move count and layout. Entries 0 and 1 are stage 1, entries 2 and 3 are
    // stage 2 (2 / 2 + 1). A single entry left at the end is ignored.
    for (size_t i = 0; i + 1 < table.size(); i += 2) {
      out.push_back({&w, static_cast<int>(i / 2) + 1, {std::stoi(table[i]), table[i + 1]}});
    }
  }
  return out;
}

std::string Name(const ShippedStage& s) {
  return s.world->name + " stage " + std::to_string(s.number);
}

// Digits stop at '5' and the letters leave out 'x', so a shipped layout holding '6' or 'x' fails
// the test.
bool KnownLayoutCharacter(char c) {
  constexpr std::string_view kSigns = "-012345*+?%&!;<=>|~";
  return (c >= 'a' && c <= 'w') || c == 'y' || c == 'z' || kSigns.find(c) != std::string_view::npos;
}

}  // namespace

TEST(StageContent, EveryWorldHasItsStagesWithinItsMoveRange) {
  auto shipped = LoadShipped();
  for (const auto& w : stagegen::AllWorlds()) {
    // The limits start at opposite extremes so that the first stage replaces both. A world without
    // stages would pass the two range checks, and the stage count is what catches it.
    int count = 0, lo = 1 << 30, hi = 0;
    for (const auto& s : shipped) {
      // Worlds are matched by name, because this loop walks a different list from the one the
      // stored pointers refer to.
      if (s.world->name != w.name) continue;
      ++count;
      lo = std::min(lo, s.stage.moves);
      hi = std::max(hi, s.stage.moves);
      const std::string& layout = s.stage.layout;
      EXPECT_EQ(layout.size(), 165u) << Name(s);
      EXPECT_TRUE(std::all_of(layout.begin(), layout.end(), KnownLayoutCharacter)) << Name(s);
      EXPECT_TRUE(
          std::any_of(layout.begin(), layout.end(), [](char c) { return c >= 'a' && c <= 'e'; }))
          << Name(s) << " has no target";
    }
    EXPECT_EQ(count, w.stages) << w.name;
    EXPECT_GE(lo, w.minMoves) << w.name;
    EXPECT_LE(hi, w.maxMoves) << w.name;
  }
}

TEST(StageContent, SimulatedPlayerClearsEveryStageWithinItsMoves) {
  auto shipped = LoadShipped();
  ASSERT_FALSE(shipped.empty());
  std::vector<int> clearedBy(shipped.size(), 0);
  // Threads take the next stage number from this counter, so each stage is played once. Each
  // result has its own element in clearedBy, which is why no lock is needed. FirstClearingSeed
  // must allow calls from several threads at once.
  std::atomic<size_t> next{0};
  auto work = [&]() {
    for (size_t i = next++; i < shipped.size(); i = next++) {
      const auto& s = shipped[i];
      clearedBy[i] = stagegen::FirstClearingSeed(
          stagegen::SetupFor(*s.world, s.number, s.stage.moves, s.stage.layout));
    }
  };
  // The reported thread count can be 0 when unknown, so it is raised to 1, and it is capped at 8.
  // This thread works too: a count of 8 starts 7 others.
  int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  // Results are read after the joins and reported in stage order. Seeds start at 1, so 0 means
  // that none cleared the stage.
  for (size_t i = 0; i < shipped.size(); ++i) {
    EXPECT_NE(clearedBy[i], 0) << Name(shipped[i]) << " is not cleared within "
                               << shipped[i].stage.moves << " moves by seeds 1.."
                               << stagegen::kVerifySeeds;
  }
}

// The same check through the whole stage as the game plays it (the stage play manager counts the
// moves and decides clear or game over), as fizzmelt-sim plays it. One engine at a time, so it
// runs on this thread.
TEST(StageContent, EveryStageIsClearedThroughTheStagePlayManager) {
  auto shipped = LoadShipped();
  ASSERT_FALSE(shipped.empty());
  for (const auto& s : shipped) {
    auto setup = stagegen::SetupFor(*s.world, s.number, s.stage.moves, s.stage.layout);
    bool cleared = false;
    // Stops at the first seed that clears the stage; further seeds would add nothing.
    for (int seed = 1; seed <= stagegen::kVerifySeeds && !cleared; ++seed) {
      cleared =
          sim::PlayStage(setup, static_cast<uint64_t>(seed)).result == bubble::PlayResult::Clear;
    }
    EXPECT_TRUE(cleared) << Name(s) << " is not cleared within " << s.stage.moves
                         << " moves by seeds 1.." << stagegen::kVerifySeeds;
  }
}
