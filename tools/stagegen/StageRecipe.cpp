/*
 * Turns gimmick symbols into a usual zone and a readable name, and a recipe into a one-line
 * summary. The two lookups are separate switches with their own fallbacks, so a symbol added to
 * neither still compiles and gets Zone::Anywhere and "?".
 */
#include "stagegen/StageRecipe.h"

namespace stagegen {

Zone DefaultZone(char symbol) {
  switch (symbol) {
    case '%':
    case '&':
    case '<':
    case '>':
    case 'r':
    case 'z':
      return Zone::Bottom;
    case 'p':
    case 'q':
      return Zone::Interior;
    default:
      return Zone::Anywhere;
  }
}

const char* FeatureName(char symbol) {
  switch (symbol) {
    case 'w':
      return "bomb";
    case 'v':
      return "rainbow";
    case '~':
      return "row blast";
    case '|':
      return "column blast";
    case '=':
      return "same-colour blast";
    case 's':
      return "time bomb";
    case 't':
      return "treasure";
    case 'y':
      return "cloud";
    case 'u':
      return "mystery cloud";
    case 'z':
      return "clean";
    case '0':
      return "colour bomb";
    case '+':
      return "grey stone";
    case 'f':
      return "colour stone";
    case 'k':
      return "cracked colour stone";
    case '*':
      return "inert";
    case '?':
      return "random colour";
    case '%':
      return "proliferation";
    case '&':
      return "infection";
    case ';':
      return "skull";
    case '<':
      return "row maker";
    case '>':
      return "column maker";
    case 'p':
      return "spawner";
    case 'q':
      return "obstacle spawner";
    case 'r':
      return "time skull";
    case '!':
      return "random obstacle";
    default:
      return "?";
  }
}

std::string Recipe::Describe() const {
  // Indexed by the numeric value of Outline, so the order must follow the enum, and a new outline
  // needs its entry here too.
  static const char* kOutlines[] = {"full", "funnel", "curtains", "arch", "diamond", "steps"};
  std::string s = std::to_string(colours) + " colours, " + std::to_string(rows) + " rows " +
                  kOutlines[static_cast<int>(outline)] + ", " + std::to_string(targets) +
                  (targets == 1 ? " target" : " targets");
  // Names stay singular whatever the count: 4 colours, 5 rows, Funnel, one target and two 'w' give
  // "4 colours, 5 rows funnel, 1 target, 2 bomb".
  for (const auto& f : features) {
    s += ", " + std::to_string(f.count) + " " + FeatureName(f.symbol);
  }
  return s;
}

}  // namespace stagegen
