#pragma once
// Merges the meshes of several objects into one skinned mesh on its own object, each source
// object a bone: the group is drawn as one mesh and still follows each source as it moves. The
// sources and their renderers are left as they were. A second merge replaces the merged mesh.
// The merged mesh takes the first source's material (unless one is set) and sorting order.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Mesh.h"

class MeshMerger : public engine::Behaviour<MeshMerger> {
 public:
  std::vector<engine::Handle<engine::MeshFilter>> meshFilters;
  // The merged mesh's material; the first source's when unset.
  std::shared_ptr<engine::Material> material;

  // Takes the sources from `components` (mesh filters) when none are set yet.
  void Regist(const std::vector<engine::Component*>& components);
  void RegistSet() { Regist({}); }
  static void BindMethods(engine::MethodTable& t);
};
