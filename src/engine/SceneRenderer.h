#pragma once
// Draws the engine's widgets through a Renderer (the Render phase). Each camera draws the widgets
// on the layers it sees, into its viewport of the game area. Each frame's drawing is compared
// with the last one painted: an unchanged frame is not drawn at all, a changed one repaints only
// the regions that changed when the back end keeps its pixels (the whole target otherwise). A
// scroll (a camera or panel whose widgets all moved by the same whole pixels) moves the pixels
// already there when the back end can, and repaints only what the move exposed and what did
// not move with it. Particle emitters draw their live particles over the widgets of their panel.
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"

namespace engine {

class GameObject;
class MeshDrawer;
class ParticleEmitter;
class Transform;
class UIPanel;

class SceneRenderer {
 public:
  SceneRenderer(Engine& engine, Renderer& renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Where the game area sits inside the render target (the window letterboxes it).
  void SetTarget(int targetWidth, int targetHeight, ScreenRect gameArea);
  void DrawFrame();
  // The next frame repaints the whole target (its pixels were lost).
  void Invalidate() { full_ = true; }
  Color barColor = Color::Black();

  // Whether the last frame painted anything; where its pixels changed (moved or painted), and
  // where it painted.
  bool drewLastFrame() const { return drew_; }
  const std::vector<ScreenRect>& changedRegions() const { return changed_; }
  const std::vector<ScreenRect>& paintedRegions() const { return regions_; }
  uint64_t framesDrawn() const { return framesDrawn_; }
  uint64_t framesSkipped() const { return framesSkipped_; }
  // Frames drawn as a move of the pixels already there plus a partial repaint.
  uint64_t framesMoved() const { return framesMoved_; }
  // Moved frames that painted what stays over the move on the layer kept under it.
  uint64_t framesLifted() const { return framesLifted_; }
  // What the player sees at a pixel of the target (x right, y down from its top left): the object
  // whose picture the last frame laid there last (a widget, mesh or emitter); none where only a
  // camera's clear or the bars are.
  const GameObject* DrawnAt(int x, int y) const;
  // Every picture of the last frame in the order it was laid, bottom first: its object (none for
  // a camera's clear) and the pixels it reaches.
  struct Laid {
    const GameObject* object;
    ScreenRect bounds;
  };
  std::vector<Laid> LaidInOrder() const;
  // The objects of the last frame whose drawables lie in no hierarchy holding a camera: each is a
  // builder's mistake (see CameraStack.h).
  const std::vector<const GameObject*>& looseDrawables() const { return loose_; }
  // Regions repainted at most this share of the target; more repaints all of it.
  static constexpr double kFullRepaintShare = 0.6;
  // Frames drawn without a move before the pixels kept under the lifted layer are let go.
  static constexpr uint32_t kFramesKeptUnlifted = 120;

 private:
  struct Sorted {
    UIWidget* widget;          // or none for a mesh or an emitter
    MeshDrawer* mesh;          // or none for a widget or an emitter
    ParticleEmitter* emitter;  // or none for a widget or a mesh
    int depth;  // the widget's depth, the mesh's sorting order; an emitter is above them all
    int panelDepth;
    size_t order;
    int node;    // the widget's nearest panel node; -1 outside every panel
    int window;  // rank in the window stack, 0 outside every window
  };
  // The panels above a widget, found once per object per frame instead of once per widget, use
  // and camera: each object's nearest panel (on it or above it) is a node, and each node names
  // the next panel up, so the colour, the sorting depth and the clip of every widget under it
  // are read off the nodes in the very order (and with the very arithmetic) of a walk up.
  struct PanelNode {
    UIPanel* panel;
    int up;  // the next node above; -1 at the top
    bool clipKnown = false;
    std::optional<Rect> clip;
  };
  static constexpr int kNodeUnknown = -2;
  // A widget's place in the world: its corners (UIWidget::worldCorners), scale
  // (Transform::lossyScale) and angle (Transform::worldAngle).
  struct WorldPlace {
    std::array<Vector3, 4> corners;
    Vector3 scale;
    float angle = 0;
  };
  // What one transform on the way up gave the place: its own values, to the bit.
  struct Level {
    const Transform* transform;
    Vector3 position, scale;
    float angle;
  };
  // What is remembered of each widget of AllComponentsOfType<UIWidget>() (at the same index)
  // while the engine's contents stay the same: its nearest panel node while no parent changes,
  // its sprite name's hash with the name it was worked out from, and its place with everything
  // it was worked out from (its size and pivot, and each transform from it up). The game writes
  // the fields directly, so what a remembered result hangs on is read again every frame and
  // compared: only a result whose inputs are all the same to the bit is used again.
  struct WidgetSlot {
    int node = kNodeUnknown;
    const Transform* top = nullptr;  // the top of its hierarchy, found with the node
    std::string spriteName;
    uint64_t spriteHash = 0;
    std::vector<Level> chain;  // empty: no place remembered
    int width = 0, height = 0;
    Pivot pivot = Pivot::Center;
    WorldPlace place;
  };
  static const WorldPlace& PlaceOf(const UIWidget& w, WidgetSlot& slot);
  // A widget some camera may draw this frame (live, sized and not transparent), with what every
  // camera would read of it alike.
  struct Candidate {
    UIWidget* widget;
    uint32_t index;
    int node;
    const Transform* top;    // the top of its hierarchy, which holds a camera; or none
    const Transform* loose;  // the top of a hierarchy that holds none; or none
    int depth, panelDepth;
    int window;
  };
  // The live widgets (active, enabled, not being destroyed), found again only when an activation,
  // a parent, an enabling, a destruction or the contents changed; then the frame's candidates.
  void FindCandidates();
  std::array<uint64_t, 4> LookOf(const UIWidget& w, WidgetSlot& slot) const;
  int NodeOf(const Transform& t);
  const std::optional<Rect>& ClipOf(int node);
  float AlphaOf(float alpha, int node) const;
  void BuildList();
  // World points to pixels of the target, through one camera (its place and viewport read once).
  struct ToScreen {
    Camera::ScreenMapping mapping;
    ScreenRect area;
    float scaleX, scaleY, height;
    Vector2 operator()(Vector3 world) const;
  };
  void ListCamera(Camera& cam);
  // The viewport narrowed by the clip of the panels above `node`.
  ScreenRect ClipIn(const ScreenRect& viewport, int node, const ToScreen& toScreen);
  // Lists a mesh's triangles on screen (nothing when it shows nothing).
  void ListMesh(MeshDrawer& mesh, int node, const ScreenRect& viewport, const ToScreen& toScreen);
  // Lists an emitter's live particles on screen (nothing when none shows); `ppu`: pixels per
  // world unit.
  void ListParticles(ParticleEmitter& emitter, int node, const ScreenRect& viewport,
                     const ToScreen& toScreen, float ppu);
  // The items of this frame that cover pixels with opaque ones (Renderer::OpaqueArea), among
  // those that reach into a region to paint and are large enough to hide much.
  void FindCover();
  // What of `reach` the items above `index` that cover opaquely in this region leave showing,
  // into uncovered_ (all of it when they would cut it into many slivers).
  void FindShowing(size_t index, const ScreenRect& reach);
  // Hands one item over, clipped to `part` of a region.
  void PaintItem(const DrawItem& item, const ScreenRect& part);
  // Paints `items` (indices into the list, in order) where they reach into `region`.
  void Paint(const ScreenRect& region, const std::vector<uint32_t>& items);
  // The same, keeping the pixels under the lifted layer up to date where the region meets them.
  void PaintKeeping(const ScreenRect& region, const std::vector<uint32_t>& items);
  // After a move: paints each lifted rectangle, the layer under it from the pixels kept a frame
  // ago (moved with the rest) where they reach and painted elsewhere, kept again, and the
  // lifted layer over it.
  void PaintLifted(const PixelMove& move);
  void ForgetKept();
  Engine& engine_;
  Renderer& renderer_;
  Engine::HookId hook_;
  int targetW_ = 0, targetH_ = 0;
  ScreenRect area_;
  bool targetSet_ = false;
  bool full_ = true, drew_ = false;
  uint64_t framesDrawn_ = 0, framesSkipped_ = 0, framesMoved_ = 0, framesLifted_ = 0;
  // The list last painted and this frame's; kept between frames so a frame allocates nothing.
  std::vector<DrawItem> painted_, next_;
  std::vector<ScreenRect> regions_, changed_;
  // An item's index in the list and the pixels it covers opaquely: over the frame, in the
  // region being painted.
  struct Cover {
    size_t index;
    ScreenRect area;
  };
  std::vector<Cover> cover_, coverHere_;
  // Covers from this index on are left out (the layer under what is lifted is painted whole).
  size_t coverEnd_ = ~size_t{0};
  // What stays put over a move (DrawDiff::lifted) and the index its layer starts at; the pixels
  // of the layer under it as painted, for the next move to carry along.
  struct Kept {
    ScreenRect area;
    uint32_t* pixels = nullptr;  // rows of area.w pixels, in keptPool_
  };
  std::vector<uint32_t> keptPool_, keptPoolNext_;
  std::vector<ScreenRect> lifts_, rest_, restNext_, taken_;
  std::vector<uint32_t> lower_, upper_;
  std::vector<Kept> kept_, keptNext_;
  size_t liftFrom_ = 0, keptFrom_ = 0, keptCount_ = 0, keptNextCount_ = 0;
  // The area the kept frame moved, and whether all over the lower layer in it was kept.
  ScreenRect keptArea_;
  bool keptWhole_ = false;
  // The frame the pixels were kept for.
  uint64_t keptFrame_ = 0;
  uint32_t framesUnlifted_ = 0;
  std::vector<ScreenRect> uncovered_, split_;
  // This frame's spots (DrawDiff), painted after the regions; every item's index, and those
  // near the spots.
  std::vector<ScreenRect> spots_;
  std::vector<uint32_t> all_, near_;
  // Drawables of this frame outside every camera's hierarchy.
  std::vector<const GameObject*> loose_;
  std::vector<Sorted> sorted_, unsorted_;
  // The order a camera's items were sorted into last, for the same items with the same keys:
  // from one frame to the next the sort is nearly always the same.
  struct SortMemo {
    const Camera* camera = nullptr;
    std::vector<std::array<int64_t, 2>> keys;
    std::vector<uint32_t> order;
  };
  std::vector<SortMemo> sortMemos_;
  void SortItems(const Camera& cam, size_t emittersFrom);
  std::unordered_map<const GameObject*, UIPanel*> panelOn_;
  std::unordered_map<const Transform*, int> nodeOf_;
  std::vector<PanelNode> nodes_;
  std::vector<const Transform*> climb_;
  uint64_t panelsVersion_ = ~uint64_t{0};
  // The contents version and parents generation the nodes were found under.
  std::array<uint64_t, 2> nodesKey_{~uint64_t{0}, 0};
  std::vector<WidgetSlot> slots_;
  uint64_t slotsVersion_ = ~uint64_t{0};
  std::vector<uint32_t> live_;
  std::array<uint64_t, 3> liveKey_{~uint64_t{0}, 0, 0};
  std::vector<Candidate> candidates_;
  DrawDiff diff_;
};

}  // namespace engine
