/*
 * Scene objects are built from registered templates, cloned, and destroyed in immediate, safe and
 * delayed ways, with the engine's object list as the witness of what is still alive. The fixture
 * registers its template and asset by path before each test, and failures are read from the
 * captured log. Destruction has two stages: the object is changed or marked at the call, and its
 * memory goes when a frame ends, so frames must run before a count drops. The last test looks up
 * data assets by name and kind and needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "foundation/DataAsset.h"
#include "foundation/ResourceFolder.h"
#include "foundation/SceneNode.h"
#include "support/LogCapture.h"

using namespace engine;
using Velmora::Basic::SceneNode;
using Zorvan::SceneNodeCustom;

namespace {

// The value starts at 0 and the template sets it to 7, so reading 7 proves that the template's
// builder ran.
struct Row : Behaviour<Row> {
  int value = 0;
};
// Differs from Sound by type alone, which lets a lookup by name be tested against an asset of the
// wrong kind.
struct Texture : foundation::Asset {
  using Asset::Asset;
};
struct Sound : foundation::Asset {
  using Asset::Asset;
};

// Counts objects by name instead of following a pointer, which would dangle once the object has
// been freed.
int Alive(Engine& engine, const std::string& name) {
  int n = 0;
  for (auto& o : engine.objects()) n += o->name == name;
  return n;
}

struct SceneNodeTest : ::testing::Test {
  // The engine and log members are already constructed when this body runs. The builder uses the
  // engine passed to it, not the fixture's, so a registration that outlasts one test still builds
  // into the right engine.
  SceneNodeTest() {
    foundation::ResourceFolder::RegisterTemplate("Prefabs/Row", [](Engine& e) {
      GameObject* root = e.CreateObject("Row");
      root->AddComponent<Row>()->value = 7;
      // Gives the row a child, so childCount() can tell a whole tree from a bare root.
      e.CreateObject("Label", &root->transform());
      return root;
    });
    foundation::ResourceFolder::RegisterAsset("Images/cat", std::make_shared<Texture>("cat"));
  }
  Engine engine;
  testsupport::LogCapture log;
};

TEST_F(SceneNodeTest, TemplatesAreMadeByPathAndWrongPathsAreReported) {
  GameObject* row = SceneNode::CreateFromResourceFolder("Prefabs/Row");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "Row");
  EXPECT_EQ(row->GetComponent<Row>()->value, 7);
  EXPECT_EQ(row->transform().childCount(), 1);
  EXPECT_EQ(SceneNodeCustom::CreateFromResourceFolder("Prefabs/Nothing"), nullptr);
  EXPECT_TRUE(
      log.Contains("Templateが存在しないか、Pathが間違っています。\nPath : Prefabs/Nothing"));
  // This path exists but holds a texture, so the report differs from the one for an unknown path;
  // both cases give null.
  EXPECT_EQ(SceneNode::CreateFromResourceFolder("Images/cat"), nullptr);
  EXPECT_TRUE(log.Contains("指定されたTemplateはSceneNodeではありません。"));
}

// Without a parent argument the copy joins the source's own parent and keeps its local values, so
// {0, -40, 0} stays the same offset within the list.
TEST_F(SceneNodeTest, ClonesKeepNameLocalPlacementAndParent) {
  GameObject* list = engine.CreateObject("List");
  GameObject* row = SceneNode::CreateFromResourceFolder("Prefabs/Row");
  row->transform().SetParent(&list->transform());
  row->name = "Row 1";
  row->transform().localPosition = {0, -40, 0};
  row->transform().localScale = {2, 2, 1};
  GameObject* copy = SceneNode::Clone(row);
  EXPECT_EQ(copy->name, "Row 1");
  EXPECT_EQ(copy->transform().parent(), &list->transform());
  EXPECT_EQ(copy->transform().localPosition, (Vector3{0, -40, 0}));
  EXPECT_EQ(copy->transform().localScale, (Vector3{2, 2, 1}));
  EXPECT_EQ(copy->GetComponent<Row>()->value, 7);  // built again from its template
  // A plain tree is copied with its children.
  GameObject* plain = engine.CreateObject("Plain");
  engine.CreateObject("Child", &plain->transform());
  // The second argument overrides the parent: the source has none, yet the copy ends up under the
  // list.
  GameObject* other = SceneNodeCustom::Clone(plain, &list->transform());
  EXPECT_EQ(other->transform().parent(), &list->transform());
  EXPECT_EQ(other->transform().childCount(), 1);
  // The cast gives the null a type from which the overload can be chosen.
  EXPECT_EQ(SceneNode::Clone(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(SceneNodeTest, SafeDestroyTakesTheObjectOutAtOnceAndFreesItAtTheEndOfTheFrame) {
  GameObject* parent = engine.CreateObject("parent");
  GameObject* node = engine.CreateObject("node", &parent->transform());
  node->transform().localPosition = {3, 4, 0};
  // Everything checked up to the next frame has happened inside this call: the node is inactive,
  // renamed, detached and scaled to zero, but still allocated, so reading it is valid until the
  // frame ends.
  SceneNode::Destroy(node);
  EXPECT_FALSE(node->activeSelf());
  EXPECT_EQ(node->name, "__DestroySceneNode");
  EXPECT_EQ(node->transform().parent(), nullptr);
  EXPECT_EQ(node->transform().localScale, (Vector3{0, 0, 0}));
  EXPECT_EQ(node->transform().localPosition, (Vector3{0, 0, 0}));
  engine.Frame();
  EXPECT_EQ(Alive(engine, "__DestroySceneNode"), 0);
  // A null node is accepted and ignored; the check is simply that the call returns.
  SceneNode::Destroy(nullptr);

  GameObject* plain = engine.CreateObject("plain", &parent->transform());
  SceneNodeCustom::Destroy(plain);  // one argument: a plain destroy
  EXPECT_EQ(plain->name, "plain");
  EXPECT_EQ(plain->transform().parent(), &parent->transform());
  engine.Frame();
  EXPECT_EQ(Alive(engine, "plain"), 0);
}

// The rename is visible while the node still waits, which is how the count finds it after 20
// frames. Half a second of game time falls between frame 20 and frame 40.
TEST_F(SceneNodeTest, DelayedSafeDestroyWaitsForGameTime) {
  GameObject* node = engine.CreateObject("late");
  SceneNodeCustom::Destroy(node, 0.5f);
  engine.RunFrames(20);
  EXPECT_EQ(Alive(engine, "__DestroySceneNode"), 1);
  engine.RunFrames(20);
  EXPECT_EQ(Alive(engine, "__DestroySceneNode"), 0);
}

// The vector is changed in place: each non-null entry becomes a clone under the list, and null
// entries keep their position. The returned list holds components, so of the row, the null and the
// object without a Row just one entry results.
TEST_F(SceneNodeTest, CloneBaseListReplacesTheCallersEntriesAndCollectsComponents) {
  GameObject* list = engine.CreateObject("List");
  GameObject* a = SceneNode::CreateFromResourceFolder("Prefabs/Row");
  std::vector<GameObject*> nodes{a, nullptr, engine.CreateObject("empty")};
  auto rows = SceneNode::GetCloneBaseList<Row>(nodes, list);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 1u);
  EXPECT_NE(nodes[0], a);
  EXPECT_EQ(nodes[0]->transform().parent(), &list->transform());
  EXPECT_EQ(nodes[1], nullptr);
  std::vector<GameObject*> none;
  // An empty input gives no list at all, plus a log line, where a caller might expect an empty
  // list.
  EXPECT_FALSE(SceneNode::GetCloneBaseList<Row>(none, list));
  EXPECT_TRUE(log.Contains("sceneNodeListが未設定です。"));
  EXPECT_FALSE(Velmora::Basic::Cast::GetUpCastList<Row>({nodes[2]}));
}

// The search must step over a null entry and a sound also called "bg" before it reaches the
// texture; stopping at the first matching name would return nothing usable.
TEST(DataAssets, ObjectPoolPassesOverSameNamedAssetsOfAnotherKind) {
  Zorvan::DataAsset::ObjectPool pool;
  auto texture = std::make_shared<Texture>("bg");
  pool.asset = {nullptr, std::make_shared<Sound>("bg"), texture};
  EXPECT_EQ(pool.GetTexture2D<Texture>("bg"), texture);
  EXPECT_EQ(pool.GetTexture2D<Texture>("none"), nullptr);
  Zorvan::DataAsset::BytesAsset bytes;
  bytes.asset = {std::make_shared<Zorvan::DataAsset::BytesFile>("empty", std::vector<uint8_t>{}),
                 std::make_shared<Zorvan::DataAsset::BytesFile>("png", std::vector<uint8_t>{1, 2})};
  // Returns the byte count as its "image", so two bytes give 2. For the empty file it would give a
  // non-null pointer to 0, hence the null result shows that empty data is refused regardless of
  // the decoder.
  auto decode = [](const Zorvan::DataAsset::BytesFile& f) {
    return std::make_shared<size_t>(f.bytes.size());
  };
  EXPECT_EQ(bytes.GetTexture2D("empty", decode), nullptr);
  EXPECT_EQ(*bytes.GetTexture2D("png", decode), 2u);
}

}  // namespace
