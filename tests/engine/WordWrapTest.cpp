// Labels wrap at spaces and between Japanese phrases, never inside a word, in English, Japanese
// and both mixed, and a label that shrinks its content prints at the largest size that fits, or
// a little smaller where that keeps it from breaking a line. Layout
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
      // Japanese: between phrases, never before a stop or a small kana
      {140, "寝心地はまぁそれなり。", {"寝心地は", "まぁそれなり。"}},
      {80, "ねこです。よろしく", {"ねこです。", "よろしく"}},
      {40, "ちょっと", {"ちょっと"}},  // kana alone never breaks apart
      {80, "「ねこ」です", {"「ねこ」", "です"}},
      // nor inside a kanji compound, nor a verb from its ending
      {120, "レベル7で解放", {"レベル7で", "解放"}},
      {140, "手軽に猫鍋が出来ちゃう", {"手軽に猫鍋が", "出来ちゃう"}},
      {260,
       "ゲームデータを引き継いでプレイすることができます。",
       {"ゲームデータを引き継いで", "プレイすることができます。"}},
      {60, "お顔もキュート", {"お顔も", "キュート"}},
      {60, "引き継いで", {"引き継いで"}},
      // nor inside a word written in katakana, nor between it and its particle
      {40, "ベッドです", {"ベッドです"}},
      {100, "ねこのベッド。", {"ねこの", "ベッド。"}},
      {80, "高級ベッド", {"高級", "ベッド"}},
      // Mixed: a Latin word and a number stay whole beside Japanese
      {100, "ねこのSameColor", {"ねこの", "SameColor"}},
      {110, "Lv.10 ねこハウス", {"Lv.10 ねこ", "ハウス"}},
      {100, "3時間で200ダイヤ", {"3時間で", "200ダイヤ"}},
      {60, "ステージ10", {"ステージ10"}},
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
      {100, 40, 0, "ねこねこねこ", 16, {"ねこねこねこ"}},  // kana shrink rather than break
      {100, 40, 0, "寝心地はまぁそれなり", 16, {"寝心地は", "まぁそれなり"}},
      // shrinking a little keeps a text on its own lines rather than break it
      {120, 40, 0, "レベル7で解放", 18, {"レベル7で解放"}},
      {130, 40, 0, "Release at level7", 15, {"Release at level7"}},
      // but by no more than a quarter
      {100, 40, 0, "Release at level7", 20, {"Release at", "level7"}},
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
