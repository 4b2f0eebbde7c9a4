/*
 * Takes write access away from a folder tree by file modes and, for root, by dropping capabilities
 * of the calling thread, then attempts a real write to learn whether that held. The constructor
 * records each path before changing it, and the destructor goes through that record to let the
 * owner write again. FolderContents reads a tree into a map, so two calls on one folder can be
 * compared.
 */
#include "support/ReadOnlyFolder.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>

namespace testsupport {
namespace {

// The kernel lets a holder of these pass mode checks or change modes of files it does not own. All
// are numbered below 32, so data[0] holds them.
constexpr unsigned kWritePastModes =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Sets or clears the privileges in this thread's effective set (the permitted set keeps them,
// so they can be taken back).
bool SetEffective(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  // Masked by the permitted set, since capset refuses an effective bit that is not permitted.
  if (on)
    data[0].effective |= kWritePastModes & data[0].permitted;
  else
    data[0].effective &= ~kWritePastModes;
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec))
    changed_.push_back(it->path());
  changed_.push_back(folder);
  for (const auto& p : changed_)
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
  if (::geteuid() == 0) droppedPrivilege_ = SetEffective(false);
  // The proof: nothing can be made in the folder now.
  auto probe = folder / ".write-probe";
  { std::ofstream(probe) << "x"; }
  ok_ = !fs::exists(probe, ec);
  fs::remove(probe, ec);
}

ReadOnlyFolder::~ReadOnlyFolder() {
  // Privileges return first: changing the mode of another owner's file needs CAP_FOWNER.
  if (droppedPrivilege_) SetEffective(true);
  std::error_code ec;
  for (const auto& p : changed_)
    std::filesystem::permissions(p, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
}

std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& f : std::filesystem::recursive_directory_iterator(folder)) {
    if (!f.is_regular_file()) {
      files[f.path().string()] = "(folder)";
      continue;
    }
    std::ifstream in(f.path(), std::ios::binary);
    files[f.path().string()] = std::string((std::istreambuf_iterator<char>(in)), {});
  }
  return files;
}

}  // namespace testsupport
