#pragma once
// Finds the font files through fontconfig, once a run each: the face with Japanese glyphs
// (":lang=ja"; the setting "font", FIZZMELT_FONT, overrides it) and a heavy one.
#include <string>

namespace engine {

std::string FindJapaneseFont();

// A bold sans-serif face for the lettering of pictures (Latin letters and digits; the Japanese
// face has no bold), or "" when there is none; FIZZMELT_HEAVY_FONT overrides it (empty: none).
std::string FindHeavyFont();

}  // namespace engine
