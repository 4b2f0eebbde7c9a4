#include "engine/TextFit.h"

#include <algorithm>

namespace engine {
namespace {

// Characters set one by one (Japanese, Chinese, Korean, full-width forms).
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Katakana with its long vowel and iteration marks, full and half width.
bool IsKatakana(char32_t c) {
  return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) ||
         (c >= 0xFF66 && c <= 0xFF9F);
}
bool IsHiragana(char32_t c) {
  return c >= 0x3041 && c <= 0x309F;
}
bool IsKanji(char32_t c) {
  return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c == U'々' || c == U'〆' ||
         c == U'ヶ';
}
// Full-width letters and digits read as Latin ones.
bool IsLatin(char32_t c) {
  return (c < 0x80 && c != ' ') || (c >= 0xFF10 && c <= 0xFF5A);
}

// Marks that never begin a line (closing brackets, stops, small kana, the long vowel) and
// brackets that never end one.
bool NoLineStart(char32_t c) {
  static const std::u32string marks =
      U"、。，．・：；？！）」』】〕〉》ー…‥～〜ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?),.:"
      U";";
  return marks.find(c) != std::u32string::npos;
}
bool NoLineEnd(char32_t c) {
  static const std::u32string marks = U"（「『【〔〈《([";
  return marks.find(c) != std::u32string::npos;
}

// Particles that close a phrase when they follow its kanji or katakana word: a line may end
// after them even before more kana ("寝心地は|まぁ").
bool ClosesPhrase(char32_t c) {
  return c == U'は' || c == U'が' || c == U'を' || c == U'も' || c == U'へ';
}

// The particles that may follow a word written in kanji.
bool Particle(char32_t c) {
  static const std::u32string particles = U"にをはがでとものへや";
  return particles.find(c) != std::u32string::npos;
}

// Whether a line may end between `before` and `after` (neither a space), looking one further
// back. Japanese breaks between phrases, not inside words: after its stops and closing brackets,
// before an opening one, and where a phrase's trailing kana meet the next word's kanji, katakana
// or letters. A kanji compound, a katakana word, a verb with its ending, a word with its
// particles and a number with its counter stay together; a Latin word breaks only at spaces.
bool MayBreakBetween(char32_t earlier, char32_t before, char32_t after) {
  if (NoLineStart(after) || NoLineEnd(before)) return false;
  if (!IsCjk(after) && !IsCjk(before)) return false;
  if (NoLineStart(before) && !IsKatakana(before) && !IsHiragana(before)) return true;
  if (NoLineEnd(after)) return true;
  if (IsHiragana(before)) {
    // The honorific prefixes belong to the word after them.
    if ((before == U'お' || before == U'ご') && !IsHiragana(earlier)) return false;
    // One kana between kanji is a word's own ("引き継ぐ") unless it is a particle ("手軽に猫").
    if (IsKanji(earlier) && IsKanji(after)) return Particle(before);
    if (IsKanji(after) || IsKatakana(after) || IsLatin(after)) return true;
    return IsHiragana(after) && ClosesPhrase(before) && (IsKanji(earlier) || IsKatakana(earlier));
  }
  // Symbols (a star, a note, a heart) stand apart from the words beside them.
  auto word = [](char32_t c) { return IsKanji(c) || IsKatakana(c) || IsHiragana(c) || IsLatin(c); };
  if (!word(before) || !word(after)) return true;
  // A word in kanji may be followed by one in katakana ("高級|ベッド").
  return IsKanji(before) && IsKatakana(after);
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
    if (i > begin && c != ' ' && plain[i - 1] != ' ' &&
        MayBreakBetween(i >= 2 ? plain[i - 2] : U' ', plain[i - 1], c)) {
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
  int fit = 1;
  for (int s = size; s > 1; --s)
    if (FitsAt(text, box, s)) {
      fit = s;
      break;
    }
  // A text that had to break a line shrinks a little more instead when that keeps it on its own
  // lines.
  const size_t ownLines = static_cast<size_t>(std::count(text.begin(), text.end(), U'\n')) + 1;
  if (BreakLines(text, box.width, fit).size() == ownLines) return fit;
  const int smallest = std::max(kSmallestUnbroken, (fit * 3 + 3) / 4);
  for (int s = fit - 1; s >= smallest; --s)
    if (FitsAt(text, box, s) && BreakLines(text, box.width, s).size() == ownLines) return s;
  return fit;
}

}  // namespace engine
