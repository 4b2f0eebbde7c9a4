#pragma once
// Finds a font file with Japanese glyphs through fontconfig (":lang=ja"), once a run; the setting
// "font" (FIZZMELT_FONT) overrides it.
#include <string>

namespace engine {

std::string FindJapaneseFont();

}  // namespace engine
