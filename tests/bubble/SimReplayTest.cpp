/*
 * Tests the game from two sides. The first tests run the simulation driver as a child process and
 * compare the JSON line it prints. The Presenter tests pass a board's events to BoardPresenter and
 * read back the copies it animates. The caller clears the events after each Present, since leaving
 * them would hand the same events over again on the next frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "BoardFixture.h"
#include "bubble/BoardPresenter.h"

namespace {

// Runs the driver through a shell and returns its standard output; error output is dropped. The
// result is empty when the process can't be started or prints nothing. The arguments go to the
// shell as they are, so callers must quote a layout, whose characters can include '&', ';' and
// '|'.
std::string RunSim(const std::string& args) {
#ifdef FIZZMELT_SIM_BIN
  std::string cmd = std::string("'") + FIZZMELT_SIM_BIN + "' " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    // A read takes at most 511 characters plus the terminator, so a longer line arrives in pieces
    // and is joined again in out.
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

TEST(SimReplay, SameArgumentsGiveTheSameLine) {
#ifndef FIZZMELT_SIM_BIN
  // The skip returns from the test body, so RunSim is not called in such a build.
  GTEST_SKIP() << "no simulation driver in this build";
#endif
  std::string a = RunSim("--world normal --stage 1 --seed 42");
  std::string b = RunSim("--world normal --stage 1 --seed 42");
  // Checked before the comparison, because two failed runs would both be empty and compare equal.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // With exceptions turned off, bad text gives a discarded value, which the next check reports
  // together with the line.
  auto j = nlohmann::json::parse(a, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << a;
  EXPECT_EQ(j["world"], "normal");
  EXPECT_EQ(j["stage"], 1);
  EXPECT_EQ(j["seed"], 42);
  EXPECT_TRUE(j["result"] == "clear" || j["result"] == "gameover");
  EXPECT_GT(j["shots"].get<int>(), 0);
  EXPECT_GT(j["frames"].get<int>(), j["shots"].get<int>());
  // Played through the stage play manager: a clear has its stars and leftover-move bonus.
  ASSERT_TRUE(j.contains("stars") && j.contains("bonus"));
  if (j["result"] == "clear") {
    EXPECT_GE(j["stars"].get<int>(), 1);
    // The bonus comes in steps of 3000, so 6000 passes and 4000 does not; zero passes too. The
    // score already includes it.
    EXPECT_EQ(j["bonus"].get<int>() % 3000, 0);
    EXPECT_GE(j["score"].get<int>(), j["bonus"].get<int>());
  } else {
    EXPECT_EQ(j["stars"], 0);
  }

  std::string layout = bubbletest::Layout({"a"});
  std::string c = RunSim("--layout '" + layout + "' --moves 5 --seed 3");
  auto k = nlohmann::json::parse(c, nullptr, false);
  ASSERT_FALSE(k.is_discarded()) << c;
  EXPECT_EQ(k["result"], "clear");
  EXPECT_EQ(c, RunSim("--layout '" + layout + "' --moves 5 --seed 3"));
  EXPECT_TRUE(RunSim("--stage 0").empty());  // a bad argument prints no result line
}

// A stage without a move limit counts its moves below zero; a clear there earns no leftover-move
// bonus, and the line says so.
TEST(SimReplay, StageWithoutMoveLimitHasNoBonus) {
#ifndef FIZZMELT_SIM_BIN
  GTEST_SKIP() << "no simulation driver in this build";
#endif
  const std::string layout = bubbletest::Layout({"a"});
  for (const char* moves : {"0", "5"}) {
    std::string line = RunSim("--layout '" + layout + "' --moves " + moves + " --seed 3");
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    ASSERT_EQ(j["result"], "clear") << line;
    // Guards against a negative move count being turned into a negative bonus. With 0 moves the
    // bonus must also be exactly zero.
    EXPECT_GE(j["bonus"].get<int>(), 0) << line;
    EXPECT_GE(j["score"].get<int>(), j["bonus"].get<int>()) << line;
    if (std::string(moves) == "0") {
      EXPECT_EQ(j["bonus"], 0) << line;
    }
  }
}

TEST(Presenter, PopAndFallPlayOutAndResetTheCopy) {
  // The shot pops the two bubbles in the top row, and the target at (1,1) loses its hold and
  // falls.
  bubble::BoardLogic b = bubbletest::Board({"11", "-a"});
  bubble::BoardPresenter view(9);
  bubbletest::SettleNextTo(b, 0, 1, 0, true, true);
  view.Present(b, b.events(), 1.0f / 60, 0);
  const auto& pop = view.fallBubble(0, 0);
  EXPECT_TRUE(pop.shown);
  EXPECT_EQ(pop.status, bubble::Status::Wait);
  const auto& fall = view.fallBubble(1, 1);
  EXPECT_TRUE(fall.shown);
  EXPECT_EQ(fall.status, bubble::Status::Fall);
  EXPECT_TRUE(fall.overlayShown);
  b.events().clear();
  bool landed = false;
  // Allows up to 600 frames, ten seconds of play, and stops once the falling copy is hidden. The
  // landing is remembered in a flag because its particles need not be there on the last frame.
  for (int i = 0; i < 600 && view.fallBubble(1, 1).shown; ++i) {
    view.Present(b, b.events(), 1.0f / 60, i / 60.0);
    for (const auto& p : view.particles()) landed = landed || (p.x == 1 && p.y == 1);
  }
  EXPECT_FALSE(view.fallBubble(0, 0).shown);
  // The scale must be back at 1, or the next use of this copy would start shrunken.
  EXPECT_FLOAT_EQ(view.fallBubble(0, 0).scale, 1.0f);
  EXPECT_FALSE(view.fallBubble(1, 1).shown);
  EXPECT_TRUE(landed);
}

TEST(Presenter, OwnRandomLeavesTheGameUnchanged) {
  // The same board played with and without a presentation draws the same colours.
  bubble::BoardLogic plain = bubbletest::Board({"12345", "54321"}, 11);
  // Copied after construction, so both boards start with the same cells, queue and random state.
  // If the presenter drew from the board's random numbers, the later colours would drift apart.
  bubble::BoardLogic shown = plain;
  bubble::BoardPresenter view(1234);
  for (int shot = 0; shot < 6; ++shot) {
    // The six shots sweep from -0.9 to 0.6 sideways; shot 3 goes straight up.
    engine::Vector2 dir{0.3f * (shot - 3), 1};
    plain.FireDirection(dir);
    shown.FireDirection(dir);
    for (int f = 0; f < 200 && !(plain.Idle() && shown.Idle()); ++f) {
      plain.Step(1.0f / 60);
      shown.Step(1.0f / 60);
      plain.events().clear();
      view.Present(shown, shown.events(), 1.0f / 60, f / 60.0);
      shown.events().clear();
    }
  }
  EXPECT_EQ(plain.nextBubble.bubbleColor, shown.nextBubble.bubbleColor);
  EXPECT_EQ(plain.nextNextBubble.bubbleColor, shown.nextNextBubble.bubbleColor);
  EXPECT_EQ(plain.score(), shown.score());
}

TEST(Presenter, AReusedCopyDropsWhatItWasPlaying) {
  bubble::BoardPresenter view(1);
  bubble::BoardLogic b = bubbletest::Board({"1"});
  bubble::BoardEvents pop{{bubble::EventType::Pop, 0, 0, 0, false, {}}};
  view.Present(b, pop, 0.05f, 0);
  // A second step without new events moves the pop along, so the copy is partly shrunk when the
  // fall arrives.
  view.Present(b, {}, 0.05f, 0);
  ASSERT_LT(view.fallBubble(0, 0).scale, 1.0f);
  bubble::BoardEvents fall{{bubble::EventType::Fall, 0, 0, 0, true, {0, 100}}};
  // No time passes in this call, so the values read below are the starting values of the fall. The
  // pop's scale must be gone, and the target height is the floor less the event's 100.
  view.Present(b, fall, 0.0f, 0);
  const auto& c = view.fallBubble(0, 0);
  EXPECT_EQ(c.status, bubble::Status::Fall);
  EXPECT_FLOAT_EQ(c.scale, 1.0f);
  EXPECT_FLOAT_EQ(c.rotation, 0.0f);
  EXPECT_FLOAT_EQ(c.toY, bubble::metrics::kFallFloorY - 100);
}
