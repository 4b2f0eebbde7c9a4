#include "engine/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace engine {
namespace {

// The file of the best match for `query`; with `boldOnly`, "" when the match is a regular face
// offered in place of a missing bold one.
std::string Match(const char* query, bool boldOnly) {
  std::string path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
  if (!pattern) return path;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    int weight = 0;
    bool heavy = FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                 weight >= FC_WEIGHT_BOLD;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
        (!boldOnly || heavy))
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

struct Fonts {
  std::string japanese, heavy;
};

Fonts AskFontconfig() {
  Fonts found;
  if (!FcInit()) return found;
  found.japanese = Match(":lang=ja", false);
  found.heavy = Match("sans-serif:weight=bold:lang=en", true);
  // Nothing else asks fontconfig: its configuration and font lists go once the files are known.
  FcFini();
  return found;
}

// fontconfig reads its whole configuration before the first answer (tens of milliseconds): both
// faces are asked for in one go, once a run. A second caller, on any thread, waits for the first
// one's answer.
const Fonts& Found() {
  static const Fonts found = AskFontconfig();
  return found;
}

}  // namespace

std::string FindJapaneseFont() {
  if (const char* env = std::getenv("FIZZMELT_FONT"); env && *env) return env;
  return Found().japanese;
}

std::string FindHeavyFont() {
  if (const char* env = std::getenv("FIZZMELT_HEAVY_FONT"); env) return env;
  return Found().heavy;
}

}  // namespace engine
