#pragma once
// The one table of the furniture categories: everything every part knows of a category is one
// row here (the backup, the reward icons and posts, the furniture shop's tabs and captions, the
// NEW marks). Adding a category is adding a row. In the order in which they are uploaded and
// merged, which is also the order of their numbers.
#include <array>
#include <string>

#include "data/ORMAccess.h"
#include "data/ServiceReplies.h"

namespace shell {

struct HouseFurniture {
  using Items = MainManagerReplies::UserStatusItems;
  int category;              // the user database's item category (ORMAccess::Bed, ...)
  int shopCategory;          // the same category in the reward vocabulary (ShopCategory's value)
  int itemCount;             // items 1..itemCount exist
  const char* code;          // the upload's field code ("h" + item + "_1") and the reward's post
  const char* spritePrefix;  // the item's picture: prefix + item number ("" when none)
  const char* tabIcon;       // the furniture shop tab's picture ("" when none)
  int newMark;               // raising it marks the shop tab NEW again; -1: never NEW
  std::string (*url)();      // the operation that uploads the category
  Items::IntArray Items::*array;  // the restore's array that carries it
  const char* name;               // its object name in the shop ("Bed")
  const char* nameJp;             // the tab caption
  const char* nameEn;

  static const std::array<HouseFurniture, 11>& All();
  // The row of a furniture category; none for cats and anything else.
  static const HouseFurniture* Find(int category);
  // The same, by the reward vocabulary's number.
  static const HouseFurniture* FindShop(int shopCategory);
  // Cats have the numbers 1 to 31; a furniture category its item count; anything else none.
  static int ItemLimit(int category);
};

}  // namespace shell
