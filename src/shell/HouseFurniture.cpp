#include "shell/HouseFurniture.h"

#include "foundation/WebCallUrl.h"

namespace shell {
namespace {

using URL = Velmora::SceneScript::WebCall::Json::URL;
using Items = HouseFurniture::Items;
constexpr int kCatKinds = 31;

}  // namespace

const std::array<HouseFurniture, 11>& HouseFurniture::All() {
  static const std::array<HouseFurniture, 11> table = {{
      {ORMAccess::Bed, 4, "h", &URL::UpdateHouseStatus, &Items::h1Array},
      {ORMAccess::Bowl, 4, "b", &URL::UpdateBowlStatus, &Items::b1Array},
      {ORMAccess::Board, 0, "t", &URL::UpdateTrimStatus, &Items::t1Array},
      {ORMAccess::Floor, 4, "f", &URL::UpdateFroolStatus, &Items::f1Array},
      {ORMAccess::Curtain, 0, "", &URL::UpdateCurtainStatus, &Items::ct1Array},
      {ORMAccess::Food, 1, "fd", &URL::UpdateFoodStatus, &Items::fd1Array},
      {ORMAccess::Wall, 4, "w", &URL::UpdateWallStatus, &Items::w1Array},
      {ORMAccess::Window, 0, "wd", &URL::UpdateWindowStatus, &Items::wd1Array},
      {ORMAccess::Mat, 0, "", &URL::UpdateMatStatus, &Items::m1Array},
      {ORMAccess::Dangle, 0, "d", &URL::UpdateDangleStatus, &Items::d1Array},
      {ORMAccess::Toy, 4, "to", &URL::UpdateToyStatus, &Items::to1Array},
  }};
  return table;
}

const HouseFurniture* HouseFurniture::Find(int category) {
  for (const auto& f : All())
    if (f.category == category) return &f;
  return nullptr;
}

int HouseFurniture::ItemLimit(int category) {
  if (category == ORMAccess::Cat) return kCatKinds;
  const HouseFurniture* f = Find(category);
  return f ? f->itemCount : 0;
}

}  // namespace shell
