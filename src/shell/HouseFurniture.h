#pragma once
// The furniture categories as the backup speaks of them: how many items each has, the code of
// its upload fields ("h" + item + "_1"), the operation that uploads it and the array of the
// restore that carries it. In the order in which they are uploaded and merged.
#include <array>
#include <string>

#include "data/ORMAccess.h"
#include "data/ServiceReplies.h"

namespace shell {

struct HouseFurniture {
  using Items = MainManagerReplies::UserStatusItems;
  int category;
  int itemCount;
  const char* code;
  std::string (*url)();
  Items::IntArray Items::*array;

  static const std::array<HouseFurniture, 11>& All();
  // The row of a furniture category; none for cats and anything else.
  static const HouseFurniture* Find(int category);
  // Cats have the numbers 1 to 31; a furniture category its item count; anything else none.
  static int ItemLimit(int category);
};

}  // namespace shell
