// The selection grid's states and the put-in / take-out rule with the capacity offer.
#include <gtest/gtest.h>

#include "data/ORMAccess.h"
#include "house/CatSelection.h"

namespace {

using house::CatIconEntry;
using house::PutInAction;

Mst_Cat Kind(int id, int imageId, int stageNo) {
  Mst_Cat k;
  k.id = id;
  k.image_id = imageId;
  k.stage_no = stageNo;
  return k;
}

// Packs a cat into the general item row: state01 holds strokes, state02 meals, state03 the
// identity and state04 the scale. The name is made from cat number and identity, such as n2_1, so
// a test can tell which row an icon came from.
Tbl_User_Item Row(int catNo, int identity, int useFlag, int scale = 0, int strokes = 0,
                  int eats = 0) {
  Tbl_User_Item r;
  r.category_id = ORMAccess::Cat;
  r.item_id = catNo;
  r.state03 = identity;
  r.use_flag = useFlag;
  r.state04 = scale;
  r.state01 = strokes;
  r.state02 = eats;
  r.name = "n" + std::to_string(catNo) + "_" + std::to_string(identity);
  return r;
}

class CatGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    // Master ids deliberately differ from the image ids: the cat number is the image id.
    for (int n = 1; n <= house::CatKinds; ++n) master.push_back(Kind(100 + n, n, n));
    // Kind n sits at index n - 1 as long as no earlier entry has been erased, so index changes
    // like these belong before the erase.
    master[4].stage_no = -1;            // kind 5: event only
    master[5].stage_no = -1;            // kind 6: event only, owned below
    master[23].stage_no = -3;           // kind 24: bred only
    master.erase(master.begin() + 29);  // kind 30 missing from the master list
    rows = {Row(1, 0, ORMAccess::Cage1),
            Row(2, 0, ORMAccess::Get),
            Row(2, 1, ORMAccess::Waiting, 60),
            Row(3, 0, ORMAccess::Coupling),
            Row(3, 1, ORMAccess::CouplingEnd),
            Row(4, 0, ORMAccess::Sell, 70),
            Row(6, 0, ORMAccess::Get, 0, 10000, 500)};
    grid = house::BuildCatGrid(master, rows);
  }
  // Returns null when the cat has no icon, which some tests expect. The pointer leads into grid
  // and holds only until grid is built again.
  const CatIconEntry* Find(int catNo, int identity = 0) const {
    for (const auto& e : grid)
      if (e.catNo == catNo && e.identityNo == identity) return &e;
    return nullptr;
  }
  std::vector<Mst_Cat> master;
  std::vector<Tbl_User_Item> rows;
  std::vector<CatIconEntry> grid;
};

TEST_F(CatGrid, StatesOfOwnedLockedKittenAwaitingMixing) {
  const CatIconEntry* inHouse = Find(1);
  ASSERT_TRUE(inHouse);
  EXPECT_TRUE(inHouse->inHouse);
  EXPECT_FALSE(inHouse->locked);

  const CatIconEntry* awaitingKitten = Find(2, 1);
  ASSERT_TRUE(awaitingKitten);
  EXPECT_TRUE(awaitingKitten->awaiting);
  // A waiting row is reported through its own flag, while its use flag is turned into that of an
  // owned cat.
  EXPECT_EQ(awaitingKitten->useFlag, ORMAccess::Get);  // shown as owned
  EXPECT_TRUE(awaitingKitten->kitten);
  EXPECT_EQ(awaitingKitten->scaleHundredths, 60);
  EXPECT_EQ(awaitingKitten->name, "n2_1");
  // A stored scale of 60 marks a kitten and is passed on as it is; a stored 0 means full grown and
  // is read as 100.
  EXPECT_FALSE(Find(2, 0)->kitten);  // state04 0 is no kitten
  EXPECT_EQ(Find(2, 0)->scaleHundredths, 100);

  EXPECT_TRUE(Find(3, 0)->mixing);
  EXPECT_TRUE(Find(3, 1)->mixing);
  EXPECT_TRUE(Find(6)->loveMax);

  const CatIconEntry* bred = Find(24);
  ASSERT_TRUE(bred);
  EXPECT_TRUE(bred->locked);
  EXPECT_EQ(bred->stageNo, -3);
  ASSERT_TRUE(Find(30));  // missing from the master: still a plain lock
  EXPECT_TRUE(Find(30)->locked);
  EXPECT_EQ(Find(30)->stageNo, -1);
}

TEST_F(CatGrid, GivenAwayAndEventOnlyLeaveNoGap) {
  EXPECT_FALSE(Find(4));  // only row given away: no icon at all
  EXPECT_FALSE(Find(5));  // event-only and not owned
  ASSERT_TRUE(Find(6));   // event-only once owned
  // 1, 2_0, 2_1, 3_0, 3_1, 6, then the locked 7.
  ASSERT_GE(grid.size(), 7u);
  // Icons are ordered by cat number, then by identity, and kinds without an icon take no place: 7
  // follows 6 directly.
  EXPECT_EQ(grid[5].catNo, 6);
  EXPECT_EQ(grid[6].catNo, 7);
  EXPECT_TRUE(grid[6].locked);
  // Of the 31 kinds, 1, 2, 3 and 6 are owned, 4 and 5 have no icon, and 25 are locked, with kind
  // 30 among them. Kinds 2 and 3 have two icons each, which makes six owned ones.
  EXPECT_EQ(grid.size(), 31u);  // six owned icons, 25 locked kinds
}

TEST(CatGridLayout, ThreeColumnsAtTheGridPitch) {
  // Index 2 is the last column, two steps of 120 from -120. Index 3 returns to the first column
  // and goes one row down, 300 - 120 = 180.
  auto third = house::GridPosition(2, house::GridStartX, 300);
  auto fourth = house::GridPosition(3, house::GridStartX, 300);
  EXPECT_FLOAT_EQ(third.x, 120);
  EXPECT_FLOAT_EQ(third.y, 300);
  EXPECT_FLOAT_EQ(fourth.x, -120);
  EXPECT_FLOAT_EQ(fourth.y, 180);
}

TEST(CatCapacityOffer, ExplicitTableOneToEleven) {
  EXPECT_FALSE(house::CatCapacityOffer(0));
  EXPECT_FALSE(house::CatCapacityOffer(-3));
  EXPECT_FALSE(house::CatCapacityOffer(12));
  for (int capacity = 1; capacity <= 11; ++capacity) {
    SCOPED_TRACE(capacity);
    auto offer = house::CatCapacityOffer(capacity);
    ASSERT_TRUE(offer);
    // Each capacity offers the next larger one: 1 gives CatCapacity2, and 4 gives CatCapacity5.
    // The sum relies on these item types being numbered without gaps.
    EXPECT_EQ(static_cast<int>(*offer),
              static_cast<int>(ShopItemType::CatCapacity2) + capacity - 1);
  }
  EXPECT_EQ(*house::CatCapacityOffer(11), ShopItemType::CatCapacity12);
}

TEST(PutIn, Table) {
  CatIconEntry a, b, locked, mixing;
  // a and b are the same kind and differ only in identity, so a rule that compared cat numbers
  // alone would take b for the shown cat.
  a.catNo = 2;
  b.catNo = 2;
  b.identityNo = 1;
  locked.catNo = 9;
  locked.locked = true;
  mixing.catNo = 3;
  mixing.mixing = true;
  struct Case {
    const char* name;
    const CatIconEntry* icon;
    const CatIconEntry* shown;
    int inHouse, capacity;
    PutInAction want;
  };
  // The rows fix the order of the checks. The shown cat may leave even at 1 of 1, and a full house
  // is answered before an occupied one: b gets an offer at 1 of 1 but Occupied at 1 of 2.
  // Capacities 0 and 12 are full too, but have no larger size to offer, so they give HouseFull.
  const Case cases[] = {
      {"empty house takes the cat", &a, nullptr, 0, 1, PutInAction::PutIn},
      {"the shown cat leaves, even when full", &a, &a, 1, 1, PutInAction::TakeOut},
      {"same kind, other identity: full offers", &b, &a, 1, 1, PutInAction::OfferCapacity},
      {"places left but a cat is shown", &b, &a, 1, 2, PutInAction::Occupied},
      {"full at the largest house", &b, &a, 12, 12, PutInAction::HouseFull},
      {"no places at all: nothing offered", &a, nullptr, 0, 0, PutInAction::HouseFull},
      {"a mixing cat stays away", &mixing, nullptr, 0, 1, PutInAction::Mixing},
      {"a locked kind is not put in", &locked, nullptr, 0, 1, PutInAction::Locked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(house::DecidePutIn(*c.icon, c.shown, c.inHouse, c.capacity), c.want);
  }
}

}  // namespace
