/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Next() decodes a code point and
 * moves the index on by at least one byte, which is what guarantees that the loop in ToUtf16 ends.
 */
#include "foundation/Utf16.h"

#include "engine/Utf8.h"

namespace foundation {
namespace {

// Decodes one code point; malformed bytes read as U+FFFD one byte at a time.
char32_t Next(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b < 0x80) {
    ++i;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    cp = b & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    // A sequence that is cut short gives up only its lead byte, so the byte that broke it is
    // decoded afresh: E3 41 reads as U+FFFD and then "A".
    if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result, since no code point takes more UTF-16 units than UTF-8 bytes.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = Next(utf8, i);
    // Code points above the 16-bit range become a surrogate pair: U+1F600 leaves 0xF600, whose
    // upper bits 0x3D give D83D and lower bits 0x200 give DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string FromUtf16(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      engine::AppendUtf8(
          out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u < 0xE000) {
      engine::AppendUtf8(out, 0xFFFD);
    } else {
      engine::AppendUtf8(out, u);
    }
  }
  return out;
}

// Converts the whole text just to count it, and a surrogate pair counts as two.
size_t Utf16Length(std::string_view utf8) {
  return ToUtf16(utf8).size();
}

}  // namespace foundation
