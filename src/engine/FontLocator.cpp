#include "engine/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace engine {

std::string FindJapaneseFont() {
  if (const char* env = std::getenv("FIZZMELT_FONT"); env && *env) return env;
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
  if (!pattern) {
    FcFini();
    return path;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  // Nothing else asks fontconfig: its configuration and font lists go once the file is known.
  FcFini();
  return path;
}

}  // namespace engine
