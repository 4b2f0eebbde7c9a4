// Lock doors hold an area of cells until a key opens them; black holes are spread over the
// board at set-up.
#include <algorithm>
#include <cmath>

#include "blocks/BlockBoard.h"

namespace blocks {

// Keeps the lists of doors and holes and switches cells between locked and free. SetLockDoor only
// records a door; SetLockDoorFinish later lays out the fields, merges doors whose areas touch and
// then locks them. A door's area is split into door blocks, which can be released on opening, and
// effect blocks, which only get their flags back. BreakDoor opens doors by key or by score, while
// doorBlockAll holds a count for each door block.
void BlockBoard::SetLockDoor(int startBlock, int x, int y, int needScore,
                             doors::LockDoor::LockType lockType,
                             doors::LockDoor::FieldType fieldType) {
  doors::LockDoor d;
  d.fieldType = fieldType;
  d.x = x;
  d.y = y;
  d.needScore = needScore;
  d.lockType = lockType;
  d.startBlock = startBlock;
  d.name = std::string("LockDoor_") + doors::LockDoor::LockTypeName(lockType) + "_" +
           std::to_string(y) + "_" + std::to_string(x) + "_" + std::to_string(needScore);
  lockDoorList.push_back(std::move(d));
}

void BlockBoard::CreateLockDoorField(doors::LockDoor& door) {
  const auto& grid = doors::LockDoor::fieldList[static_cast<size_t>(door.fieldType)];
  const Block& start = blocks[door.startBlock];
  const bool score = door.lockType == doors::LockDoor::LockType::Score;
  for (size_t r = 0; r < grid.size(); ++r)
    for (size_t c = 0; c < grid[r].size(); ++c) {
      if (grid[r][c] != 1) continue;
      // The grid starts on startBlock: from (2, 3), row 1 and column 2 land on (4, 4). Parts
      // beyond the board are dropped.
      int bx = start.indexX + static_cast<int>(c), by = start.indexY + static_cast<int>(r);
      if (!InGrid(bx, by)) continue;
      int cell = CellIndex(bx, by);
      doors::LockFieldSprite field;
      // The id differs for every picture, while the name depends on the cell alone. Merging
      // compares ids to avoid adding a picture twice, and names to find two pictures on one cell.
      field.id = ++lockFieldSpriteCount;
      field.name = std::to_string(by) + "_" + std::to_string(bx);
      field.cell = cell;
      field.spriteName = score ? kScoreLockDoorSpriteName : art.lockFieldSpriteName;
      field.parent = door.name;
      door.lockFieldSpriteList.push_back(std::move(field));
      // The split reads the kinds on the board, so the layout must be complete before this runs.
      if (blocks[cell].type == LockDoor) {
        door.doorBlockList.push_back(cell);
        auto it = std::find_if(doorBlockAll.begin(), doorBlockAll.end(),
                               [&](const doors::DoorBlock& e) { return e.block == cell; });
        if (it != doorBlockAll.end())
          ++it->refNum;
        else
          doorBlockAll.push_back({cell, 1});
      } else {
        door.effectBlockList.push_back(cell);
      }
    }
}

// Corners count as touching: (2, 2) and (3, 3) do, (2, 2) and (4, 2) do not. A cell found in both
// lists is skipped and proves nothing by itself.
bool BlockBoard::CheckNeighborBlock(const std::vector<int>& a, const std::vector<int>& b) const {
  for (int ca : a)
    for (int cb : b) {
      if (ca < 0 || cb < 0 || ca == cb) continue;
      int dx = std::abs(blocks[ca].indexX - blocks[cb].indexX);
      int dy = std::abs(blocks[ca].indexY - blocks[cb].indexY);
      if (dx + dy == 1 || (dx == 1 && dy == 1)) return true;
    }
  return false;
}

namespace {
void AddRangeNoContains(std::vector<int>& a, const std::vector<int>& b) {
  for (int v : b)
    if (v >= 0 && std::find(a.begin(), a.end(), v) == a.end()) a.push_back(v);
}
void AddRangeNoContains(std::vector<doors::LockFieldSprite>& a,
                        const std::vector<doors::LockFieldSprite>& b) {
  for (const doors::LockFieldSprite& v : b)
    if (std::none_of(a.begin(), a.end(), [&](const auto& e) { return e.id == v.id; }))
      a.push_back(v);
}
std::vector<int> AreaOf(const doors::LockDoor& d) {
  std::vector<int> all = d.effectBlockList;
  all.insert(all.end(), d.doorBlockList.begin(), d.doorBlockList.end());
  return all;
}
}  // namespace

void BlockBoard::CheckSpriteListParent(const std::string& parent,
                                       std::vector<doors::LockFieldSprite>& list) {
  for (doors::LockFieldSprite& s : list)
    if (s.parent != parent) s.parent = parent;
}

// A cell held by two merged doors keeps one picture: the later ones are hidden, not dropped.
std::vector<doors::LockFieldSprite>& BlockBoard::RemoveContainsName(
    std::vector<doors::LockFieldSprite>& list) {
  // The comparison uses i before the decrement, so the body sees the last index down to 1, and a
  // list of none or one is left alone.
  for (size_t i = list.size(); i-- > 1;) {
    if (!list[i].active) continue;
    for (size_t j = 0; j < i; ++j)
      if (list[j].active && list[j].name == list[i].name) {
        list[i].active = false;
        break;
      }
  }
  return list;
}

void BlockBoard::SetLockDoorFinish() {
  for (doors::LockDoor& d : lockDoorList) CreateLockDoorField(d);
  // Going from back to front lets merges chain: if door 2 touches 1 and 1 touches 0, 2 joins 1 and
  // the enlarged 1 then joins 0. The earlier door keeps its own type and needed score.
  for (int i = static_cast<int>(lockDoorList.size()) - 1; i >= 0; --i) {
    std::vector<int> a = AreaOf(lockDoorList[i]);
    for (int j = i - 1; j >= 0; --j) {
      if (!CheckNeighborBlock(a, AreaOf(lockDoorList[j]))) continue;
      doors::LockDoor& into = lockDoorList[j];
      AddRangeNoContains(into.effectBlockList, lockDoorList[i].effectBlockList);
      AddRangeNoContains(into.doorBlockList, lockDoorList[i].doorBlockList);
      AddRangeNoContains(into.lockFieldSpriteList, lockDoorList[i].lockFieldSpriteList);
      CheckSpriteListParent(into.name, into.lockFieldSpriteList);
      RemoveContainsName(into.lockFieldSpriteList);
      lockDoorList.erase(lockDoorList.begin() + i);
      break;
    }
  }
  for (doors::LockDoor& d : lockDoorList) ChangeLockDoorFlag(d, true);
}

// Permissions to catch, swap and fall go off when the stops for release and run checks go on, and
// the other way round. Catch, Judge and ComboPhase obey these flags.
void BlockBoard::ChangeLockDoorFlag(doors::LockDoor& door, bool lockFlag) {
  for (int cell : door.effectBlockList) {
    Block& b = blocks[cell];
    b.catchForgive = b.swapPossibleCustom = b.fallFlagCustom = !lockFlag;
    b.releasePossibleStop = b.sideReleaseFlagStop = b.sameCheckFlagStop = lockFlag;
  }
  ChangeLockDoorBlock(door, lockFlag);
}

void BlockBoard::ChangeLockDoorBlock(doors::LockDoor& door, bool lockFlag) {
  for (int cell : door.doorBlockList) {
    if (lockFlag) {
      SetLockDoorSprite(cell, kLockDoorSpriteName);
      continue;
    }
    for (int i = static_cast<int>(doorBlockAll.size()) - 1; i >= 0; --i) {
      if (doorBlockAll[i].block != cell) continue;
      // With refNum 2 this leaves 1 and the block stays; at 0 the entry is erased and the block
      // released.
      if (--doorBlockAll[i].refNum <= 0) {
        doorBlockAll.erase(doorBlockAll.begin() + i);
        SetLockDoorSprite(cell, "");
        ReleaseTweenStart(cell, false, true);
      }
      break;
    }
  }
}

void BlockBoard::BreakDoor(int keyCell, int score, doors::LockDoor::LockType type) {
  if (lockDoorList.empty()) return;
  bool opened = false;
  // Going backwards means that erasing an opened door does not shift those still to be visited.
  for (int i = static_cast<int>(lockDoorList.size()) - 1; i >= 0; --i) {
    doors::LockDoor& d = lockDoorList[i];
    if (d.lockType != type) continue;
    // A score door ignores keyCell; the other types ignore the score and need the key cell among
    // their door blocks.
    bool open = type == doors::LockDoor::LockType::Score
                    ? score >= d.needScore
                    : std::find(d.doorBlockList.begin(), d.doorBlockList.end(), keyCell) !=
                          d.doorBlockList.end();
    if (!open) continue;
    ChangeLockDoorFlag(d, false);
    lockDoorList.erase(lockDoorList.begin() + i);
    opened = true;
  }
  // Opening frees all effect cells of a door, even one that another door still holds, so the
  // remaining doors are locked once more.
  if (opened)
    for (doors::LockDoor& d : lockDoorList) ChangeLockDoorFlag(d, true);
}

void BlockBoard::SetBlackHole(int num, int changeType, const std::string& spriteName) {
  if (num <= 0) return;
  for (int i = 0; i < num; ++i) {
    BlackHole h;
    float ax = std::fabs(blockBase.localPosition.x), ay = std::fabs(blockBase.localPosition.y);
    // Create sets blockBase to the position of cell (0, 0), a corner, so these ranges span the
    // board when it is centred on the origin.
    h.position = {random.Range(-ax, ax), random.Range(-ay, ay), 0};
    h.changeType = changeType;
    h.spriteName = spriteName;
    blackHoleList.push_back(h);
  }
  blackHoleNum += num;
}

}  // namespace blocks
