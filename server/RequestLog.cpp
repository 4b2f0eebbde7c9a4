/*
 * Appends each line under a mutex and flushes it at once, tracking the size itself so that no
 * write has to ask the file system.
 */
#include "RequestLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace server {
namespace {

// The log names devices and operations: the owner's alone, like every other file of the server
// (an older, looser file is tightened).
std::FILE* OpenOwnerOnly(const std::filesystem::path& file, bool append) {
  int fd =
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
  if (fd < 0) return nullptr;
  ::fchmod(fd, 0600);
  std::FILE* out = ::fdopen(fd, append ? "a" : "w");
  if (!out) ::close(fd);
  return out;
}

}  // namespace

RequestLog::RequestLog(std::filesystem::path file, size_t cap) : file_(std::move(file)), cap_(cap) {
  out_ = OpenOwnerOnly(file_, true);
  std::error_code ec;
  if (out_) size_ = static_cast<size_t>(std::filesystem::file_size(file_, ec));
  if (ec) size_ = 0;
}

RequestLog::~RequestLog() {
  if (out_) std::fclose(out_);
}

void RequestLog::Rotate() {
  std::fclose(out_);
  std::error_code ec;
  std::filesystem::rename(file_, file_.string() + ".1", ec);
  // After a failed rename the full file is still in place, so it is truncated instead of appended
  // to; either way a size of 0 holds.
  out_ = OpenOwnerOnly(file_, !ec);
  size_ = 0;
}

void RequestLog::Write(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (!out_) return;
  // The newline counts: with a cap of 100, 90 bytes and a 10-byte line make 101 and rotate. An
  // empty file takes even an oversized line.
  if (size_ > 0 && size_ + line.size() + 1 > cap_) Rotate();
  if (!out_) return;
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
  size_ += line.size() + 1;
}

}  // namespace server
