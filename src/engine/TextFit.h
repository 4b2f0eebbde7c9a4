#pragma once
// Where lines of text may break and the largest size at which a text fits a box, with the
// labels' fixed metrics (half the size for ASCII, the full size for everything else, one size
// per line). Labels lay out with it, and the stand-in art letters its pictures with it, so a
// label and a lettered button shrink and wrap the same way.
//
// Lines break at spaces (the space is dropped) and, in Japanese, between phrases, never inside a
// word: after a stop or a closing bracket, before an opening one, where a phrase's trailing kana
// meet the next word (kanji, katakana, letters), after a particle that follows a word in kanji
// or katakana, and between a kanji word and a katakana one. A kanji compound, a katakana word, a
// verb and its ending, a number and its counter stay whole. Japanese keeps its kinsoku: no line
// begins with a stop, a closing bracket, a small kana or the long vowel, none ends with an
// opening bracket. A word longer than the line keeps a line of its own.
#include <string>
#include <vector>

namespace engine {

struct TextLine {
  size_t begin = 0, end = 0;  // [begin, end) of the characters
};

// The advance of one character at `size`.
float TextAdvance(char32_t c, int size);
float TextWidth(const std::u32string_view& text, int size);

// `text` broken into lines no wider than `width` (where it may break) at `size`; with `wrap`
// false only at its own line ends.
std::vector<TextLine> BreakLines(const std::vector<char32_t>& text, float width, int size,
                                 bool wrap = true);

struct TextBox {
  float width = 0, height = 0;
  int spacingY = 0;  // between lines
  int maxLines = 0;  // 0: any
};

// Whether `text` at `size`, broken to the box's width, lies inside the box: no line wider, the
// lines not taller, none past maxLines.
bool FitsAt(const std::vector<char32_t>& text, const TextBox& box, int size);

// A text shrinks to stay unbroken down to three quarters of the size it would break at, and not
// below this size, the smallest that still reads on the smaller game areas.
inline constexpr int kSmallestUnbroken = 14;

// The largest size up to `size` at which `text` fits the box (1 when none does), or a little
// smaller when that keeps it on its own lines (see kSmallestUnbroken).
int FitSize(const std::vector<char32_t>& text, const TextBox& box, int size);

}  // namespace engine
