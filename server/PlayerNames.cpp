/*
 * Bounds a name by walking it one UTF-8 sequence at a time, so a cut falls between characters, and
 * holds the SQL that shortens names already stored.
 */
#include "PlayerNames.h"

namespace server {
namespace {

// The length of the UTF-8 sequence starting at `s[i]`, 0 when it is not one.
size_t SequenceLength(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  // The lead byte's high bits give the length: 0xE3 gives 3, a stray 0x80 gives 0.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

const char* const kBoundNamesSql = R"(
UPDATE users SET user_name = substr(user_name, 1, 10) WHERE length(user_name) > 10;
)";

std::string BoundedName(std::string_view text) {
  std::string out;
  int characters = 0;
  for (size_t i = 0; i < text.size() && characters < kNameMaxCharacters;) {
    size_t n = SequenceLength(text, i);
    if (n == 0) break;
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (n > 1 || (b >= 0x20 && b != 0x7F)) {
      out.append(text.substr(i, n));
      ++characters;
    }
    // Control characters are passed over uncounted: "A", tab, "B" gives "AB".
    i += n;
  }
  return out;
}

}  // namespace server
