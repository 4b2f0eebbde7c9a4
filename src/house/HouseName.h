#pragma once
// The rules for the names the player types: the house's (the player's user name) and a cat's.
// A name is trimmed of spaces at both ends (the ideographic space too); control characters,
// line breaks and bytes that are not UTF-8 are refused; the length is counted in characters
// (code points): at most 10 for the house, 8 for a cat. A blank name is the empty name.
#include <string>

namespace housename {

inline constexpr int HouseNameMax = 10;
inline constexpr int CatNameMax = 8;

enum class Verdict { Accepted, TooLong, ControlCharacter, NotText };

struct Checked {
  Verdict verdict = Verdict::Accepted;
  std::string name;  // the trimmed name when accepted
};

Checked Check(const std::string& typed, int maxCharacters);
inline Checked CheckHouseName(const std::string& typed) {
  return Check(typed, HouseNameMax);
}
inline Checked CheckCatName(const std::string& typed) {
  return Check(typed, CatNameMax);
}
// What the window says about a refused name.
std::string RefusalText(Verdict verdict, int maxCharacters, bool japanese);

}  // namespace housename
