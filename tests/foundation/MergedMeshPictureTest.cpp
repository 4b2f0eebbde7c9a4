// The merged mesh on screen: the pixels it paints are the pixels its sources paint, where they
// stand now, and it takes its place among the widgets of its panel.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GameWindow.h"
#include "engine/Mesh.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "foundation/MeshMerger.h"

namespace {

using engine::Vector3;

// Draws into an offscreen target and compares whole frames byte by byte, so the merged mesh has to
// match its sources exactly and not just closely.
class MergedMeshPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InitHeadlessVideo();
    root = engine::UIRoot::Create(engine);
    // A 2 x 2 picture sampled by nearest pixel: each quad shows four colours.
    material->mainTexture = std::make_shared<engine::Texture2D>(
        2, 2,
        std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255});
    material->mainTexture->filterMode = engine::FilterMode::Point;
    // Partly transparent, so a triangle blended twice would not look like one painted once.
    material->color = {1, 1, 1, 0.8f};
  }

  // A quad of `size` units, or a triangle, at `at`.
  engine::MeshFilter* Source(const char* name, Vector3 at, float size, bool quad) {
    engine::GameObject* o = engine.CreateObject(name, &root->transform());
    o->layer = root->gameObject().layer;
    o->transform().localPosition = at;
    // The tilt means that a merge which carried over positions but not rotations would paint
    // different pixels.
    o->transform().localEulerAngles = {0, 0, 20};
    auto mesh = std::make_shared<engine::Mesh>();
    float h = size / 2;
    mesh->vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}};
    // Both triangles run clockwise with y up and share the diagonal from corner 0 to corner 2: 0,
    // 2, 1 here and 0, 3, 2 for the other half of a quad.
    mesh->triangles = {0, 2, 1};
    if (quad) {
      mesh->vertices.push_back({-h, h, 0});
      mesh->uv.push_back({0, 1});
      mesh->triangles.insert(mesh->triangles.end(), {0, 3, 2});
    }
    auto* filter = o->AddComponent<engine::MeshFilter>();
    filter->mesh = mesh;
    o->AddComponent<engine::MeshRenderer>()->material = material;
    return filter;
  }

  // Runs one frame and returns a copy of the surface. The copy is needed because the next frame
  // paints over the same memory. Rows are pitch bytes long, which can be more than the width
  // needs.
  std::vector<uint8_t> Picture() {
    engine.Frame();
    SDL_Surface* s = target.surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<size_t>(s->pitch) * s->h};
  }

  // Switches the renderers and not the objects, so the sources stay active and their transforms
  // can still be followed while they are hidden.
  void ShowSources(bool shown) {
    for (auto* f : sources) f->gameObject().GetComponent<engine::MeshRenderer>()->setEnabled(shown);
  }

  // The order of these members matters: the backend draws with the target's renderer, and the
  // scene refers to both the engine and the backend, so each is built after what it uses and
  // destroyed before it.
  engine::Engine engine;
  engine::OffscreenTarget target{540, 960};
  engine::SdlRenderer backend{target.renderer()};
  engine::SceneRenderer scene{engine, backend};
  engine::UIRoot* root = nullptr;
  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
  std::vector<engine::MeshFilter*> sources;
};

TEST_F(MergedMeshPicture, PaintsWhatItsSourcesPaintAndFollowsThem) {
  const std::vector<uint8_t> blank = Picture();
  sources = {Source("Shelf", {-120, 100, 0}, 160, true), Source("Box", {60, 40, 0}, 150, true),
             Source("Roof", {40, -200, 0}, 200, false)};
  const std::vector<uint8_t> bySources = Picture();
  ASSERT_NE(bySources, blank);

  // The blank frame proves that the sources no longer paint, so whatever appears next comes from
  // the merged mesh alone.
  ShowSources(false);
  EXPECT_EQ(Picture(), blank);
  auto* merger =
      engine.CreateObject("Furniture Set", &root->transform())->AddComponent<MeshMerger>();
  merger->gameObject().layer = root->gameObject().layer;
  // The sources are filled in before the message, which carries no list of its own.
  merger->meshFilters.assign(sources.begin(), sources.end());
  merger->gameObject().SendMessage("Regist");
  EXPECT_EQ(Picture(), bySources);

  // The sources move; the merged mesh moves with them.
  sources[1]->transform().localPosition.x += 37;
  // One source shifts and another turns, with no second Regist, so the merged mesh has to read the
  // transforms anew when it draws.
  sources[2]->transform().localEulerAngles.z = -35;
  const std::vector<uint8_t> merged = Picture();
  EXPECT_NE(merged, bySources);
  // Now the roles are swapped: the sources paint at their new places and give the reference for
  // the merged frame taken just before.
  merger->gameObject().GetComponent<engine::SkinnedMeshRenderer>()->setEnabled(false);
  ShowSources(true);
  EXPECT_EQ(Picture(), merged);
}

TEST_F(MergedMeshPicture, DrawsAmongTheWidgetsByItsSortingOrder) {
  material->color = engine::Color::White();  // opaque: above the cover it shows as alone
  sources = {Source("Box", {0, 0, 0}, 200, true)};
  auto* cover = engine.CreateObject("Cover", &root->transform())->AddComponent<engine::UISprite>();
  cover->spriteName = "unlisted_cover";
  // Large enough to hide the mesh: a 200 unit square turned by 20 degrees reaches about 128 units
  // from its centre, and the cover reaches 150.
  cover->SetDimensions(300, 300);
  cover->depth = 5;
  auto* mesh = sources[0]->gameObject().GetComponent<engine::MeshRenderer>();
  const std::vector<uint8_t> under = Picture();
  // The mesh's sorting order is weighed against the widget's depth: 6 comes above the cover's 5,
  // while the order it had before left it below.
  mesh->sortingOrder = 6;
  const std::vector<uint8_t> over = Picture();
  EXPECT_NE(over, under);
  cover->gameObject().SetActive(false);
  const std::vector<uint8_t> alone = Picture();
  // Under the cover the mesh shows nowhere; above it, it shows as it does alone.
  SDL_Surface* s = target.surface();
  // Reads one four-byte pixel, column 300 of row 440. It lies 30 right of and 40 above the middle
  // of the 540 x 960 target, away from the point where the four colours of the quad meet.
  auto at = [&](const std::vector<uint8_t>& p) {
    uint32_t v;
    std::memcpy(&v, p.data() + static_cast<size_t>(s->pitch) * 440 + 4 * 300, 4);
    return v;
  };
  // A single pixel is compared because the whole frames differ anyway: around the mesh the cover
  // still shows in one and is gone in the other.
  EXPECT_EQ(at(over), at(alone));
  EXPECT_NE(at(under), at(alone));
}

}  // namespace
