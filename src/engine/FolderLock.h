#pragma once
// One running copy per data folder: a lock file inside the folder, held (an advisory lock the
// system drops when the process ends, however it ends) for as long as this object lives. In a
// folder the game may only read, the lock is taken on the lock file there or the folder itself.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
 public:
  // Takes the lock of `folder` (which must exist); held() says whether it was free.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held: another copy has it, or the lock file cannot be made.
  const std::string& error() const { return error_; }
  bool takenByOther() const { return takenByOther_; }
  // The folder could only be opened for reading: held all the same, on what is there to lock.
  bool readOnly() const { return readOnly_; }

  static constexpr const char* kFileName = "fizzmelt.lock";

 private:
  int fd_ = -1;
  bool takenByOther_ = false;
  bool readOnly_ = false;
  std::string error_;
};

}  // namespace engine
