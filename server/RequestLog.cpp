#include "RequestLog.h"

#include <system_error>

namespace server {

RequestLog::RequestLog(std::filesystem::path file, size_t cap) : file_(std::move(file)), cap_(cap) {
  out_ = std::fopen(file_.c_str(), "a");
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
  out_ = std::fopen(file_.c_str(), ec ? "w" : "a");
  size_ = 0;
}

void RequestLog::Write(const std::string& line) {
  std::lock_guard lock(mutex_);
  if (!out_) return;
  if (size_ > 0 && size_ + line.size() + 1 > cap_) Rotate();
  if (!out_) return;
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
  size_ += line.size() + 1;
}

}  // namespace server
