/*
 * Fixes the integers that stand for cell kinds and the tables and tests built on them. Plain kinds
 * fill 0 to 4 and stones fill 6 to 11, so the tests below are range comparisons and the sprite
 * tables are plain arrays. Renumbering a kind therefore means moving its table entry and checking
 * every range that spans it.
 */
#pragma once
// Kind numbers of the board's cells, the palette and the layout character tables.
#include <array>
#include <string_view>

namespace bubble {

enum Kind : int {
  kPlain0 = 0,
  kInert = 5,
  kGreyStone = 6,
  kColorStone0 = 7,
  kColorBomb = 12,
  kClean = 13,
  kCloud = 14,
  kBomb = 15,
  kRainbow = 16,
  kWidth = 17,
  kHeight = 18,
  kSomecolorDestroy = 19,
  kInfection = 20,
  kProliferation = 21,
  kTreasur = 22,
  kTimeSkull = 23,
  kTimeHindrance = 24,
  kTiemBase = 25,
  kSkull = 26,
  kWidthCreate = 27,
  kHeightCreate = 28,
  kKindCount = 29,
};

inline constexpr int kNormalBubbleNum = 5;
inline constexpr int kColorStoneIndex = 7;

// Kind 5, kInert, directly follows the plain range and is not part of it.
inline constexpr bool IsPlain(int kind) {
  return kind >= 0 && kind < kNormalBubbleNum;
}
// -1 for the grey stone, 0..4 for a colour stone, anything else is not a stone.
inline constexpr int StoneColor(int kind) {
  return kind - kColorStoneIndex;
}
// True for kinds 6 to 11: kind 6 gives -1, kind 11 gives 4, and kind 12, kColorBomb, gives 5 and
// falls out.
inline constexpr bool IsStone(int kind) {
  return StoneColor(kind) >= -1 && StoneColor(kind) <= kNormalBubbleNum - 1;
}
inline constexpr bool IsColorStone(int kind) {
  return kind >= kColorStoneIndex && kind < kColorStoneIndex + kNormalBubbleNum;
}

// Indexed by Kind, so the order must match the enum. Kinds 23 and 26 share one picture.
inline constexpr std::array<std::string_view, kKindCount> kSpriteNames{
    "block_1_1",  "block_2_1",  "block_3_1",  "block_4_1",  "block_5_1",  "block_7_1",
    "block_8_1",  "block_9_1",  "block_10_1", "block_11_1", "block_12_1", "block_14_1",
    "block_15_1", "block_17_1", "block_16_1", "block_18_1", "block_19_1", "block_20_1",
    "block_21_1", "block_22_1", "block_23_1", "block_24_1", "block_27_1", "block_28_1",
    "block_31_1", "block_32_1", "block_28_1", "block_29_1", "block_30_1"};
// In stone order with the grey one first, so the index is StoneColor(kind) + 1: kind 9 gives 2 + 1
// = 3, block_11_2, the partner of block_11_1 above.
inline constexpr std::array<std::string_view, 6> kSpriteBreakStoneNames{
    "block_8_2", "block_9_2", "block_10_2", "block_11_2", "block_12_2", "block_14_2"};
inline constexpr std::string_view kQuestionSprite = "block_25_1";
inline constexpr std::string_view kStarSprite = "block_26_1";
inline constexpr std::string_view kCountdownPrefix = "num_";

inline constexpr std::array<char, 3> kItemBubblesChar{'w', 'v', '='};
inline constexpr std::array<char, 7> kRandomBotherBubblesChar{'0', 'z', '&', '%', ';', '<', '>'};
inline constexpr std::array<char, 6> kTreasureBubblesChar{'w', 'v', '~', '|', '=', 's'};

// The pre-stage items chosen on the map.
enum class Item : int { Bomb = 0, AllColor = 1, SameColor = 2, Reflection = 3, Max = 4 };

enum class Status : int { Wait = 0, Swap = 1, Shot = 2, Fall = 3 };
enum class Release : int { Normal = 0, Fall = 1, Stone = 2, Colorful = 3, ColorfulFall = 4 };

// What a cell's overlay shows.
enum class Overlay : int { None, TargetMark, Question, Countdown };

}  // namespace bubble
