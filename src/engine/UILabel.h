#pragma once
// A text widget. Colour codes ("[RRGGBB]" ... "[-]") colour parts of the text; the label's own
// colour is the colour outside every code, and its alpha fades the whole text.
//
// Layout measures with fixed metrics (engine/TextFit.h: half the font size for ASCII, the full
// size for everything else, one font size per line), so game logic that reads printed sizes is
// the same with or without a window; the renderer fits the real glyphs into that box. A label
// that shrinks its content prints at the largest size up to its font size at which its text,
// wrapped to its width, fits its box.
#include <string>
#include <tuple>
#include <vector>

#include "engine/TextFit.h"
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
  using LineRange = TextLine;
  std::vector<LineRange> LayoutLines(const std::vector<char32_t>& plain) const;
  // Width and height of the printed text in layout units.
  Vector2 printedSize() const;
  // The font size the text prints at: shrunk to fit its box, or the font size.
  int printedFontSize() const;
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
  mutable std::tuple<uint64_t, int, int, int, int, int, bool> fitKey_{};
  mutable int fitSize_ = 0;
};

}  // namespace engine
