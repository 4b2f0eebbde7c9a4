#include "engine/PrivateFiles.h"

#include <sys/stat.h>

#include <system_error>

namespace engine {

bool MakePrivateFolder(const std::filesystem::path& folder, std::string* error) {
  mode_t old = ::umask(077);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  ::umask(old);
  if (ec) {
    if (error) *error = ec.message();
    return false;
  }
  // Only the others' access goes: a folder the owner made read-only stays read-only.
  std::filesystem::permissions(
      folder, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
      std::filesystem::perm_options::remove, ec);
  return true;
}

void MakePrivateFile(const std::filesystem::path& file) {
  for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path p = file.string() + extra;
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) continue;
    // Only the others' access goes: a file the owner made read-only stays read-only.
    std::filesystem::permissions(
        p, std::filesystem::perms::group_all | std::filesystem::perms::others_all,
        std::filesystem::perm_options::remove, ec);
  }
}

}  // namespace engine
