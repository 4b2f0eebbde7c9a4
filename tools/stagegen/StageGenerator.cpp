/*
 * Searches for boards that a simulated player clears in about the wanted number of shots. For each
 * stage it plans a recipe, builds a layout, plays it over a set of seeds and judges the sorted
 * shot counts of the clearing runs, which also set the final move limit. Fixed stages skip the
 * search and are only played for their note and cleared flag. A world's stages are shared out
 * among threads, each stage with its own generator.
 */
#include "stagegen/StageGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>

#include "stagegen/LayoutBuilder.h"
#include "stagegen/StageVerify.h"

namespace stagegen {

namespace {

constexpr int kAttemptsPerRound = 60;
constexpr int kRounds = 4;
// How far the player's typical shot count may stray from the stage's aim (as a ratio).
constexpr float kShotTolerance = 1.3f;

// How many of the 20 seeds must clear, by difficulty.
int MinClears(float d) {
  return static_cast<int>(std::lround(14.0f - 11.0f * d));
}

struct Candidate {
  Recipe recipe;
  std::string layout;
  std::vector<int> clearShots;  // sorted
  float miss = 0;               // how far the median shot count is from the aim, as a log ratio

  // Needs at least one clearing run; an even count gives the upper of the two middle values.
  int Median() const { return clearShots[clearShots.size() / 2]; }
};

std::vector<int> ClearShots(const std::vector<SeedRun>& runs) {
  std::vector<int> shots;
  for (const auto& r : runs) {
    if (r.cleared) shots.push_back(r.shots);
  }
  std::sort(shots.begin(), shots.end());
  return shots;
}

// A share of the clearing seeds (fewer on harder stages) finish within the moves, plus slack.
int MovesFor(const WorldSpec& world, int stage, const Candidate& c) {
  switch (PinOf(world, stage)) {
    case MovePin::Fewest:
      return world.minMoves;
    case MovePin::Most:
      return world.maxMoves;
    case MovePin::None:
      break;
  }
  float d = c.recipe.difficulty;
  float share = 0.95f - 0.7f * d;
  int n = static_cast<int>(c.clearShots.size());
  // With d = 0.5 the share is 0.6, so of 12 clearing runs ceil(7.2) = 8 should fit: index 7, plus
  // one spare move. An empty list would leave the clamp without a valid range.
  int idx = std::clamp(static_cast<int>(std::ceil(share * static_cast<float>(n))) - 1, 0, n - 1);
  int moves = c.clearShots[static_cast<size_t>(idx)] + (d < 0.5f ? 2 : 1);
  return std::clamp(moves, world.minMoves, world.maxMoves);
}

std::string Note(const Candidate& c, int moves) {
  auto within = std::count_if(c.clearShots.begin(), c.clearShots.end(),
                              [&](int shots) { return shots <= moves; });
  return c.recipe.Describe() + "; cleared by " + std::to_string(c.clearShots.size()) + "/" +
         std::to_string(kVerifySeeds) + " seeds in " + std::to_string(c.clearShots.front()) + ".." +
         std::to_string(c.clearShots.back()) + " shots (median " + std::to_string(c.Median()) +
         "), " + std::to_string(within) + " of them within the moves";
}

GeneratedStage Finish(const WorldSpec& world, int stage, const Candidate& c) {
  int moves = MovesFor(world, stage, c);
  return {moves, c.layout, Note(c, moves), true};
}

}  // namespace

bubble::BoardSetup SetupFor(const WorldSpec& world, int stage, int moves,
                            const std::string& layout) {
  bubble::BoardSetup s;
  s.layout = layout;
  s.moves = moves;
  s.stageNumber = stage;
  s.worldMode = world.mode;
  return s;
}

GeneratedStage GenerateStage(const WorldSpec& world, int stage) {
  if (auto fixed = FixedStageOf(world, stage)) {
    auto shots = ClearShots(PlaySeeds(SetupFor(world, stage, fixed->moves, fixed->layout)));
    GeneratedStage g{fixed->moves, fixed->layout, "given opener", !shots.empty()};
    g.note += shots.empty() ? "; NOT cleared by any seed"
                            : "; cleared by " + std::to_string(shots.size()) + "/" +
                                  std::to_string(kVerifySeeds) + " seeds, fewest shots " +
                                  std::to_string(shots.front());
    return g;
  }
  // Seeded from world and stage alone, so the result does not depend on which thread runs it or
  // when.
  engine::Random random(world.seed * 1000003ull + static_cast<uint64_t>(stage));
  // Candidates are played with the largest limit the stage may end up with; MovesFor then tightens
  // it from the results.
  const int cap = PinOf(world, stage) == MovePin::Fewest ? world.minMoves : world.maxMoves;
  float d = StageDifficulty(world, stage);
  std::optional<Candidate> fallback;
  for (int round = 0; round < kRounds; ++round, d = std::max(0.0f, d - 0.15f)) {
    // Taken from the stage's own difficulty, not the eased d, so the aim stays put while later
    // rounds plan easier boards.
    const float aim = TargetShots(world, StageDifficulty(world, stage));
    for (int attempt = 0; attempt < kAttemptsPerRound; ++attempt) {
      Candidate c;
      c.recipe = PlanStage(world, stage, d, random);
      c.layout = BuildLayout(c.recipe, random);
      c.clearShots = ClearShots(PlaySeeds(SetupFor(world, stage, cap, c.layout)));
      if (c.clearShots.empty()) continue;
      // The log treats too few and too many shots alike. A median of 20 against an aim of 25
      // misses by 0.22, inside ln 1.3 = 0.26; 30 against 40 misses by 0.29 and is not accepted
      // outright.
      c.miss = std::fabs(std::log(static_cast<float>(c.Median()) / aim));
      bool enough = static_cast<int>(c.clearShots.size()) >= MinClears(d);
      if (enough && c.miss <= std::log(kShotTolerance)) {
        return Finish(world, stage, c);
      }
      // Closest to the aim, and cleared by enough seeds before all else.
      c.miss += enough ? 0.0f : 1.0f;
      if (!fallback || c.miss < fallback->miss) fallback = c;
    }
    // An easier round is tried only when none of this round's candidates was cleared even once.
    if (fallback) break;
  }
  if (!fallback) return {cap, std::string(165, '-'), "no candidate was cleared", false};
  return Finish(world, stage, *fallback);
}

std::vector<GeneratedStage> GenerateWorld(const WorldSpec& world, int threads,
                                          const std::function<void(int)>& progress) {
  std::vector<GeneratedStage> out(static_cast<size_t>(world.stages));
  std::atomic<int> next{1};
  std::mutex report;
  auto work = [&]() {
    for (int s = next++; s <= world.stages; s = next++) {
      // Each stage number is handed out once and has its own slot in a vector that never grows, so
      // this write needs no lock.
      out[static_cast<size_t>(s - 1)] = GenerateStage(world, s);
      if (progress) {
        std::lock_guard<std::mutex> lock(report);
        // Calls come one at a time but in order of completion, and possibly from a worker thread.
        progress(s);
      }
    }
  };
  std::vector<std::thread> pool;
  // The calling thread works too, so 4 threads start 3 workers, and 1 or less starts none.
  for (int i = 1; i < std::max(1, threads); ++i) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return out;
}

}  // namespace stagegen
