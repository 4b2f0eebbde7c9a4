/*
 * Produces the world-space triangles of plain and skinned meshes. Both renderers share one
 * triangle walk and differ in the callback that places a vertex: by the object's own transform, or
 * by the bone the vertex follows.
 */
#include "engine/Mesh.h"

#include <optional>

#include "engine/GameObject.h"

namespace engine {
namespace {

// The texture coordinates may be fewer than the vertices; those without one get (0, 0).
Vector2 UvOf(const Mesh& mesh, size_t i) {
  return i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
}

// The triangles of `mesh` with each vertex placed by `place` (none leaves its triangles out).
template <class Place>
std::vector<DrawnTriangle> Triangles(const Mesh& mesh, const Material* material, Place place) {
  std::vector<DrawnTriangle> out;
  // Leftover indices that don't fill a triangle are ignored: seven indices give two triangles.
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    DrawnTriangle d;
    d.material = material;
    bool whole = true;
    for (size_t k = 0; k < 3; ++k) {
      int v = mesh.triangles[t + k];
      std::optional<Vector3> at;
      // The index is checked before `place` runs, so the callbacks can read `mesh.vertices[v]`
      // directly.
      if (v >= 0 && static_cast<size_t>(v) < mesh.vertices.size())
        at = place(static_cast<size_t>(v));
      // One corner that can't be placed drops the whole triangle.
      if (!at) {
        whole = false;
        break;
      }
      d.corners[k] = *at;
      d.uv[k] = UvOf(mesh, static_cast<size_t>(v));
    }
    if (whole) out.push_back(d);
  }
  return out;
}

}  // namespace

std::vector<DrawnTriangle> MeshRenderer::Drawn() const {
  auto* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter || !filter->mesh) return {};
  const Mesh& mesh = *filter->mesh;
  const Transform& t = transform();
  return Triangles(mesh, material.get(), [&](size_t v) -> std::optional<Vector3> {
    return t.TransformPoint(mesh.vertices[v]);
  });
}

std::vector<DrawnTriangle> SkinnedMeshRenderer::Drawn() const {
  if (!sharedMesh) return {};
  const Mesh& mesh = *sharedMesh;
  return Triangles(mesh, material.get(), [&](size_t v) -> std::optional<Vector3> {
    if (v >= mesh.boneWeights.size()) return std::nullopt;
    int b = mesh.boneWeights[v].boneIndex0;
    if (b < 0 || static_cast<size_t>(b) >= bones.size()) return std::nullopt;
    GameObject* bone = bones[static_cast<size_t>(b)].Get();
    if (!bone) return std::nullopt;
    Vector3 p = mesh.vertices[v];
    // The bind pose takes the vertex into the bone's space, so it has to come before the bone's
    // transform; a bone without one uses the vertex as stored.
    if (static_cast<size_t>(b) < mesh.bindposes.size())
      p = mesh.bindposes[static_cast<size_t>(b)].MultiplyPoint3x4(p);
    return bone->transform().TransformPoint(p);
  });
}

}  // namespace engine
