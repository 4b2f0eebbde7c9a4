/*
 * Converts between screen pixels and world units for orthographic cameras, and picks out the
 * active ones. The conversions rest on pixelRect, the normalised viewport scaled by the screen
 * size, so a viewport changed by AdjustAspect moves both directions of the mapping alike. The
 * static lookups answer null or an empty list while no engine exists.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

bool ComputeAspectViewport(float tw, float th, float W, float H, Rect& out) {
  if (!(tw > 0) || !(th > 0) || !(W > 0) || !(H > 0)) return false;
  // Both shapes are compared as short side over long side. A 4 : 3 target (0.75) on a 1600 × 900
  // screen (0.5625) takes vw = 900 / 3 * 4 / 1600 = 0.75, leaving bars of 0.125 left and right.
  float rt = tw > th ? th / tw : tw / th;
  float rs = W > H ? H / W : W / H;
  float vw = 1, vh = 1;
  if (rt > rs) {
    if (W > H) {
      vw = (H / th * tw) / W;
    } else {
      vh = (W / tw * th) / H;
    }
  } else if (tw > th) {
    vh = (W / tw * th) / H;
  } else if (tw < th) {
    vw = (H / th * tw) / W;
  }
  out = {(1 - vw) * 0.5f, (1 - vh) * 0.5f, vw, vh};
  return true;
}

Camera* Camera::main() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return nullptr;
  auto all = ActiveIn(*e);
  for (auto* c : all) {
    if (c->gameObject().tag == "MainCamera") return c;
  }
  return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::ActiveIn(const Engine& engine) {
  std::vector<Camera*> all;
  for (Camera* c : engine.AllComponentsOfType<Camera>()) {
    if (!c->gameObject().destroyPending() && c->isActiveAndEnabled()) all.push_back(c);
  }
  return all;
}

std::vector<Camera*> Camera::allCameras() {
  Engine* e = Engine::CurrentOrNull();
  if (!e) return {};
  // The renderer and the map's camera guard ask every frame.
  std::vector<Camera*> all = ActiveIn(*e);
  // The sort must be stable: cameras of equal depth keep their object order.
  std::stable_sort(all.begin(), all.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return all;
}

Rect Camera::pixelRect() const {
  const Screen& s = engine().screen();
  return {rect.x * s.width, rect.y * s.height, rect.width * s.width, rect.height * s.height};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

bool Camera::SeesLayer(const std::string& layer) const {
  return cullingMask.empty() ||
         std::find(cullingMask.begin(), cullingMask.end(), layer) != cullingMask.end();
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect p = pixelRect();
  if (p.width <= 0 || p.height <= 0) return {};
  return {(screen.x - p.x) / p.width, (screen.y - p.y) / p.height, screen.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 v = ScreenToViewportPoint(screen);
  Vector3 c = transform().position();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // v * 2 - 1 turns 0..1 into -1..1 about the camera: at size 480, the viewport's top edge lies
  // 480 units above it.
  return {c.x + (v.x * 2 - 1) * halfW, c.y + (v.y * 2 - 1) * halfH, c.z + screen.z};
}

Camera::ScreenMapping Camera::WorldToScreenMapping() const {
  return {pixelRect(), transform().position(), orthographicSize * aspect(), orthographicSize};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return WorldToScreenMapping()(world);
}

Camera::Ray Camera::ScreenPointToRay(Vector3 screen) const {
  // Zero z starts the ray in the camera's own plane.
  Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
  return {origin, {0, 0, 1}};
}

void Camera::AdjustAspect(float tw, float th) {
  Screen& s = engine().screen();
  ComputeAspectViewport(tw, th, static_cast<float>(s.width), static_cast<float>(s.height), rect);
}

}  // namespace engine
