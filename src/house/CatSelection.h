#pragma once
// What the cat selection grid shows and what a tap on an owned icon does, free of the scene: one
// entry per owned cat row (given-away rows none) and one locked entry per kind never owned, in
// cat-number order, and the put-in / take-out rule with the house's capacity offer.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DatabaseRecords.h"
#include "shopcore/ShopVocabulary.h"

namespace house {

inline constexpr int CatKinds = 31;
inline constexpr int GridColumns = 3;
inline constexpr float GridPitch = 120.0f;
inline constexpr float GridStartX = -120.0f;

struct CatIconEntry {
  int catNo = 0;
  int identityNo = 0;
  // The row's use flag, awaiting the server shown as owned (-1); 0 for a locked kind.
  int useFlag = 0;
  int scaleHundredths = 100;
  std::string name;
  bool locked = false;
  bool awaiting = false;  // the row still waits for the server's confirmation
  bool kitten = false;
  bool mixing = false;  // mixing or mixing done
  bool inHouse = false;
  bool loveMax = false;
  // The kind's stage number (how a locked kind is obtained); -1 for a kind missing from the
  // master list.
  int stageNo = -1;
};

struct GridPoint {
  float x = 0;
  float y = 0;
};

// The grid's order: for each cat number from 1 up, one call per row of that number in the
// order given (`openFlag` true), or one call without a row when it has none.
void ForEachCatIconCall(const std::vector<Tbl_User_Item>& catRows,
                        const std::function<void(const Tbl_User_Item*, int, bool)>& call);
// The icon of one such call, or none: a row said good-bye to, or an event's own kind not won.
// Kinds are looked up by the master cat's image_id, the cat number everywhere.
std::optional<CatIconEntry> CatIconFor(const std::vector<Mst_Cat>& master, const Tbl_User_Item* row,
                                       int catNo, bool openFlag);
// The icons of the whole grid, in order.
std::vector<CatIconEntry> BuildCatGrid(const std::vector<Mst_Cat>& master,
                                       const std::vector<Tbl_User_Item>& catRows);
GridPoint GridPosition(int index, float startX, float startY);

// The diamond offer that raises a house of `capacity` places by one; none outside 1 to 11.
std::optional<ShopItemType> CatCapacityOffer(int capacity);

enum class PutInAction {
  TakeOut,        // the cat shown in the house leaves it
  PutIn,          // the cat goes into the house
  OfferCapacity,  // the house is full: the next capacity step is offered
  HouseFull,      // full and no further step exists
  Mixing,         // a mixing cat stays away ("Coupling!")
  Occupied,       // another cat is shown and places remain: nothing happens
  Locked,         // not owned
};

// `shownCat`: the cat the house shows, none when it shows no cat.
PutInAction DecidePutIn(const CatIconEntry& icon, const CatIconEntry* shownCat, int catsInHouse,
                        int capacity);

}  // namespace house
