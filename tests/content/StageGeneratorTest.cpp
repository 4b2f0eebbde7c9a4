// The generator's pieces: layouts hang from the roof and hold what the recipe asks for, a stage
// is reproducible from its world and number, and rewriting the asset keeps the other worlds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bubble/BoardLogic.h"
#include "stagegen/LayoutBuilder.h"
#include "stagegen/StageAsset.h"
#include "stagegen/StageVerify.h"

namespace {

using bubble::metrics::kColumns;
using bubble::metrics::kRows;

// Every filled cell reaches the top row through filled cells.
bool Hangs(const std::string& layout) {
  // One flag per cell, set when the cell is put on the open list, so a cell is added at most once
  // and the search ends.
  std::string seen(layout.size(), 0);
  std::vector<int> open;
  for (int x = 0; x < kColumns; ++x) {
    if (layout[x] != '-') seen[x] = 1, open.push_back(x);
  }
  while (!open.empty()) {
    int i = open.back();
    open.pop_back();
    for (auto [nx, ny] : bubble::BoardLogic::Neighbours(i % kColumns, i / kColumns)) {
      int n = nx + ny * kColumns;
      // A negative column marks a neighbour that is off the board, so it is tested before the
      // index is used.
      if (nx >= 0 && layout[n] != '-' && !seen[n]) seen[n] = 1, open.push_back(n);
    }
  }
  // A filled cell the search did not reach hangs from nothing. A layout without filled cells
  // passes.
  for (size_t i = 0; i < layout.size(); ++i) {
    if (layout[i] != '-' && !seen[i]) return false;
  }
  return true;
}

TEST(StageGenerator, LayoutsHangAndHoldTheirRecipe) {
  for (int o = 0; o < static_cast<int>(stagegen::Outline::Count); ++o) {
    for (uint64_t seed : {1u, 7u, 99u}) {
      stagegen::Recipe r;
      r.outline = static_cast<stagegen::Outline>(o);
      r.rows = 8;
      r.colours = 4;
      r.targets = 3;
      // Of the three seeds, 7 is the one that also covers the mirrored form.
      r.mirrored = seed == 7;
      r.features = {{'f', 2, stagegen::Zone::Anywhere}, {';', 1, stagegen::Zone::Bottom}};
      engine::Random random(seed);
      std::string layout = stagegen::BuildLayout(r, random);
      SCOPED_TRACE(layout);
      ASSERT_EQ(layout.size(), static_cast<size_t>(kColumns * kRows));
      EXPECT_TRUE(Hangs(layout));
      // The recipe asks for 8 rows, so from index 8 * 11 = 88 on there must be nothing but empty
      // cells.
      EXPECT_EQ(layout.find_first_not_of('-', 8 * kColumns), std::string::npos) << "row 8 or below";
      auto count = [&](char lo, char hi) {
        return std::count_if(layout.begin(), layout.end(),
                             [&](char c) { return c >= lo && c <= hi; });
      };
      EXPECT_EQ(count('a', 'e'), 3);
      // The recipe names 'f', but the two stones are counted over 'f' to 'j', so any of the five
      // stone colours is accepted.
      EXPECT_EQ(count('f', 'j'), 2);
      EXPECT_EQ(count(';', ';'), 1);
      EXPECT_EQ(count('5', '5'), 0) << "only four colours";
    }
  }
}

TEST(StageGenerator, StageIsReproducibleAndCleared) {
  const auto* world = stagegen::FindWorld("normal");
  ASSERT_NE(world, nullptr);
  auto a = stagegen::GenerateStage(*world, 12);
  auto b = stagegen::GenerateStage(*world, 12);
  EXPECT_EQ(a.layout, b.layout);
  EXPECT_EQ(a.moves, b.moves);
  ASSERT_TRUE(a.verified);
  // Plays the stage again from its stored moves and layout, so the result does not rest on the
  // verified flag alone.
  EXPECT_NE(stagegen::FirstClearingSeed(stagegen::SetupFor(*world, 12, a.moves, a.layout)), 0);
}

TEST(StageGenerator, RewritingTheAssetKeepsOtherSections) {
  const auto* normal = stagegen::FindWorld("normal");
  const auto* event3 = stagegen::FindWorld("event3");
  std::string existing =
      "# old header\n[stage]\n5 old\n[difficultStage]\n# kept note\n7 hard\n[event3]\n9 gone\n";
  // Replaces [stage] and [event3] and passes over [difficultStage], which must keep its row and
  // its own comment line. The old header goes as well, since "old" may not appear anywhere in the
  // result.
  std::string out = stagegen::ReplaceSections(
      existing, {{normal, {{12, "new", "a note", true}}}, {event3, {{20, "e3", "", true}}}});
  EXPECT_EQ(out.find("old"), std::string::npos);
  EXPECT_EQ(out.find("gone"), std::string::npos);
  auto at = [&](const std::string& s) { return out.find(s); };
  // A text that is not found gives npos, the largest value, so a missing left side fails the
  // comparison. The number in the comment line is the stage's position in its section, and an
  // empty note still gets its line.
  EXPECT_LT(at("[stage]\n# 1: a note\n12 new\n"), at("[difficultStage]\n# kept note\n7 hard\n"));
  EXPECT_LT(at("[difficultStage]"), at("[event3]\n# 1: \n20 e3\n"));
  EXPECT_NE(at("[event3]"), std::string::npos);
}

}  // namespace
