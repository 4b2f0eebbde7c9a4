#include "RequestBudget.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace server {
namespace {
// A burst that held less leaves too little behind to be worth walking the heaps for.
constexpr size_t kTrimAfter = 8u << 20;
}  // namespace

std::string AddressKey(int sock) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "?";
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    auto* in = reinterpret_cast<sockaddr_in*>(&addr);
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    return text;
  }
  if (addr.ss_family != AF_INET6) return "?";
  in6_addr a = reinterpret_cast<sockaddr_in6*>(&addr)->sin6_addr;
  if (IN6_IS_ADDR_V4MAPPED(&a)) {
    ::inet_ntop(AF_INET, a.s6_addr + 12, text, sizeof text);
    return text;
  }
  std::memset(a.s6_addr + 8, 0, 8);
  ::inet_ntop(AF_INET6, &a, text, sizeof text);
  return std::string(text) + "/64";
}

RequestBudget::Share& RequestBudget::Share::operator=(Share&& other) noexcept {
  if (this != &other) {
    Cover(0);
    budget_ = other.budget_;
    sock_ = other.sock_;
    address_ = std::move(other.address_);
    counted_ = other.counted_;
    other.budget_ = nullptr;
    other.counted_ = 0;
  }
  return *this;
}

bool RequestBudget::Share::Cover(size_t bytes) {
  size_t counts = bytes <= kFreeBytes ? 0 : bytes;
  if (!budget_ || counts == counted_) return true;
  if (address_.empty()) address_ = AddressKey(sock_);
  if (!budget_->Resize(address_, counted_, counts)) return false;
  counted_ = counts;
  return true;
}

bool RequestBudget::Resize(const std::string& address, size_t from, size_t to) {
  std::lock_guard lock(mutex_);
  if (to > from) {
    size_t more = to - from;
    size_t& mine = byAddress_[address];
    if (held_ + more > total_ || mine + more > perAddress_) {
      if (mine == 0) byAddress_.erase(address);
      return false;
    }
    mine += more;
    held_ += more;
    peak_ = std::max(peak_, held_);
    burst_ = std::max(burst_, held_);
    return true;
  }
  auto it = byAddress_.find(address);
  size_t less = std::min(from - to, it == byAddress_.end() ? size_t{0} : it->second);
  if (it != byAddress_.end() && (it->second -= less) == 0) byAddress_.erase(it);
  held_ -= std::min(held_, less);
  if (held_ == 0 && burst_ >= kTrimAfter) {
    trimDue_ = true;
    burst_ = 0;
  }
  return true;
}

size_t RequestBudget::held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

size_t RequestBudget::peak() const {
  std::lock_guard lock(mutex_);
  return peak_;
}

void RequestBudget::TrimIfDue() {
  if (!trimDue_.load(std::memory_order_relaxed) || !trimDue_.exchange(false)) return;
  ::malloc_trim(0);
}

}  // namespace server
