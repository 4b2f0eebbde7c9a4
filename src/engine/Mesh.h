#pragma once
// Triangle meshes and the components that place them: a mesh filter holds an object's mesh, a
// mesh renderer draws it with a material at the object's transform, and a skinned mesh renderer
// draws one mesh whose vertices follow bones (objects), each vertex moved by its bone's
// transform after the bone's bind pose. What a renderer draws is `Drawn()`: the triangles in
// world space with their texture coordinates and material. The scene renderer draws them among
// the widgets of their panel, at `sortingOrder` as a widget at its depth.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture2D.h"

namespace engine {

// A 4 x 4 matrix, rows then columns, acting on column vectors.
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4x4 Identity() { return {}; }
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
            m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
  }
  bool operator==(const Matrix4x4&) const = default;
};

// The one bone a vertex follows, with its weight (the merged meshes use one bone per vertex).
struct BoneWeight {
  int boneIndex0 = 0;
  float weight0 = 0;
  bool operator==(const BoneWeight&) const = default;
};

struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;
  std::vector<BoneWeight> boneWeights;
  std::vector<Matrix4x4> bindposes;
};

struct Material {
  std::string name;
  Color color;
  std::shared_ptr<Texture2D> mainTexture;
};

// One drawn triangle: world positions, texture coordinates, the material it is drawn with.
struct DrawnTriangle {
  std::array<Vector3, 3> corners;
  std::array<Vector2, 3> uv;
  const Material* material = nullptr;
  bool operator==(const DrawnTriangle&) const = default;
};

class MeshFilter : public Behaviour<MeshFilter> {
 public:
  std::shared_ptr<Mesh> mesh;
};

// What both mesh renderers share: the material and the place among the widgets.
class MeshDrawer : public Component {
 public:
  std::shared_ptr<Material> material;
  int sortingOrder = 0;
  virtual std::vector<DrawnTriangle> Drawn() const = 0;
};

class MeshRenderer : public Behaviour<MeshRenderer, MeshDrawer> {
 public:
  // The object's mesh filter's triangles at the object's transform.
  std::vector<DrawnTriangle> Drawn() const override;
};

class SkinnedMeshRenderer : public Behaviour<SkinnedMeshRenderer, MeshDrawer> {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Handle<GameObject>> bones;
  // Each vertex placed by its bone's transform after the bone's bind pose; a vertex whose bone
  // is gone is left out with its triangles.
  std::vector<DrawnTriangle> Drawn() const override;
};

}  // namespace engine
