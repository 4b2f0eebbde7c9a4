/*
 * Builds one constant table of example boards, a pair of pictures for each of 21 gimmicks,
 * followed by a piece type and up to two optional values. The pictures are written as flat lists
 * of piece types with E for a gap, and the helpers above the table exist to keep those lists
 * short. The table is made on the first call and shared by every caller after that.
 */
#include "shell/DescriptionBubble.h"

namespace {

using T = DescriptionBubbleManager::Type;
constexpr int E = -1;  // an empty cell

// Cells are plain ints because E is no enumerator, so each piece type goes through this cast.
constexpr int I(T t) {
  return static_cast<int>(t);
}

constexpr int G = I(T::Green), B = I(T::Blue), R = I(T::Red);

// The cell count has to match x and y: rows hold x and x + 1 cells by turns, so Pic(2, 3) takes 2
// + 3 + 2 = 7 cells and Pic(1, 2) takes 3. A mark pairs a cell index, counted from 0, with the
// type laid over it: {3, Num1} in the TimeBomb picture marks its fourth cell, the bomb itself.
GimmickPicture Pic(int x, int y, std::vector<int> cells,
                   std::vector<std::pair<int, int>> marks = {}) {
  return {x, y, std::move(cells), std::move(marks)};
}

}  // namespace

const std::array<GimmickPictures, 21>& GimmickPictureTable() {
  // The size is fixed at 21: an extra row fails to compile, but a missing one would silently leave
  // an empty entry at the end.
  static const std::array<GimmickPictures, 21> table = {{
      // ColorBomb
      {Pic(1, 2, {I(T::ColorBomb), G, G}), Pic(1, 1, {G}), G},
      // Cloud
      {Pic(1, 2, {G, I(T::Cloud), I(T::Cloud)}), Pic(1, 3, {G, G, G, G}), G},
      // Clean
      {Pic(1, 2, {I(T::Clean), I(T::Clean), I(T::Clean)}), Pic(1, 2, {I(T::Clean), G, I(T::Clean)}),
       G, -20},
      // CloudRand
      {Pic(1, 2, {B, B, I(T::CloudRand)}, {{2, I(T::Question)}}), Pic(1, 3, {B, B, R, G}), G},
      // Bomb
      {Pic(1, 2, {G, G, I(T::Bomb)}), Pic(0, 0, {}), G},
      // Rainbow
      {Pic(1, 2, {B, G, I(T::Rainbow)}), Pic(1, 1, {B}), G},
      // Width
      {Pic(3, 2, {G, R, R, I(T::Width), G, B, B}), Pic(3, 1, {E, R, R}), G},
      // Height
      {Pic(2, 4, {B, B, B, B, B, R, I(T::Height), R, G, G}),
       Pic(2, 4, {B, E, B, E, B, R, E, R, E, G}), G},
      // Treasur
      {Pic(1, 2, {I(T::Treasur), G, G}), Pic(1, 1, {I(T::Width)}), G},
      // TimeBomb
      {Pic(2, 3, {R, R, B, I(T::TimeBomb), B, R, R}, {{3, I(T::Num1)}}), Pic(0, 0, {}), G},
      // SomecolorDestroy
      {Pic(2, 3, {G, G, R, I(T::SomecolorDestroy), R, G, G}), Pic(2, 2, {E, E, R, E, R}), G},
      // Infection
      {Pic(1, 2, {I(T::Infection), I(T::Infection), I(T::Infection)}),
       Pic(1, 3, {I(T::Infection), I(T::Infection), I(T::Infection), I(T::Infection)}), G},
      // Proliferation
      {Pic(2, 2, {G, G, E, I(T::Proliferation), R}),
       Pic(2, 3, {G, G, B, I(T::Proliferation), R, R, G}), G},
      // Rand
      {Pic(1, 2, {B, R, G}, {{0, I(T::Question)}, {1, I(T::Question)}}),
       Pic(1, 3, {G, B, G, R}, {{0, I(T::Question)}, {1, I(T::Question)}}), R},
      // HindranceRand
      {Pic(1, 2, {I(T::Infection), R, R}, {{0, I(T::Question)}}),
       Pic(1, 3, {I(T::Width), R, R, G}, {{0, I(T::Question)}}), G},
      // TimeSkull
      {Pic(1, 2, {I(T::TimeSkull), R, R}, {{0, I(T::Num5)}}),
       Pic(1, 3, {I(T::TimeSkull), R, R, G}, {{0, I(T::Num4)}}), G},
      // TimeHindrance
      {Pic(3, 2, {R, I(T::TimeHindrance), E, E, G, E, E}, {{1, I(T::Num1)}}),
       Pic(3, 2, {R, I(T::TimeHindrance), I(T::Skull), E, G, G, E}, {{1, I(T::Num0)}}), G, 20},
      // TiemBase
      {Pic(2, 2, {G, B, G, I(T::TiemBase), E}), Pic(2, 3, {G, B, G, I(T::TiemBase), R, B, E}), B,
       -20},
      // Skull
      {Pic(1, 2, {G, B, I(T::Skull)}), Pic(1, 3, {G, B, I(T::Skull), G}), G, 0, true},
      // WidthCreate
      {Pic(2, 1, {E, I(T::WidthCreate)}), Pic(4, 2, {B, R, I(T::WidthCreate), R, E, E, G, E, E}),
       G},
      // HeightCreate
      {Pic(1, 1, {I(T::HeightCreate)}), Pic(1, 5, {I(T::HeightCreate), G, B, R, E, G, B}), G},
  }};
  return table;
}
