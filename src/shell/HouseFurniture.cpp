/*
 * Holds the fixed table of furniture categories and finds rows by the user database's number or by
 * the reward number. FindShop and ItemLimit both go through Find, which scans the table in order,
 * so a new row is known to all of them. Cats have no row and are handled in ItemLimit alone.
 */
#include "shell/HouseFurniture.h"

#include "foundation/WebCallUrl.h"

namespace shell {
namespace {

using URL = Velmora::SceneScript::WebCall::Json::URL;
using Items = HouseFurniture::Items;
constexpr int kCatKinds = 31;
// The reward vocabulary numbers a house category 40 above the user database.
constexpr int kShop = 40;

}  // namespace

// The row count is part of the type, here and in the header. Too many rows fail to compile, but a
// count raised without a row leaves a zeroed entry with null pointers at the end.
const std::array<HouseFurniture, 11>& HouseFurniture::All() {
  static const std::array<HouseFurniture, 11> table = {{
      {ORMAccess::Bed, ORMAccess::Bed + kShop, 4, "h", "bed_", "shop_tab_icon_4", 0,
       &URL::UpdateHouseStatus, &Items::h1Array, "Bed", "ベッド", "Bed"},
      {ORMAccess::Bowl, ORMAccess::Bowl + kShop, 4, "b", "bowl_", "shop_tab_icon_5", 0,
       &URL::UpdateBowlStatus, &Items::b1Array, "Bowl", "エサ入れ", "Bowl"},
      {ORMAccess::Board, ORMAccess::Board + kShop, 0, "t", "pool_", "shop_tab_icon_3", 0,
       &URL::UpdateTrimStatus, &Items::t1Array, "Board", "ボード", "Board"},
      {ORMAccess::Floor, ORMAccess::Floor + kShop, 4, "f", "floor_", "shop_tab_icon_7", 0,
       &URL::UpdateFroolStatus, &Items::f1Array, "Floor", "床", "Floor"},
      {ORMAccess::Curtain, ORMAccess::Curtain + kShop, 0, "", "", "", -1, &URL::UpdateCurtainStatus,
       &Items::ct1Array, "Curtain", "カーテン", "Curtain"},
      {ORMAccess::Food, ORMAccess::Food + kShop, 1, "fd", "food_", "shop_tab_icon_2", 0,
       &URL::UpdateFoodStatus, &Items::fd1Array, "Food", "エサ", "Food"},
      {ORMAccess::Wall, ORMAccess::Wall + kShop, 4, "w", "wall_", "shop_tab_icon_9", 0,
       &URL::UpdateWallStatus, &Items::w1Array, "Wall", "壁紙", "Wall"},
      {ORMAccess::Window, ORMAccess::Window + kShop, 0, "wd", "window_", "shop_tab_icon_8", 0,
       &URL::UpdateWindowStatus, &Items::wd1Array, "Window", "窓", "Window"},
      {ORMAccess::Mat, ORMAccess::Mat + kShop, 0, "", "", "", -1, &URL::UpdateMatStatus,
       &Items::m1Array, "Mat", "マット", "Mat"},
      {ORMAccess::Dangle, ORMAccess::Dangle + kShop, 0, "d", "decoration_", "shop_tab_icon_6", 0,
       &URL::UpdateDangleStatus, &Items::d1Array, "Dangle", "飾り", "Dangle"},
      {ORMAccess::Toy, ORMAccess::Toy + kShop, 4, "to", "attraction_", "shop_tab_icon_10", 0,
       &URL::UpdateToyStatus, &Items::to1Array, "Toy", "オモチャ", "Toy"},
  }};
  return table;
}

const HouseFurniture* HouseFurniture::Find(int category) {
  for (const auto& f : All())
    if (f.category == category) return &f;
  return nullptr;
}

const HouseFurniture* HouseFurniture::FindShop(int shopCategory) {
  // Bed + 40 becomes Bed again. A number that matches no row after the subtraction gives null.
  return Find(shopCategory - kShop);
}

// A result of 0 does not tell an unknown category from a known one without numbered items, such as
// Board or Curtain.
int HouseFurniture::ItemLimit(int category) {
  if (category == ORMAccess::Cat) return kCatKinds;
  const HouseFurniture* f = Find(category);
  return f ? f->itemCount : 0;
}

}  // namespace shell
