// A stage in play, repainted only where it changes, looks the same as repainted whole: shots fly,
// bubbles pop (shrinking and turning) and fall, the guide follows a held touch.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/GameWindow.h"
#include "support/SidePictures.h"

namespace {

class StageRedraw : public StageFixture {};

TEST_F(StageRedraw, PlayRepaintedInPartsLooksAsRepaintedWhole) {
  engine::InitHeadlessVideo();
  if (!save) CreateSave();
  bubble::BoardSetup setup;
  const char* rows[] = {"12345123451", "23451234512", "3a5+2b4f1c3", "1w1~1d1|1x1",
                        "12345=23452", "1%345&34523", "10452t45234"};
  for (const char* r : rows) setup.layout += r;
  setup.layout.resize(bubble::metrics::kCells, '-');
  setup.moves = 0;
  setup.seed = 3;
  scenes::SetStageBoardSetup(setup);
  ASSERT_TRUE(engine->LoadSceneNow("Stage"));
  testsupport::SidePictures pictures(*engine);
  pictures.Frame(*engine);
  board = engine->FindObjectOfType<BubbleManager>();
  ASSERT_NE(board, nullptr);
  engine::ScriptedInput input;
  engine->SetInputSource(&input);
  int compared = 0;
  for (int shot = 0; shot < 4; ++shot) {
    // Aim with a held touch for a while, then let the shot go.
    input.Down({200.0f + 40 * shot, 500});
    for (int f = 0; f < 8; ++f) {
      input.Move({200.0f + 40 * shot + 6 * f, 520});
      pictures.Frame(*engine);
    }
    input.Up({230.0f + 40 * shot, 520});
    if (!board->logic.shotFlying()) board->logic.FireDirection({-0.6f + 0.4f * shot, 1});
    for (int f = 0; f < 50; ++f) {
      pictures.Frame(*engine);
      if (f % 5) continue;
      std::string first;
      EXPECT_EQ(pictures.Differences(first), 0)
          << "shot " << shot << " frame " << f << " at " << first;
      ++compared;
    }
  }
  engine->SetInputSource(nullptr);
  EXPECT_GT(compared, 0);
}

}  // namespace
