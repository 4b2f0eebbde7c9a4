/*
 * Takes a screen point to world space and then through the object's inverse transform; without a
 * camera it only centres and scales, ignoring the object.
 */
#include "engine/ScreenToLocal.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace engine {

Vector2 ScreenToLocal(const Camera* camera, const Transform& local, const Screen& screen,
                      Vector2 point) {
  if (camera) {
    Vector3 world = camera->ScreenToWorldPoint({point.x, point.y, 0});
    Vector3 p = local.InverseTransformPoint(world);
    return {p.x, p.y};
  }
  // The height spans 960 units: at 1080x1920 the scale is 0.5, so point (1080, 1920) gives (270,
  // 480); a height of zero skips the division.
  float scale = screen.height > 0 ? 960.0f / static_cast<float>(screen.height) : 1.0f;
  return {(point.x - screen.width * 0.5f) * scale, (point.y - screen.height * 0.5f) * scale};
}

}  // namespace engine
