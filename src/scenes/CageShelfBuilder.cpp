#include "scenes/CageShelfBuilder.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "foundation/MeshMerger.h"
#include "shell/UiBuilder.h"

namespace scenes {
namespace {

// One picture for the whole set, a colour per pixel; each piece picks its colour by where its
// texture coordinates fall.
enum Paint { kBoard, kBracket, kBox, kBook };
constexpr int kPaints = 4;
constexpr uint8_t kPalette[kPaints][4] = {
    {150, 98, 56, 255}, {112, 72, 42, 255}, {196, 112, 84, 255}, {88, 132, 160, 255}};

std::shared_ptr<engine::Material> SetMaterial() {
  std::vector<uint8_t> rgba;
  for (const auto& p : kPalette) rgba.insert(rgba.end(), p, p + 4);
  auto material = std::make_shared<engine::Material>();
  material->name = "Wall Shelves";
  material->mainTexture = std::make_shared<engine::Texture2D>(kPaints, 1, std::move(rgba));
  material->mainTexture->filterMode = engine::FilterMode::Point;
  return material;
}

// A box of w x h units about the piece's origin, in one paint.
std::shared_ptr<engine::Mesh> Box(float w, float h, Paint paint) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float x = w / 2, y = h / 2;
  const engine::Vector2 uv{(static_cast<float>(paint) + 0.5f) / kPaints, 0.5f};
  mesh->vertices = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
  mesh->normals.assign(4, {0, 0, -1});
  mesh->uv.assign(4, uv);
  mesh->triangles = {0, 2, 1, 0, 3, 2};
  return mesh;
}

struct Piece {
  const char* name;
  engine::Vector3 at;
  float w, h;
  Paint paint;
};

constexpr Piece kPieces[] = {
    {"Upper Board", {150, 298, 0}, 150, 10, kBoard},
    {"Upper Bracket", {150, 286, 0}, 12, 16, kBracket},
    {"Lower Board", {150, 234, 0}, 150, 10, kBoard},
    {"Lower Bracket", {150, 222, 0}, 12, 16, kBracket},
    {"Box", {112, 257, 0}, 30, 36, kBox},
    {"Books", {186, 322, 0}, 34, 38, kBook},
};

}  // namespace

void BuildWallShelves(const shell::UiBuilder& ui, engine::Transform* room, int depth) {
  auto material = SetMaterial();
  engine::GameObject* set = ui.Node(room, {.name = "Wall Shelves"});
  auto* merger = set->AddComponent<MeshMerger>();
  for (const Piece& p : kPieces) {
    engine::GameObject* piece = ui.Node(&set->transform(), {.name = p.name, .pos = p.at});
    auto* filter = piece->AddComponent<engine::MeshFilter>();
    filter->mesh = Box(p.w, p.h, p.paint);
    // Each piece keeps a renderer of its own, switched off: the set draws them as one.
    auto* own = piece->AddComponent<engine::MeshRenderer>();
    own->material = material;
    own->sortingOrder = depth;
    own->setEnabled(false);
    merger->meshFilters.emplace_back(filter);
  }
  set->SendMessage("Regist");
}

}  // namespace scenes
