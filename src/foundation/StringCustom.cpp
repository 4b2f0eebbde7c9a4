/*
 * Joins, cuts, compares and searches texts, and fills numbered markers in a template. The cutting
 * functions convert to 16-bit units, cut there and convert back, so a character of several bytes
 * is not split by a byte count. Comparing, searching and marker filling work on the bytes
 * directly. No function keeps state or changes its arguments; each builds a new text, and
 * OrderReplace relies on that by copying stretches from the untouched input.
 */
#include "foundation/StringCustom.h"

#include <algorithm>
#include <string_view>

#include "foundation/Utf16.h"

namespace foundation {

std::string TextHelpers::Append(const TextArray& texts) {
  std::string out;
  for (auto& t : texts) {
    if (t) out += *t;
  }
  return out;
}

std::string TextHelpers::Append(const ValueArray& values) {
  std::string out;
  for (auto& v : values) out += TextOf(v);
  return out;
}

// A text shorter than `length` comes back whole, and a negative length counts as 0 and gives the
// empty text. "abcde" with 3 gives "abc".
std::string TextHelpers::SubstringLeft(const std::string& target, int length) {
  std::u16string t = ToUtf16(target);
  if (static_cast<int>(t.size()) < length) return target;
  return FromUtf16(std::u16string_view(t).substr(0, std::max(length, 0)));
}

std::string TextHelpers::SubstringRight(const std::string& target, int length) {
  std::u16string t = ToUtf16(target);
  if (static_cast<int>(t.size()) < length) return target;
  // Clamped before the subtraction below: together with the early return this keeps n between 0
  // and the size, so the start cannot wrap. "abcde" with 2 starts at index 3 and gives "de".
  size_t n = static_cast<size_t>(std::max(length, 0));
  return FromUtf16(std::u16string_view(t).substr(t.size() - n));
}

std::string TextHelpers::SubstringMiddle(const std::string& target, int start) {
  std::u16string t = ToUtf16(target);
  // A start equal to the size is still valid and gives the last unit; 0, negative or larger starts
  // give the empty text.
  if (start < 1 || static_cast<int>(t.size()) < start) return "";
  return FromUtf16(std::u16string_view(t).substr(start - 1));
}

std::string TextHelpers::SubstringMiddle(const std::string& target, int start, int length) {
  std::u16string t = ToUtf16(target);
  int size = static_cast<int>(t.size());
  if (start < 1 || size < start) return "";
  // The last wanted position is start + length - 1; when it lies past the end, the rest of the
  // text is taken. For "abcde", start 4 and length 5 ask for position 8 and give "de", while start
  // 2 and length 3 end at 4 and give "bcd".
  if (size < start + length - 1) return FromUtf16(std::u16string_view(t).substr(start - 1));
  return FromUtf16(std::u16string_view(t).substr(start - 1, std::max(length, 0)));
}

bool TextHelpers::CompareLikeSize(const std::string& a, const std::string& b) {
  // The size test comes first because std::equal reads as many bytes from b as a has. Bytes
  // outside A-Z must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) {
             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(x) == lower(y);
         });
}

bool TextHelpers::HasString(const std::string& target, const std::string& word) {
  // find would report an empty word at position 0, so without this test it would count as
  // contained.
  if (target.empty() || word.empty()) return false;
  return target.find(word) != std::string::npos;
}

}  // namespace foundation

namespace Zorvan {

std::string StringCustom::Append(const std::string& top, const foundation::TextArray& texts) {
  // An array that holds only absent elements is not empty, so it gives `top` alone.
  if (top.empty() || texts.empty()) return "";
  return top + TextHelpers::Append(texts);
}

// With two elements "a" and "b", "#1-#10" becomes "b-#10": index 10 has no element, so that marker
// stays in the text.
std::string StringCustom::OrderReplace(const std::string& before,
                                       const foundation::TextArray& after) {
  if (before.empty()) return before;
  // One pass over the original text: a marker is the prefix and a whole number ("#1" never
  // matches the start of "#10", "#01" is no marker), and replaced text is never scanned again,
  // so a replacement that holds a marker stays as it is.
  const std::string_view prefix = ReplaceWord;
  std::string text;
  text.reserve(before.size());
  size_t at = 0;
  while (at < before.size()) {
    size_t mark = before.find(prefix, at);
    if (mark == std::string::npos) break;
    text.append(before, at, mark - at);
    size_t digits = mark + prefix.size(), end = digits;
    while (end < before.size() && before[end] >= '0' && before[end] <= '9') ++end;
    const std::string number = before.substr(digits, end - digits);
    size_t index = 0;
    // The single-digit case lets "#0" through while longer numbers with a leading zero are
    // refused. At most nine digits reach stoul, so the value is at most 999999999 and the
    // conversion cannot throw.
    bool marker = !number.empty() && (number.size() == 1 || number[0] != '0') && number.size() < 10;
    if (marker) index = static_cast<size_t>(std::stoul(number));
    if (marker && index < after.size() && after[index] && !after[index]->empty()) {
      text += *after[index];
    } else {
      // Copies the prefix with its digits unchanged; for a lone "#" the digit run is empty and
      // only the prefix is copied.
      text.append(before, mark, end - mark);
    }
    at = end;
  }
  // The tail after the last marker, or the whole text when there was none.
  if (at < before.size()) text.append(before, at, std::string::npos);
  return text;
}

}  // namespace Zorvan
