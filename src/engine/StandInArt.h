#pragma once
// Paints the stand-in picture of a sprite name at a size: coloured bubbles with a mark, block
// tiles, cats in their colour, framed panels and buttons, stars, hearts, digits, and a labelled
// rounded rectangle for any other name.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <functional>
#include <string>

#include "engine/ArtRules.h"

namespace engine {

// The font set to a size in pixels (null when there is none).
using FontAt = std::function<TTF_Font*(int px)>;

// A new ARGB8888 surface (the caller frees it); without `fontAt` or a font, no captions.
// Lettering alone (words, digits) is set in `heavyAt` when that face has all its letters.
SDL_Surface* PaintStandIn(const ArtStyle& style, const std::string& name, int w, int h,
                          const FontAt& fontAt, const FontAt& heavyAt = {});

}  // namespace engine
