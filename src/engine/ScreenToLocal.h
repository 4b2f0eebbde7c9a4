#pragma once
// Screen pixels (origin bottom left) to an object's local space: through a camera when there is
// one, else the centred 9:16 layout space. The boards map touches this way.
#include "engine/Math.h"

namespace engine {

class Camera;
class Transform;
struct Screen;

Vector2 ScreenToLocal(const Camera* camera, const Transform& local, const Screen& screen,
                      Vector2 point);

}  // namespace engine
