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
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, ec);
  return true;
}

void MakePrivateFile(const std::filesystem::path& file) {
  for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path p = file.string() + extra;
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) continue;
    std::filesystem::permissions(
        p, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ec);
  }
}

}  // namespace engine
