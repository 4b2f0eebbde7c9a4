// Labels wrap at spaces and between CJK characters, never inside a word, in English, Japanese
// and both mixed. Layout metrics: ASCII is half the font size wide, everything else the full
// size; at font size 20 an ASCII glyph is 10 units, a kana 20.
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
      // Mixed: a Latin word stays whole beside Japanese
      {100, "ステージSameColor", {"ステージ", "SameColor"}},
      {110, "Lv.10 ねこハウス", {"Lv.10 ねこ", "ハウス"}},
      {100, "ボタンEnglishです", {"ボタン", "Englishで", "す"}},
  };
  engine::Engine engine;
  auto* l = engine.CreateObject("l")->AddComponent<UILabel>();
  l->fontSize = 20;
  for (auto& c : cases) {
    l->SetDimensions(c.width, 20);
    l->setText(c.text);
    EXPECT_EQ(l->printedLines(), c.want) << c.text << " in " << c.width;
  }
}

}  // namespace
