#pragma once
// Makes the picture a widget is drawn with out of a painted one: scaled to the drawn size in
// whole pixels, flipped, and turned, so that drawing is a plain 1 : 1 copy. An upright picture
// made smaller averages the pixels it covers; otherwise nearest-pixel sampling, as the software
// renderer scales.
#include <SDL2/SDL.h>

namespace engine {

// A new surface (the caller frees it) of `w` × `h` pixels, or of the box that holds that turned
// by `degrees` clockwise; pixels outside the turned picture are transparent. Null on failure.
SDL_Surface* FitPicture(SDL_Surface* source, int w, int h, float degrees, bool flipX, bool flipY);

// The same into `out` (ARGB8888, of the size FitPicture would make): a texture's own pixels, so
// that a picture is not made twice on its way to the screen. False when nothing was written.
bool FitPictureInto(SDL_Surface* source, int w, int h, float degrees, bool flipX, bool flipY,
                    SDL_Surface* out);

// The size FitPicture makes for a turn.
void TurnedSize(int w, int h, float degrees, int& outW, int& outH);

}  // namespace engine
