#pragma once
// How big the letters of a drawn frame come out, for the checks that no text is drawn below a
// readable size on the game area. A label's letters are its font size in pixels, made
// smaller when the label shrinks its text into its box; a lettered stand-in picture (a banner's
// words, a mark, a digit) sets its letters from its own height and shrinks them into its width.
// Both are measured with the labels' fixed metrics, as the layout is.
#include <string>

#include "engine/Renderer.h"

namespace testsupport {

// The smallest letters a player can read on the game area, Japanese included.
inline constexpr float kMinTextPixels = 13;

// The height in pixels of the letters `d` draws (a label or a lettered picture); 0 when it draws
// none.
float LetterPixels(const engine::WidgetDraw& d);

// The game area the frame was drawn on, in pixels.
struct GameArea {
  int width = 540, height = 960;
};

// Every item of the frame on the game area whose letters are smaller than kMinTextPixels, one a
// line: "<scene>: <object path> "<text>" <pixels> px".
std::string TooSmallText(const engine::HeadlessRenderer& frame, const std::string& scene,
                         GameArea area = {});

// Every label of the frame whose text does not lie inside its frame, one a line:
// "<scene>: <object path> "<text>" <what is wrong>". A label's frame is the picture it sits on:
// the nearest sprite, on an object above it or beside one, that is drawn before it and holds its
// centre; a picture over the whole game area (a filter, a backdrop) is no label's frame. Its text
// keeps `inside` pixels clear of the frame's rim. Its text is also cut when lines are dropped (a
// line limit, a clamped box) or when a clipping panel that holds its frame does not hold the
// text.
std::string TextOutsideFrame(const engine::HeadlessRenderer& frame, const std::string& scene,
                             float inside, GameArea area = {});

// Every label of the frame whose Japanese or English lines break inside a word, one a line:
// "<scene>: <object path> "<line> / <next line>" <what is wrong>": a kanji compound, a word and
// its kana ending, a katakana or Latin word split, a line beginning with a stop or a small kana,
// or kana broken apart anywhere but after a particle that closes a phrase.
std::string WordsBrokenAcrossLines(const engine::HeadlessRenderer& frame, const std::string& scene);

// Every label's letters or button that meets another one it is not part of where the player
// sees both, and every button that runs past its frame or onto its painted rim, one a line:
// "<scene>: <earlier> under <later>", "<scene>: <button> past its frame <frame>" or "<scene>:
// <button> on the rim of its frame <frame>". What frames a button is what frames a label (see
// TextOutsideFrame); a button across one edge of it runs out of its window, or onto the rim of
// one edge sits on the window's border, while one across two (a window's × on its corner) or on
// the rim of two sits there on purpose. A label
// or button is part of another when it lies below it or the other frames it; a picture drawn
// between the two over the place they meet hides the earlier one.
std::string OverlappingItems(const engine::HeadlessRenderer& frame, const std::string& scene,
                             GameArea area = {});

}  // namespace testsupport
