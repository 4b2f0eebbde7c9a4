// Dragging the world map moves the pixels already painted and paints only the rest: after every
// frame of drags up and down (whole pixels and fractions, turning back mid-pixel, sideways,
// zoomed) with the header sliding over the map, the picture equals the map painted whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "engine/GameWindow.h"
#include "shell/Header.h"
#include "support/SidePictures.h"

namespace maptest {
namespace {

class MapScrollRedraw : public MapTest {};

struct Drag {
  const char* what;
  // The finger's travel each frame in screen pixels (y up), then it lifts.
  std::vector<engine::Vector2> steps;
  // Whether the finger moves by whole pixels, so that every frame is drawn by a move.
  bool whole = true;
  // The header's slide each frame in layout units (0: it stays).
  float headerSlide = 0;
  // Wheel steps before the drag (a zoom).
  float wheel = 0;
};

std::vector<engine::Vector2> Repeat(engine::Vector2 step, int frames) {
  return std::vector<engine::Vector2>(frames, step);
}

TEST_F(MapScrollRedraw, ADraggedMapLooksAsPaintedWhole) {
  engine::InitHeadlessVideo();
  SetStars(std::vector<int>(120, 2));
  OpenMap();
  testsupport::SidePictures pictures(*engine);
  pictures.Frame(*engine);
  Header* header = engine->FindObjectOfType<Header>();
  ASSERT_NE(header, nullptr);
  const std::vector<Drag> drags = {
      {"up by whole pixels", Repeat({0, 6}, 16)},
      {"down by whole pixels", Repeat({0, -6}, 16)},
      {"by fractions, ending mid-pixel", Repeat({0, 3.4f}, 11), false},
      {"turning back mid-pixel",
       {{0, 2.5f}, {0, -1.7f}, {0, -4.25f}, {0, 0.6f}, {0, 7.75f}},
       false},
      {"whole pixels from a place between pixels", Repeat({0, -4}, 8)},
      {"sideways and aslant", {{5, 0}, {-3, 0}, {4, 4}, {-6, -2}, {1, 1}}},
      {"with the header sliding over it", Repeat({0, 5}, 10), true, 1.5f},
      {"with the header sliding with it", Repeat({0, -5}, 8), true, -5},
      {"zoomed out", Repeat({0, 7}, 10), true, 0, -2},
  };
  const engine::Vector2 start{270, 480};
  for (const Drag& drag : drags) {
    SCOPED_TRACE(drag.what);
    if (drag.wheel != 0) {
      input.Wheel(start, drag.wheel);
      for (int i = 0; i < 30; ++i) pictures.Frame(*engine);
    }
    const uint64_t movedBefore = pictures.partial.framesMoved();
    const uint64_t liftedBefore = pictures.partial.framesLifted();
    engine::Vector2 at = start;
    input.Down(at);
    pictures.Frame(*engine);
    int frame = 0;
    for (engine::Vector2 step : drag.steps) {
      at = {at.x + step.x, at.y + step.y};
      input.Move(at);
      header->transform().localPosition.y += drag.headerSlide;
      pictures.Frame(*engine);
      std::string first;
      EXPECT_EQ(pictures.Differences(first), 0) << "frame " << frame << ", first at " << first;
      ++frame;
    }
    input.Up(at);
    // The map may glide on after the finger lifts.
    for (int i = 0; i < 20; ++i) {
      pictures.Frame(*engine);
      std::string first;
      EXPECT_EQ(pictures.Differences(first), 0)
          << "after the lift, frame " << i << ", first at " << first;
    }
    // A drag by whole pixels is drawn by moving the pixels (a pixel here and there may round
    // the other way and be painted); one by fractions may be painted whole.
    // The header, the buttons and the touch trail over the map are painted on the map's
    // pixels kept from the frame before, moved with it.
    if (drag.whole) {
      EXPECT_GE(pictures.partial.framesMoved() - movedBefore, drag.steps.size() - 1);
      EXPECT_GE(pictures.partial.framesLifted() - liftedBefore, drag.steps.size() / 2);
    }
  }
}

}  // namespace
}  // namespace maptest
