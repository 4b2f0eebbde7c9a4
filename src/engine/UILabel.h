#pragma once
// A text widget. Colour codes ("[RRGGBB]" ... "[-]") colour parts of the text; the label's own
// colour is the colour outside every code, and its alpha fades the whole text.
//
// Layout measures with fixed metrics (half the font size for ASCII, the full size for everything
// else, one font size per line), so game logic that reads printed sizes is the same with or
// without a window; the renderer fits the real glyphs into that box.
#include <string>
#include <vector>

#include "engine/UIWidget.h"

namespace engine {

class UILabel : public Behaviour<UILabel, UIWidget> {
 public:
  enum class Alignment { Automatic, Left, Center, Right };
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

  int fontSize = 20;
  Alignment alignment = Alignment::Automatic;
  Overflow overflow = Overflow::ShrinkContent;
  bool supportEncoding = true;
  int spacingY = 0;
  int maxLineCount = 0;  // 0: any

  const std::string& text() const { return text_; }
  void setText(std::string t);

  Kind kind() const override { return Kind::Label; }
  bool IsText() const override { return true; }

  // The text without colour codes, broken into the lines it prints as.
  std::vector<std::string> printedLines() const;
  // The same as ranges [begin, end) of the characters of `plain` (the decoded text without codes).
  struct LineRange {
    size_t begin = 0, end = 0;
  };
  std::vector<LineRange> LayoutLines(const std::vector<char32_t>& plain) const;
  // Width and height of the printed text in layout units.
  Vector2 printedSize() const;
  // The horizontal alignment after resolving Automatic from the pivot.
  Alignment effectiveAlignment() const;
  // Changes whenever anything that affects the rasterised text changes.
  uint64_t revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

  static float GlyphAdvance(char32_t c, int fontSize);
  static float MeasureWidth(const std::string& line, int fontSize);

 private:
  std::string text_;
  uint64_t revision_ = 1;
};

}  // namespace engine
