#pragma once
// The colour codes of label texts: "[RRGGBB]" (or "[RRGGBBAA]") starts a colour, "[-]" goes back
// to the colour before it. Anything else in brackets is ordinary text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Utf8.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
};

// Splits a text into runs of one colour each; `base` is the colour outside every code. With
// `encoding` off the whole text is one run.
std::vector<TextRun> ParseColorCodes(std::string_view text, Color base, bool encoding = true);
// The text as printed (codes removed).
std::string StripColorCodes(std::string_view text);

// UTF-8 helpers shared by labels and text input.
std::vector<char32_t> DecodeUtf8(std::string_view text);
// Length in 16-bit text units (characters beyond the basic plane count twice).
int Utf16Length(std::string_view text);
// Removes the last character (not the last byte).
void PopLastCharacter(std::string& text);

}  // namespace engine
