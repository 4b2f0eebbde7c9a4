#pragma once
// What a drawing back end must do. The scene renderer walks the cameras and widgets of a frame and
// hands each visible widget over in drawing order (cameras by depth, then panel depth, widget
// depth and creation order); the back end only rasterises. Screen coordinates here have their
// origin at the top left of the game area, y down, in pixels.
//
// A frame in which nothing changed is not handed over at all. A back end that keeps its pixels
// between frames (keepsPicture) is given only the changed regions: every widget that reaches into
// one is handed over again with its clip narrowed to that region, so it must paint the same
// pixels whatever the clip.
//
// A back end that can also move the pixels it painted (canMovePixels) lets a scroll be drawn as
// a move of what is already there: the pixels under a camera or panel whose widgets all moved by
// the same whole pixels are moved, and only what the move exposed, what did not move with it and
// what changed are painted again. The back end tells which widgets a move carries exactly
// (PaintsMoved), since only it knows how it rounds a widget to pixels.
//
// Meshes (mesh renderers, skinned or not) are drawn among the widgets: a camera that sees a mesh
// renderer's layer hands its triangles over, already placed on screen, sorted with the widgets
// of its panel by its sorting order as a widget is by its depth.
//
// Particle emitters are drawn among the widgets too, over every widget and mesh of their panel
// (a panel of higher depth covers them): each live particle is a small picture of the emitter's
// material, or a soft round dot in its colour when no art rule names the material.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/UIWidget.h"

namespace engine {

class UISprite;
class UILabel;
class UITexture;
class Texture2D;
struct DrawItem;

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const ScreenRect&) const = default;
};

struct WidgetDraw {
  const UIWidget* widget = nullptr;
  // Centre and size in pixels, the angle in degrees clockwise on screen.
  float cx = 0, cy = 0, w = 0, h = 0, angle = 0;
  Color color;              // with panel alpha
  float pixelsPerUnit = 1;  // screen pixels per layout unit of the widget
  std::optional<ScreenRect> clip;
};

// One triangle of a mesh on screen: its corners in pixels and their texture coordinates (v up,
// as the meshes give them).
struct ScreenTriangle {
  std::array<Vector2, 3> at;
  std::array<Vector2, 3> uv;
  bool operator==(const ScreenTriangle&) const = default;
};

// A mesh as it is drawn: its triangles in drawing order and its material's picture (none: the
// triangles are filled with the colour alone). The colour is the WidgetDraw's.
struct MeshDraw {
  std::vector<ScreenTriangle> triangles;
  const Texture2D* texture = nullptr;
};

class ParticleEmitter;

// One particle on screen: its centre and size in pixels, and its colour with its fade and the
// panel's alpha.
struct ScreenParticle {
  Vector2 at;
  float size = 0;
  Color color;
  bool operator==(const ScreenParticle&) const = default;
};

// An emitter's live particles as they are drawn, oldest first, all of one picture.
struct ParticlesDraw {
  const ParticleEmitter* emitter = nullptr;
  std::string material;  // the art the pictures are painted as; no rule: a soft dot
  std::vector<ScreenParticle> particles;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Whether the target still holds the last frame's pixels when the next frame begins.
  virtual bool keepsPicture() const { return false; }
  // The pixels a label covers when drawn with `d` (its text may reach past its box).
  virtual ScreenRect LabelExtent(const UILabel& label, const WidgetDraw& d);
  // The target size in pixels and the game area inside it (the letterboxed 9 : 16 region).
  virtual void BeginFrame(int targetWidth, int targetHeight, ScreenRect gameArea) = 0;
  virtual void ClearViewport(ScreenRect viewport, Color color) = 0;
  virtual void DrawSprite(const UISprite& sprite, const WidgetDraw& d) = 0;
  virtual void DrawLabel(const UILabel& label, const WidgetDraw& d) = 0;
  virtual void DrawTexture(const UITexture& texture, const WidgetDraw& d) = 0;
  // `d` carries the mesh's colour (with panel alpha) and clip; its widget is none.
  virtual void DrawMesh(const MeshDraw& mesh, const WidgetDraw& d) = 0;
  // `d` carries the box round the particles and their panel's clip; its widget is none.
  virtual void DrawParticles(const ParticlesDraw& /*particles*/, const WidgetDraw& /*d*/) {}
  // `changed`: the regions whose pixels changed this frame (the whole target on a full frame).
  virtual void EndFrame(const std::vector<ScreenRect>& changed) = 0;

  // Whether MovePixels works on this target (it keeps its pixels and they can be reached).
  virtual bool canMovePixels() const { return false; }
  // Whether drawing `after` gives exactly the pixels of drawing `before` moved by (dx, dy): the
  // two differ only in where they stand, and the back end rounds both to the same picture.
  virtual bool PaintsMoved(const DrawItem&, const DrawItem&, int /*dx*/, int /*dy*/) {
    return false;
  }
  // Pixels the item surely covers with opaque ones, whatever is under them (none if unknown).
  virtual ScreenRect OpaqueArea(const DrawItem&) { return {}; }
  // The same as up to two rectangles, which may overlap: a picture with rounded corners is
  // opaque across its middle rows and down its middle columns.
  virtual std::array<ScreenRect, 2> OpaqueAreas(const DrawItem& item) {
    return {OpaqueArea(item), ScreenRect{}};
  }
  // Moves the pixels inside `area` by (dx, dy); what lands outside `area` is dropped, and the
  // strip the move leaves behind keeps its old pixels until it is painted. Called after
  // BeginFrame, before the frame's drawing.
  virtual void MovePixels(ScreenRect /*area*/, int /*dx*/, int /*dy*/) {}
  // Whether ReadPixels and WritePixels work on this target (pixels of 32 bits).
  virtual bool canKeepPixels() const { return false; }
  // Copies the target's pixels inside `area` (inside the target) into `out`, whose rows are
  // `stride` pixels apart, and back from `from` into `to`. Called between BeginFrame and EndFrame,
  // so what was drawn before lands first.
  virtual void ReadPixels(ScreenRect /*area*/, uint32_t* /*out*/, int /*stride*/) {}
  virtual void WritePixels(ScreenRect /*to*/, const uint32_t* /*from*/, int /*stride*/) {}
};

// The pixel rectangle around the widget's box (centre and size of `d`).
ScreenRect BoxOf(const WidgetDraw& d);

// Draws nothing; counts what it was given (tests, headless runs).
class HeadlessRenderer : public Renderer {
 public:
  void BeginFrame(int, int, ScreenRect) override {
    ++frames;
    drawn.clear();
    particles.clear();
  }
  void ClearViewport(ScreenRect, Color) override {}
  void DrawSprite(const UISprite& s, const WidgetDraw& d) override;
  void DrawLabel(const UILabel& l, const WidgetDraw& d) override;
  void DrawTexture(const UITexture& t, const WidgetDraw& d) override;
  void DrawMesh(const MeshDraw& m, const WidgetDraw& d) override;
  void DrawParticles(const ParticlesDraw& p, const WidgetDraw& d) override;
  void EndFrame(const std::vector<ScreenRect>&) override {}

  int frames = 0;  // frames handed over (a frame where nothing changed is not)
  // The widgets and meshes of the last frame in drawing order, with their placement (a mesh's
  // has no widget; an emitter's stands for all its particles, as the box round them).
  std::vector<WidgetDraw> drawn;
  // Each particle of the last frame: its emitter, where its emitter came in `drawn`, and its
  // place (centre and size in pixels), colour and clip.
  struct DrawnParticle {
    const ParticleEmitter* emitter;
    size_t at;
    WidgetDraw draw;
  };
  std::vector<DrawnParticle> particles;
};

}  // namespace engine
