/*
 * Plays whole block stages with a seeded automatic player, once in process through
 * sim::PlayBlockStage and once through the command-line driver, whose printed JSON is parsed. Both
 * rely on a seed fixing the entire play, so repeated runs can be compared exactly. The driver's
 * path comes from a build macro; without it the driver test is skipped.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "BlockPlay.h"
#include "blocks/BlockStages.h"

namespace {

// Returns what the driver wrote to standard output. The result is also empty when the driver is
// not built in or the pipe can't be opened, and the exit status is not looked at. Error output is
// dropped so that it can't mix with the result lines.
std::string RunBlockSim(const std::string& args) {
#ifdef FIZZMELT_BLOCKSIM_BIN
  std::string cmd = std::string("'") + FIZZMELT_BLOCKSIM_BIN + "' " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
  }
  return out;
#else
  (void)args;
  return {};
#endif
}

}  // namespace

// Every block stage played by the seeded player ends, the same way for the same seed, and the
// guarantee holds at every rest of the play whatever the release length.
TEST(BlockPlayer, StagesEndAndEveryRestOffersAMove) {
  for (int stage = 1; stage <= static_cast<int>(blocks::BlockStages().size()); ++stage)
    for (uint64_t seed : {1u, 2u, 3u}) {
      sim::BlockStageResult r = sim::PlayBlockStage(stage, seed);
      EXPECT_NE(r.result, bubble::PlayResult::None) << stage;
      EXPECT_GT(r.shots, 0) << stage;
      EXPECT_EQ(r.stuck, 0) << "stage " << stage << " seed " << seed;
      // One replay per stage, for seed 1, is enough to compare score and frame count.
      if (seed != 1) continue;
      sim::BlockStageResult again = sim::PlayBlockStage(stage, seed);
      EXPECT_EQ(again.score, r.score);
      EXPECT_EQ(again.frames, r.frames);
    }
  // Here the length overrides the stage's own; these plays must never get stuck or end in a
  // stalemate, but their result is left open.
  for (int length = 2; length <= 9; ++length) {
    sim::BlockStageResult r = sim::PlayBlockStage(1, 7, length);
    EXPECT_EQ(r.releaseLength, length);
    EXPECT_EQ(r.stuck, 0) << "length " << length;
    EXPECT_FALSE(r.stalemate) << "length " << length;
  }
}

TEST(BlockPlayer, DriverPrintsOneLinePerSeed) {
#ifndef FIZZMELT_BLOCKSIM_BIN
  GTEST_SKIP() << "no block simulation driver in this build";
#endif
  std::string out = RunBlockSim("--stage 5 --seed 4 --count 2");
  // The first line is cut at its newline below, so a wrong line count has to end the test here.
  ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
  // With exceptions turned off, malformed output yields a discarded value that the next check
  // reports.
  auto j = nlohmann::json::parse(out.substr(0, out.find('\n')), nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << out;
  for (const char* key : {"world", "stage", "seed", "result", "shots", "score", "frames", "stars",
                          "bonus", "length", "reshuffles", "stuck"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["world"], "blocks");
  EXPECT_EQ(j["stage"], 5);
  EXPECT_EQ(j["seed"], 4);
  EXPECT_EQ(j["length"], 5);
  EXPECT_EQ(j["stuck"], 0);
  EXPECT_TRUE(j["result"] == "clear" || j["result"] == "gameover");
  if (j["result"] == "clear") {
    EXPECT_GE(j["bonus"].get<int>(), 0);
  }
  // Seed 4 must print the same line whether it runs alone or as the first of two.
  EXPECT_EQ(out.substr(0, out.find('\n')),
            RunBlockSim("--stage 5 --seed 4").substr(0, out.find('\n')));
  EXPECT_TRUE(RunBlockSim("--stage 99").empty());  // a bad argument prints no result line
}
