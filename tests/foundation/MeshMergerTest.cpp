// The merged mesh draws what its sources draw, and keeps following them when they move.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "foundation/MeshMerger.h"

namespace {

using engine::Vector3;

class MeshMergerTest : public ::testing::Test {
 protected:
  // A source with `corners` vertices in a fan, at `at`, drawn with `material`.
  engine::MeshFilter* Source(const char* name, int corners, Vector3 at,
                             std::shared_ptr<engine::Material> material) {
    engine::GameObject* o = engine.CreateObject(name);
    o->transform().localPosition = at;
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i < corners; ++i) {
      mesh->vertices.push_back({static_cast<float>(i), static_cast<float>(i * i), 0});
      mesh->uv.push_back({0.1f * static_cast<float>(i), 0.5f});
      mesh->normals.push_back({0, 0, -1});
    }
    for (int i = 1; i + 1 < corners; ++i)
      mesh->triangles.insert(mesh->triangles.end(), {0, i, i + 1});
    auto* filter = o->AddComponent<engine::MeshFilter>();
    filter->mesh = mesh;
    o->AddComponent<engine::MeshRenderer>()->material = std::move(material);
    return filter;
  }
  std::vector<engine::DrawnTriangle> SourcesDrawn(std::initializer_list<engine::MeshFilter*> fs) {
    std::vector<engine::DrawnTriangle> out;
    for (auto* f : fs) {
      auto d = f->gameObject().GetComponent<engine::MeshRenderer>()->Drawn();
      for (auto& t : d) t.material = nullptr;  // the merged mesh has one material
      out.insert(out.end(), d.begin(), d.end());
    }
    return out;
  }
  static std::vector<engine::DrawnTriangle> WithoutMaterial(std::vector<engine::DrawnTriangle> d) {
    for (auto& t : d) t.material = nullptr;
    return d;
  }
  engine::Engine engine;
};

TEST_F(MeshMergerTest, OneMeshDrawsTheSourcesAndFollowsThem) {
  auto fur = std::make_shared<engine::Material>();
  fur->name = "fur";
  engine::MeshFilter* a = Source("A", 4, {10, 0, 0}, fur);
  engine::MeshFilter* b = Source("B", 3, {0, 20, 0}, std::make_shared<engine::Material>());
  auto* merger = engine.CreateObject("Group")->AddComponent<MeshMerger>();
  merger->Regist({a, b});

  auto* skinned = merger->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_TRUE(skinned);
  const engine::Mesh& m = *skinned->sharedMesh;
  EXPECT_EQ(m.name, "Group");
  EXPECT_EQ(m.vertices.size(), 7u);
  // The second source's triangle is raised by the first's four vertices and follows bone 1.
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
  EXPECT_EQ(m.boneWeights[3], (engine::BoneWeight{0, 1.0f}));
  EXPECT_EQ(m.boneWeights[4], (engine::BoneWeight{1, 1.0f}));
  EXPECT_EQ(m.bindposes, std::vector<engine::Matrix4x4>(2));
  EXPECT_EQ(skinned->material, fur);  // the first source's, none having been set

  EXPECT_EQ(WithoutMaterial(skinned->Drawn()), SourcesDrawn({a, b}));
  b->transform().localPosition = {-30, 5, 0};
  b->transform().localScale = {2, 2, 1};
  EXPECT_EQ(WithoutMaterial(skinned->Drawn()), SourcesDrawn({a, b}));
  EXPECT_EQ(skinned->Drawn()[2].corners[0], (Vector3{-30, 5, 0}));
  // The sources are left as they were.
  EXPECT_TRUE(b->gameObject().GetComponent<engine::MeshRenderer>());
}

TEST_F(MeshMergerTest, SetSourcesWinAndAGivenMaterialIsKept) {
  engine::MeshFilter* a = Source("A", 3, {}, std::make_shared<engine::Material>());
  engine::MeshFilter* b = Source("B", 3, {5, 0, 0}, std::make_shared<engine::Material>());
  auto* merger = engine.CreateObject("Group")->AddComponent<MeshMerger>();
  merger->meshFilters = {b};
  auto own = std::make_shared<engine::Material>();
  merger->material = own;
  merger->gameObject().SendMessage("Regist");
  merger->Regist({a});  // ignored: the sources are set; the mesh is made again
  auto* skinned = merger->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_TRUE(skinned);
  EXPECT_EQ(skinned->sharedMesh->vertices.size(), 3u);
  EXPECT_EQ(skinned->material, own);
  EXPECT_EQ(WithoutMaterial(skinned->Drawn()), SourcesDrawn({b}));
}

}  // namespace
