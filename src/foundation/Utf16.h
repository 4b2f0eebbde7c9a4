#pragma once
// Text positions and lengths count 16-bit text units, as the game's texts did. Our texts are
// UTF-8; these convert at the edges of the helpers that cut texts.
#include <string>
#include <string_view>

namespace foundation {

std::u16string ToUtf16(std::string_view utf8);
// A surrogate half left over by a cut becomes U+FFFD, so the result is always valid UTF-8.
std::string FromUtf16(std::u16string_view utf16);
size_t Utf16Length(std::string_view utf8);

}  // namespace foundation
