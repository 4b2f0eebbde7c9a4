#include "engine/TextFit.h"

#include <algorithm>

namespace engine {
namespace {

// Characters set one by one (Japanese, Chinese, Korean, full-width forms): a line may break
// between two of them, and between one of them and a Latin word.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Katakana with its long vowel and iteration marks, full and half width: the letters of a word
// written in katakana, which a line does not break inside.
bool IsKatakana(char32_t c) {
  return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) ||
         (c >= 0xFF66 && c <= 0xFF9F);
}

// Marks that never begin a line (closing brackets, stops, small kana, the long vowel) and
// brackets that never end one.
bool NoLineStart(char32_t c) {
  static const std::u32string marks =
      U"、。，．・：；？！）」』】〕〉》ー…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?),.:;";
  return marks.find(c) != std::u32string::npos;
}
bool NoLineEnd(char32_t c) {
  static const std::u32string marks = U"（「『【〔〈《([";
  return marks.find(c) != std::u32string::npos;
}

// Whether a line may end between `before` and `after` (neither a space).
bool MayBreakBetween(char32_t before, char32_t after) {
  if (!IsCjk(after) && !IsCjk(before)) return false;
  if (NoLineStart(after) || NoLineEnd(before)) return false;
  return !(IsKatakana(before) && IsKatakana(after));
}

}  // namespace

float TextAdvance(char32_t c, int size) {
  return c < 0x80 ? size * 0.5f : static_cast<float>(size);
}

float TextWidth(const std::u32string_view& text, int size) {
  float w = 0;
  for (char32_t c : text) w += TextAdvance(c, size);
  return w;
}

std::vector<TextLine> BreakLines(const std::vector<char32_t>& plain, float width, int size,
                                 bool wrap) {
  std::vector<TextLine> lines;
  const float limit = width + 0.01f;
  const float space = TextAdvance(' ', size);
  size_t begin = 0;
  size_t breakAt = std::string::npos;  // the last place this line may end
  bool breakOnSpace = false;           // that place is a space, dropped with the break
  float lineWidth = 0, widthAtBreak = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    char32_t c = plain[i];
    if (c == '\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      lineWidth = 0;
      breakAt = std::string::npos;
      continue;
    }
    if (i > begin && c != ' ' && plain[i - 1] != ' ' && MayBreakBetween(plain[i - 1], c)) {
      breakAt = i;
      breakOnSpace = false;
      widthAtBreak = lineWidth;
    }
    float advance = TextAdvance(c, size);
    if (wrap && i > begin && lineWidth + advance > limit) {
      if (c == ' ') {
        // The space that overflows becomes the break.
        lines.push_back({begin, i});
        begin = i + 1;
        lineWidth = 0;
        breakAt = std::string::npos;
        continue;
      }
      if (breakAt != std::string::npos && breakAt > begin) {
        lines.push_back({begin, breakAt});
        begin = breakAt + (breakOnSpace ? 1 : 0);
        lineWidth -= widthAtBreak + (breakOnSpace ? space : 0);
        breakAt = std::string::npos;
      }
      // Otherwise the line is one word so far: it runs on to the next place it may break.
    }
    if (c == ' ') {
      breakAt = i;
      breakOnSpace = true;
      widthAtBreak = lineWidth;
    }
    lineWidth += advance;
  }
  lines.push_back({begin, plain.size()});
  return lines;
}

bool FitsAt(const std::vector<char32_t>& text, const TextBox& box, int size) {
  auto lines = BreakLines(text, box.width, size);
  if (box.maxLines > 0 && static_cast<int>(lines.size()) > box.maxLines) return false;
  float h =
      static_cast<float>(lines.size()) * size + static_cast<float>(lines.size() - 1) * box.spacingY;
  if (h > box.height + 0.01f) return false;
  for (const TextLine& l : lines) {
    std::u32string_view line(text.data() + l.begin, l.end - l.begin);
    if (TextWidth(line, size) > box.width + 0.01f) return false;
  }
  return true;
}

int FitSize(const std::vector<char32_t>& text, const TextBox& box, int size) {
  for (int s = size; s > 1; --s)
    if (FitsAt(text, box, s)) return s;
  return 1;
}

}  // namespace engine
