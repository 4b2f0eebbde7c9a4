#pragma once
// While alive, a folder (and everything in it) may only be read by this process: the write bits
// are taken away, and a test run as root gives up, on its own thread (and the threads it starts
// meanwhile), the privilege of writing past them. Put back as it was when this goes.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Every file under `folder` with its bytes (a folder as "(folder)"), to hold a folder to how it
// was.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder);

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // False when the folder could still be written (the privilege could not be given up).
  bool ok() const { return ok_; }

 private:
  std::vector<std::filesystem::path> changed_;
  bool droppedPrivilege_ = false;
  bool ok_ = false;
};

}  // namespace testsupport
