#pragma once
// Paints the stand-in picture of a sprite name at a size: coloured bubbles with a mark, block
// tiles, cats in their colour, framed panels and buttons, stars, hearts, digits, and a labelled
// rounded rectangle for any other name.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#include "engine/ArtRules.h"

namespace engine {

// A new ARGB8888 surface (the caller frees it); `font` may be null (no captions then).
SDL_Surface* PaintStandIn(const ArtStyle& style, const std::string& name, int w, int h,
                          TTF_Font* font);

}  // namespace engine
