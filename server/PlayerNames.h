#pragma once
// What the server keeps of a player's name and an event score: a name as the game's own name
// rule allows it (at most ten characters, no control characters, UTF-8), and a score below a
// bound no play reaches (totals past 32 bits are kept; a value near the 64-bit end would only
// overflow the sums and sit on top of every ranking). A name sent longer is cut, so one
// player's upload can never swell everyone else's ranking reply.
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

inline constexpr int kNameMaxCharacters = 10;
inline constexpr int64_t kScoreMax = 999'999'999'999;

// The first ten characters of `text` without control characters, cut before the first byte
// that is not UTF-8.
std::string BoundedName(std::string_view text);

// A schema step that cuts the names an older server stored unbounded.
extern const char* const kBoundNamesSql;

}  // namespace server
