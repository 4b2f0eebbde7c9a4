#pragma once
// The standalone server's request log: one line per request into a file that is rotated once it
// passes its cap (the previous one kept as FILE.1), so a long or heavy run holds at most twice
// the cap on disk however many requests it answers.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace server {

class RequestLog {
 public:
  static constexpr size_t kDefaultCap = 8u << 20;

  explicit RequestLog(std::filesystem::path file, size_t cap = kDefaultCap);
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  bool ok() const { return out_ != nullptr; }
  // Safe from any thread.
  void Write(const std::string& line);

 private:
  void Rotate();

  std::filesystem::path file_;
  size_t cap_;
  std::mutex mutex_;
  std::FILE* out_ = nullptr;
  size_t size_ = 0;
};

}  // namespace server
