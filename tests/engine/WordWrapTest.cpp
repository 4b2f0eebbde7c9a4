// Labels wrap at spaces and between CJK characters, never inside a word, in English, Japanese
// and both mixed, and a label that shrinks its content prints at the largest size that fits. Layout
// metrics: ASCII is half the font size wide, everything else the full size; at font size 20 an
// ASCII glyph is 10 units, a kana 20.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/UILabel.h"

namespace {

using engine::UILabel;
using Lines = std::vector<std::string>;

TEST(WordWrap, BreaksOnlyWhereALineMayEnd) {
  struct Case {
    int width;
    const char* text;
    Lines want;
  } cases[] = {
      // English
      {100, "Same color bubble", {"Same color", "bubble"}},
      {60, "English", {"English"}},  // a word wider than the line keeps a line of its own
      {100, "SameColorBreakBubble now", {"SameColorBreakBubble", "now"}},
      {100, "a SameColorBreakBubble", {"a", "SameColorBreakBubble"}},
      {100, "one two\nthree", {"one two", "three"}},
      // Japanese: anywhere between characters, but never before a stop or a small kana
      {60, "ねこがすきです", {"ねこが", "すきで", "す"}},
      {80, "ねこです。よろしく", {"ねこで", "す。よろ", "しく"}},
      {40, "ちょっと", {"ちょっ", "と"}},
      {80, "「ねこ」です", {"「ねこ」", "です"}},
      // nor inside a word written in katakana
      {40, "ベッドです", {"ベッド", "です"}},
      {100, "ねこのベッド。", {"ねこの", "ベッド。"}},
      // Mixed: a Latin word stays whole beside Japanese
      {100, "ステージSameColor", {"ステージ", "SameColor"}},
      {110, "Lv.10 ねこハウス", {"Lv.10 ねこ", "ハウス"}},
      {100, "ボタンEnglishです", {"ボタン", "Englishで", "す"}},
  };
  engine::Engine engine;
  auto* l = engine.CreateObject("l")->AddComponent<UILabel>();
  l->fontSize = 20;
  l->overflow = UILabel::Overflow::ResizeHeight;  // wraps at its font size, never shrinks
  for (auto& c : cases) {
    l->SetDimensions(c.width, 20);
    l->setText(c.text);
    EXPECT_EQ(l->printedLines(), c.want) << c.text << " in " << c.width;
  }
}

TEST(WordWrap, AShrinkingLabelPrintsAtTheLargestSizeThatFitsItsBox) {
  struct Case {
    int width, height, maxLines;
    const char* text;
    int want;
    Lines lines;
  } cases[] = {
      {100, 60, 0, "hello world again", 20, {"hello", "world", "again"}},
      {100, 20, 0, "hello world again", 11, {"hello world again"}},  // one line, not a third
      {100, 40, 0, "ねこねこねこ", 20, {"ねこねこね", "こ"}},
      {100, 40, 1, "ねこねこねこ", 16, {"ねこねこねこ"}},
      {112, 40, 0, "How to play", 20, {"How to play"}},
      {40, 20, 0, "", 20, {""}},
  };
  engine::Engine engine;
  auto* l = engine.CreateObject("l")->AddComponent<UILabel>();
  l->fontSize = 20;
  for (auto& c : cases) {
    l->SetDimensions(c.width, c.height);
    l->maxLineCount = c.maxLines;
    l->setText(c.text);
    EXPECT_EQ(l->printedFontSize(), c.want) << c.text << " in " << c.width << "x" << c.height;
    EXPECT_EQ(l->printedLines(), c.lines) << c.text;
  }
}

}  // namespace
