/*
 * Checks a typed name and returns it trimmed, or the reason it is refused. The bytes are decoded
 * to code points first, so trimming, the control character test and the length all work on
 * characters; the result is then cut from the original bytes. RefusalText words the verdict for
 * the player.
 */
#include "house/HouseName.h"
#include "engine/GameObject.h"

#include <cstdint>
#include <vector>

namespace housename {
namespace {

// Decodes UTF-8 strictly (no overlongs, no surrogates, nothing above U+10FFFF).
bool Decode(const std::string& s, std::vector<char32_t>& out) {
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<uint8_t>(s[i]);
    int extra = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xE  ? 2
                : (b >> 3) == 0x1E ? 3
                                   : -1;
    // Refuses a byte that cannot start a character, and a character cut off by the end of the
    // string, before its later bytes are read.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
    // The mask keeps the lead byte's payload bits. For E3 81 82 it leaves 3, and the two following
    // bytes make it 0x3042.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<uint8_t>(s[i + k]);
      if ((n & 0xC0) != 0x80) return false;
      c = (c << 6) | (n & 0x3F);
    }
    // The smallest value each length may encode. C0 80 decodes to 0, below 0x80, so it is refused
    // as overlong.
    static const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x85;
}

}  // namespace

Checked Check(const std::string& typed, int maxCharacters) {
  std::vector<char32_t> cps;
  if (!Decode(typed, cps)) return {Verdict::NotText, {}};
  // Trimming comes before the other tests, so a tab at either end is dropped while one inside the
  // name is refused, and outer spaces do not count towards the length.
  size_t begin = 0, end = cps.size();
  while (begin < end && IsSpace(cps[begin])) ++begin;
  while (end > begin && IsSpace(cps[end - 1])) --end;
  for (size_t i = begin; i < end; ++i) {
    if (IsControl(cps[i])) return {Verdict::ControlCharacter, {}};
  }
  if (static_cast<int>(end - begin) > maxCharacters) return {Verdict::TooLong, {}};
  // Cut the original bytes at the trimmed characters' bounds.
  size_t byteBegin = 0, byteEnd = typed.size(), k = 0;
  for (size_t i = 0; i < typed.size(); ++i) {
    // Continuation bytes are skipped, so k counts characters. An ideographic space, "ab" and a
    // space give begin 1 and end 3, which are bytes 3 and 5. When nothing is trimmed at the end,
    // byteEnd stays at the string's size.
    if ((static_cast<uint8_t>(typed[i]) & 0xC0) == 0x80) continue;
    if (k == begin) byteBegin = i;
    if (k == end) {
      byteEnd = i;
      break;
    }
    ++k;
  }
  // A blank name needs its own return: byteBegin would still be 0 and the cut would give back all
  // the spaces.
  if (begin == end) return {Verdict::Accepted, {}};
  return {Verdict::Accepted, typed.substr(byteBegin, byteEnd - byteBegin)};
}

std::string RefusalText(Verdict verdict, int maxCharacters, bool japanese) {
  std::string n = std::to_string(maxCharacters);
  switch (verdict) {
    case Verdict::TooLong:
      return japanese ? n + "文字以内で入力してください" : "in " + n + " characters or less.";
    case Verdict::ControlCharacter:
    case Verdict::NotText:
      return japanese ? "使えない文字が入っています"
                      : "The name has characters that cannot be used.";
    case Verdict::Accepted:
      break;
  }
  return {};
}

}  // namespace housename
