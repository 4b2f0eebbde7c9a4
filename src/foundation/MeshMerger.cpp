/*
 * Joins the source meshes by appending their vertices, triangles, normals and coordinates one
 * source after another, in list order. Each vertex is tied with full weight to one bone, the
 * object of its source, so source i, bone i and bind pose i must stay in step. The result goes to
 * the skinned renderer on this object, which is reused if it is already there.
 */
#include "foundation/MeshMerger.h"

#include "engine/GameObject.h"
#include "foundation/Debug.h"

// A call by name brings no component list, so it goes to RegistSet, which merges the filters
// already set.
void MeshMerger::BindMethods(engine::MethodTable& t) {
  t.Bind("Regist", &MeshMerger::RegistSet);
}

void MeshMerger::Regist(const std::vector<engine::Component*>& components) {
  if (meshFilters.empty()) {
    for (engine::Component* c : components) {
      auto* filter = dynamic_cast<engine::MeshFilter*>(c);
      if (!filter) {
        Debug::LogError("MeshMerger: a source is not a mesh filter");
        // One wrong entry drops the whole list, so a later call can start again with a new one.
        meshFilters.clear();
        return;
      }
      meshFilters.emplace_back(filter);
    }
  }
  std::vector<engine::MeshFilter*> sources;
  for (auto& h : meshFilters)
    if (engine::MeshFilter* f = h.Get(); f && f->mesh) sources.push_back(f);
  // With nothing to merge, an earlier merged mesh stays as it is.
  if (sources.empty()) return;
  auto* first = sources.front()->gameObject().GetComponent<engine::MeshRenderer>();
  if (!material && first) material = first->material;

  auto merged = std::make_shared<engine::Mesh>();
  merged->name = gameObject().name;
  std::vector<engine::Handle<engine::GameObject>> bones;
  for (size_t i = 0; i < sources.size(); ++i) {
    const engine::Mesh& m = *sources[i]->mesh;
    // Triangle indexes count from the source's own first vertex. If the first source has 4
    // vertices, index 0 of the second becomes 4.
    const int base = static_cast<int>(merged->vertices.size());
    for (int index : m.triangles) merged->triangles.push_back(index + base);
    for (const engine::Vector3& v : m.vertices) {
      merged->vertices.push_back(v);
      merged->boneWeights.push_back({static_cast<int>(i), 1.0f});
    }
    merged->normals.insert(merged->normals.end(), m.normals.begin(), m.normals.end());
    merged->uv.insert(merged->uv.end(), m.uv.begin(), m.uv.end());
    // A source short of normals or coordinates must not shift the next source's.
    merged->normals.resize(merged->vertices.size());
    merged->uv.resize(merged->vertices.size());
    bones.emplace_back(&sources[i]->gameObject());
    // Vertices stay in their source's local space, so the bone's own matrix alone places them and
    // the bind pose is the identity.
    merged->bindposes.push_back(engine::Matrix4x4::Identity());
  }
  auto* skinned = gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  if (!skinned) skinned = gameObject().AddComponent<engine::SkinnedMeshRenderer>();
  skinned->sharedMesh = merged;
  skinned->bones = std::move(bones);
  skinned->material = material;
  // Drawn where the sources would be drawn among the widgets.
  if (first) skinned->sortingOrder = first->sortingOrder;
}
