/*
 * Turns a label's text into lines, a font size and a printed size, all from fixed metrics.
 * printedSize measures the lines of printedLines, which LayoutLines breaks at the size
 * printedFontSize chooses. setText runs that chain at once when the box follows the text, so width
 * and height are current when it returns.
 */
#include "engine/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/LabelMarkup.h"
#include "engine/TextFit.h"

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
  return TextAdvance(c, size);
}

// Colour codes count as ordinary characters here, so the line must already be stripped of them.
float UILabel::MeasureWidth(const std::string& line, int size) {
  auto plain = DecodeUtf8(line);
  return TextWidth(std::u32string_view(plain.data(), plain.size()), size);
}

int UILabel::printedFontSize() const {
  if (overflow != Overflow::ShrinkContent || text_.empty()) return fontSize;
  // The key holds the fields the fit depends on, so writing one directly, such as width, refits on
  // the next call. It starts with revision 0 while revision_ starts at 1, so the first call
  // computes.
  auto key =
      std::make_tuple(revision_, width, height, fontSize, spacingY, maxLineCount, supportEncoding);
  if (fitKey_ != key) {
    fitKey_ = key;
    auto plain = DecodeUtf8(supportEncoding ? StripColorCodes(text_) : text_);
    fitSize_ = FitSize(
        plain, {static_cast<float>(width), static_cast<float>(height), spacingY, maxLineCount},
        fontSize);
  }
  return fitSize_;
}

std::vector<UILabel::LineRange> UILabel::LayoutLines(const std::vector<char32_t>& plain) const {
  auto lines = BreakLines(plain, static_cast<float>(width), printedFontSize(),
                          overflow != Overflow::ResizeFreely);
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
  const int size = printedFontSize();
  float w = 0;
  for (auto& l : lines) w = std::max(w, MeasureWidth(l, size));
  // Spacing goes between lines only: three lines at size 20 with spacingY 4 give 60 + 8 = 68.
  float h =
      static_cast<float>(lines.size()) * size + static_cast<float>(lines.size() - 1) * spacingY;
  if (text_.empty()) h = 0;
  return {w, h};
}

UILabel::Alignment UILabel::effectiveAlignment() const {
  if (alignment != Alignment::Automatic) return alignment;
  float px = PivotOffset(pivot).x;
  return px < 0.25f ? Alignment::Left : px > 0.75f ? Alignment::Right : Alignment::Center;
}

}  // namespace engine
