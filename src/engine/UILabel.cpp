#include "engine/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/LabelMarkup.h"

namespace engine {

void UILabel::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  ++revision_;
  if (overflow == Overflow::ResizeFreely || overflow == Overflow::ResizeHeight) {
    Vector2 size = printedSize();
    if (overflow == Overflow::ResizeFreely)
      width = std::max(1, static_cast<int>(std::ceil(size.x)));
    height = std::max(1, static_cast<int>(std::ceil(size.y)));
  }
}

float UILabel::GlyphAdvance(char32_t c, int size) {
  return c < 0x80 ? size * 0.5f : static_cast<float>(size);
}

float UILabel::MeasureWidth(const std::string& line, int size) {
  float w = 0;
  for (char32_t c : DecodeUtf8(line)) w += GlyphAdvance(c, size);
  return w;
}

namespace {

// Characters set one by one (Japanese, Chinese, Korean, full-width forms): a line may break
// between any two of them, and between one of them and a Latin word.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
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

}  // namespace

// Lines break at spaces (the space is dropped) and between CJK characters, never inside a word:
// a word longer than the line keeps a line of its own (the renderer shrinks it to fit).
std::vector<UILabel::LineRange> UILabel::LayoutLines(const std::vector<char32_t>& plain) const {
  std::vector<LineRange> lines;
  const bool wrap = overflow != Overflow::ResizeFreely;
  const float limit = static_cast<float>(width) + 0.01f;
  const float space = GlyphAdvance(' ', fontSize);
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
    if (i > begin && c != ' ' && plain[i - 1] != ' ' && (IsCjk(c) || IsCjk(plain[i - 1])) &&
        !NoLineStart(c) && !NoLineEnd(plain[i - 1])) {
      breakAt = i;
      breakOnSpace = false;
      widthAtBreak = lineWidth;
    }
    float advance = GlyphAdvance(c, fontSize);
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
  if (maxLineCount > 0 && static_cast<int>(lines.size()) > maxLineCount) lines.resize(maxLineCount);
  return lines;
}

std::vector<std::string> UILabel::printedLines() const {
  auto plain = DecodeUtf8(supportEncoding ? StripColorCodes(text_) : text_);
  std::vector<std::string> out;
  for (auto& r : LayoutLines(plain)) {
    std::string line;
    for (size_t i = r.begin; i < r.end; ++i) AppendUtf8(line, plain[i]);
    out.push_back(std::move(line));
  }
  return out;
}

Vector2 UILabel::printedSize() const {
  auto lines = printedLines();
  float w = 0;
  for (auto& l : lines) w = std::max(w, MeasureWidth(l, fontSize));
  float h =
      static_cast<float>(lines.size()) * fontSize + static_cast<float>(lines.size() - 1) * spacingY;
  if (text_.empty()) h = 0;
  return {w, h};
}

UILabel::Alignment UILabel::effectiveAlignment() const {
  if (alignment != Alignment::Automatic) return alignment;
  float px = PivotOffset(pivot).x;
  return px < 0.25f ? Alignment::Left : px > 0.75f ? Alignment::Right : Alignment::Center;
}

}  // namespace engine
