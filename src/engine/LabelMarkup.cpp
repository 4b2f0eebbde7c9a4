/*
 * Turns label text with colour codes into runs of one colour, and handles UTF-8 text by character.
 * The parser walks the text once, keeping a stack of colours and a buffer of pending characters
 * that is flushed before the colour changes. Stripping codes reuses that parser and joins the
 * runs, so both agree on what counts as a code.
 */
#include "engine/LabelMarkup.h"

#include <optional>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Six digits keep the given alpha, eight replace it: "FF8000" gives 1, 128/255, 0 and `alpha`.
std::optional<Color> ParseHexColor(std::string_view hex, float alpha) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  float ch[4] = {0, 0, 0, alpha};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace

std::vector<TextRun> ParseColorCodes(std::string_view text, Color base, bool encoding) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{base};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    // Text that resumes in the same colour extends the last run, so neighbouring runs always
    // differ in colour.
    if (!runs.empty() && runs.back().color == stack.back()) {
      runs.back().text += current;
    } else {
      runs.push_back({current, stack.back()});
    }
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (encoding && text[i] == '[') {
      size_t close = text.find(']', i + 1);
      if (close != std::string_view::npos) {
        std::string_view inner = text.substr(i + 1, close - i - 1);
        if (inner == "-") {
          flush();
          // The base colour is never popped, so a surplus "[-]" is swallowed and the stack always
          // has a top.
          if (stack.size() > 1) stack.pop_back();
          i = close + 1;
          continue;
        }
        if (auto c = ParseHexColor(inner, base.a)) {
          flush();
          stack.push_back(*c);
          i = close + 1;
          continue;
        }
      }
    }
    // An unrecognised bracket adds just its '[' and scanning resumes right after it, so
    // "[[FF0000]x" prints "[" and then a red "x".
    current += text[i++];
  }
  flush();
  return runs;
}

std::string StripColorCodes(std::string_view text) {
  std::string out;
  for (auto& r : ParseColorCodes(text, Color::White())) out += r.text;
  return out;
}

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes: 0xE2 >> 4 is 14, so two
    // follow.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A stray or cut-off byte becomes one U+FFFD and decoding retries at the next byte, so a text
    // ending in E2 82 yields two.
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) bad = true;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

int Utf16Length(std::string_view text) {
  int n = 0;
  for (char32_t c : DecodeUtf8(text)) n += c >= 0x10000 ? 2 : 1;
  return n;
}

void PopLastCharacter(std::string& text) {
  if (text.empty()) return;
  // Continuation bytes have the form 10xxxxxx; stepping back over them finds the lead byte, so C3
  // A9 is erased whole.
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
}

}  // namespace engine
