#pragma once
// Stand-in pictures of the cat house: whole cats in the coat of their kind and the pose of their
// frame, and the furniture by category (bed, bowl, food, scratching post, floor, wall, window,
// hanging decoration, swing and slide).
#include "engine/ArtRules.h"
#include "engine/Canvas.h"

namespace engine {

// A cat of a kind with a coat pattern; the frame number (style.number) chooses the pose.
void PaintCatKind(Canvas& c, const ArtStyle& style);
// The furniture shapes; false for any other shape.
bool PaintFurniture(Canvas& c, const ArtStyle& style);

}  // namespace engine
