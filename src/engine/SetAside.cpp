#include "engine/SetAside.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Clock.h"

namespace engine {
namespace {

// rename(2) replaces a file of the new name; RENAME_NOREPLACE refuses instead, so two set-asides
// in the same tick cannot overwrite each other.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, int& err) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  err = errno;
  return false;
}

}  // namespace

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              const std::string& tag, std::string* error) {
  std::string base = file.string() + "." + tag + "-" + std::to_string(Clock::UtcNowTicks());
  std::filesystem::path aside;
  int err = 0;
  bool moved = false;
  for (int n = 0; n < 1000 && !moved; ++n) {
    aside = n == 0 ? base : base + "-" + std::to_string(n);
    moved = RenameNoReplace(file, aside, err);
    if (!moved && err != EEXIST) break;
  }
  if (!moved) {
    if (error) *error = std::strerror(err);
    return std::nullopt;
  }
  // The journal belongs to the file it was written for: left behind, SQLite would replay it into
  // the new database.
  for (const char* extra : {"-wal", "-shm", "-journal"}) {
    auto from = file.string() + extra;
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) continue;
    if (!RenameNoReplace(from, aside.string() + extra, err)) {
      std::filesystem::remove(from, ec);  // a stale side file must not join the new database
    }
  }
  return aside;
}

bool TooShortForADatabase(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  return !ec && size < 100 && !std::filesystem::exists(file.string() + "-wal", ec);
}

}  // namespace engine
