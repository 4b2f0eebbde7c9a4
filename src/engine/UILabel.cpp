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

std::vector<UILabel::LineRange> UILabel::LayoutLines(const std::vector<char32_t>& plain) const {
  std::vector<LineRange> lines;
  bool wrap = overflow != Overflow::ResizeFreely;
  float limit = static_cast<float>(width);
  size_t begin = 0, lastSpace = std::string::npos;
  float lineWidth = 0, widthAtSpace = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    char32_t c = plain[i];
    if (c == '\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      lineWidth = 0;
      lastSpace = std::string::npos;
      continue;
    }
    float advance = GlyphAdvance(c, fontSize);
    if (wrap && i > begin && lineWidth + advance > limit + 0.01f) {
      if (c == ' ') {
        // The space that overflows becomes the break.
        lines.push_back({begin, i});
        begin = i + 1;
        lineWidth = 0;
        lastSpace = std::string::npos;
        continue;
      }
      if (lastSpace != std::string::npos && lastSpace > begin) {
        // Break at the last space of an ASCII line; Japanese breaks anywhere.
        lines.push_back({begin, lastSpace});
        begin = lastSpace + 1;
        lineWidth -= widthAtSpace + GlyphAdvance(' ', fontSize);
      } else {
        lines.push_back({begin, i});
        begin = i;
        lineWidth = 0;
      }
      lastSpace = std::string::npos;
    }
    if (c == ' ') {
      lastSpace = i;
      widthAtSpace = lineWidth;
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
