#include "engine/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"
#include "engine/UITexture.h"

namespace engine {

void HeadlessRenderer::DrawSprite(const UISprite&, const WidgetDraw& d) {
  drawn.push_back(d);
}
void HeadlessRenderer::DrawLabel(const UILabel&, const WidgetDraw& d) {
  drawn.push_back(d);
}
void HeadlessRenderer::DrawTexture(const UITexture&, const WidgetDraw& d) {
  drawn.push_back(d);
}

SceneRenderer::SceneRenderer(Engine& engine, Renderer& renderer)
    : engine_(engine), renderer_(renderer) {
  hook_ = engine_.AddPhaseHook(FramePhase::Render, [this] { DrawFrame(); });
}

SceneRenderer::~SceneRenderer() {
  engine_.RemovePhaseHook(hook_);
}

void SceneRenderer::SetTarget(int targetWidth, int targetHeight, ScreenRect gameArea) {
  targetW_ = targetWidth;
  targetH_ = targetHeight;
  area_ = gameArea;
  targetSet_ = true;
}

namespace {

struct Sorted {
  UIWidget* widget;
  int panelDepth;
  size_t order;
};

ScreenRect ToScreenRect(float x0, float y0, float x1, float y1) {
  int ix0 = static_cast<int>(std::floor(std::min(x0, x1))),
      iy0 = static_cast<int>(std::floor(std::min(y0, y1)));
  int ix1 = static_cast<int>(std::ceil(std::max(x0, x1))),
      iy1 = static_cast<int>(std::ceil(std::max(y0, y1)));
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

ScreenRect IntersectScreen(const ScreenRect& a, const ScreenRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void SceneRenderer::DrawFrame() {
  const Screen& s = engine_.screen();
  if (!targetSet_) SetTarget(s.width, s.height, {0, 0, s.width, s.height});
  renderer_.BeginFrame(targetW_, targetH_, area_);
  renderer_.ClearViewport({0, 0, targetW_, targetH_}, barColor);
  auto widgets = engine_.FindObjectsOfType<UIWidget>();
  for (Camera* cam : Camera::allCameras()) DrawCamera(*cam, widgets);
  renderer_.EndFrame();
}

void SceneRenderer::DrawCamera(Camera& cam, std::vector<UIWidget*>& widgets) {
  const Screen& s = engine_.screen();
  if (s.width <= 0 || s.height <= 0 || cam.orthographicSize <= 0) return;
  float scaleX = static_cast<float>(area_.w) / s.width,
        scaleY = static_cast<float>(area_.h) / s.height;
  auto toScreen = [&](Vector3 world) {
    Vector3 p = cam.WorldToScreenPoint(world);
    return Vector2{area_.x + p.x * scaleX, area_.y + (s.height - p.y) * scaleY};
  };
  Rect pr = cam.pixelRect();
  ScreenRect viewport =
      ToScreenRect(area_.x + pr.x * scaleX, area_.y + (s.height - pr.y - pr.height) * scaleY,
                   area_.x + (pr.x + pr.width) * scaleX, area_.y + (s.height - pr.y) * scaleY);
  if (cam.clearColor) renderer_.ClearViewport(viewport, cam.backgroundColor);
  float ppu = pr.height * scaleY / (2 * cam.orthographicSize);

  std::vector<Sorted> list;
  list.reserve(widgets.size());
  for (size_t i = 0; i < widgets.size(); ++i) {
    UIWidget* w = widgets[i];
    if (!cam.SeesLayer(w->gameObject().layer) || !w->isVisible()) continue;
    UIPanel* p = w->panel();
    list.push_back({w, p ? p->depth : 0, i});
  }
  std::stable_sort(list.begin(), list.end(), [](const Sorted& a, const Sorted& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    return a.widget->depth < b.widget->depth;
  });

  for (auto& item : list) {
    UIWidget& w = *item.widget;
    auto corners = w.worldCorners();
    Vector2 a = toScreen(corners[0]), c = toScreen(corners[2]);
    Vector3 scale = w.transform().lossyScale();
    WidgetDraw d;
    d.widget = &w;
    d.cx = (a.x + c.x) / 2;
    d.cy = (a.y + c.y) / 2;
    d.w = w.width * std::abs(scale.x) * ppu;
    d.h = w.height * std::abs(scale.y) * ppu;
    d.angle = -w.transform().worldAngle();
    d.color = w.finalColor();
    d.pixelsPerUnit = ppu * std::abs(scale.y);
    ScreenRect clip = viewport;
    if (UIPanel* p = w.panel()) {
      if (auto r = p->effectiveClip()) {
        Vector2 p0 = toScreen({r->x, r->y, 0}),
                p1 = toScreen({r->x + r->width, r->y + r->height, 0});
        clip = IntersectScreen(clip, ToScreenRect(p0.x, p0.y, p1.x, p1.y));
      }
    }
    // Widgets wholly outside the viewport or their panel's clip are not handed over at all.
    float minX = a.x, maxX = a.x, minY = a.y, maxY = a.y;
    for (auto& corner : corners) {
      Vector2 p = toScreen(corner);
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    ScreenRect bounds = ToScreenRect(minX, minY, maxX, maxY);
    ScreenRect visible = IntersectScreen(clip, bounds);
    if (clip.w <= 0 || clip.h <= 0 || visible.w <= 0 || visible.h <= 0) continue;
    d.clip = clip;
    switch (w.kind()) {
      case UIWidget::Kind::Sprite:
        renderer_.DrawSprite(static_cast<UISprite&>(w), d);
        break;
      case UIWidget::Kind::Label:
        renderer_.DrawLabel(static_cast<UILabel&>(w), d);
        break;
      case UIWidget::Kind::Texture:
        renderer_.DrawTexture(static_cast<UITexture&>(w), d);
        break;
    }
  }
}

}  // namespace engine
