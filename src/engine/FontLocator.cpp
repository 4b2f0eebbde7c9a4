#include "engine/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace engine {
namespace {

std::string AskFontconfig() {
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

}  // namespace

std::string FindJapaneseFont() {
  if (const char* env = std::getenv("FIZZMELT_FONT"); env && *env) return env;
  // fontconfig reads its whole configuration before the first answer (tens of milliseconds):
  // asked once a run. A second caller, on any thread, waits for the first one's answer.
  static const std::string found = AskFontconfig();
  return found;
}

}  // namespace engine
