#pragma once
// While alive, SQLite's file layer (for every database opened meanwhile) is a wrapper around
// the usual one that fails on request the way a full disk does: the write-ahead and journal
// files cannot be made, or no write goes through. Close those databases before it goes.
#include <atomic>

namespace testsupport {

class FaultyVfs {
 public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  void FailSideFiles(bool on) { failSideFiles = on; }  // opening "-wal"/"-journal": CANTOPEN
  void FailWrites(bool on) { failWrites = on; }        // every write: SQLITE_FULL

  static inline std::atomic<bool> failSideFiles{false};
  static inline std::atomic<bool> failWrites{false};
};

}  // namespace testsupport
