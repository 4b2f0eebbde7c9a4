#include "RequestBudget.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

namespace server {
namespace {
// A burst that held less leaves too little behind to be worth walking the heaps for.
constexpr size_t kTrimAfter = 8u << 20;

std::string Text6(const in6_addr& a) {
  char text[INET6_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET6, &a, text, sizeof text);
  return text;
}

// The address with all but its first `bits` (a multiple of 8) cleared.
in6_addr Prefix(in6_addr a, int bits) {
  std::memset(a.s6_addr + bits / 8, 0, static_cast<size_t>(16 - bits / 8));
  return a;
}
}  // namespace

HostKey HostKeyOf(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address->sa_family == AF_INET) {
    auto* in = reinterpret_cast<const sockaddr_in*>(address);
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    return {text, {}};
  }
  if (address->sa_family != AF_INET6) return {"?", {}};
  const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
  const in6_addr& a = in6->sin6_addr;
  if (IN6_IS_ADDR_V4MAPPED(&a)) {
    ::inet_ntop(AF_INET, a.s6_addr + 12, text, sizeof text);
    return {text, {}};
  }
  // Loopback, unspecified and the old IPv4-compatible addresses have no network part (their
  // first 64 bits are zero), and a link-local peer shares fe80::/64 with every other one on its
  // link: each is a host of its own, a link-local one on its own interface.
  static const in6_addr kZero{};
  if (std::memcmp(a.s6_addr, kZero.s6_addr, 8) == 0) return {Text6(a), {}};
  if (IN6_IS_ADDR_LINKLOCAL(&a)) return {Text6(a) + "%" + std::to_string(in6->sin6_scope_id), {}};
  return {Text6(Prefix(a, 64)) + "/64", Text6(Prefix(a, 56)) + "/56"};
}

HostKey HostKeyOf(int sock) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {"?", {}};
  return HostKeyOf(reinterpret_cast<const sockaddr*>(&addr));
}

RequestBudget::Share& RequestBudget::Share::operator=(Share&& other) noexcept {
  if (this != &other) {
    Cover(0);
    budget_ = other.budget_;
    sock_ = other.sock_;
    key_ = std::move(other.key_);
    keyed_ = other.keyed_;
    counted_ = other.counted_;
    other.budget_ = nullptr;
    other.counted_ = 0;
  }
  return *this;
}

bool RequestBudget::Share::Cover(size_t bytes) {
  size_t counts = bytes <= kFreeBytes ? 0 : bytes;
  if (!budget_ || counts == counted_) return true;
  if (!keyed_) {
    key_ = HostKeyOf(sock_);
    keyed_ = true;
  }
  if (!budget_->Resize(key_, counted_, counts)) return false;
  counted_ = counts;
  return true;
}

void RequestBudget::Give(std::unordered_map<std::string, size_t>& counts, const std::string& key,
                         size_t less) {
  auto it = counts.find(key);
  if (it == counts.end()) return;
  it->second -= std::min(it->second, less);
  if (it->second == 0) counts.erase(it);
}

bool RequestBudget::Resize(const HostKey& key, size_t from, size_t to) {
  std::lock_guard lock(mutex_);
  if (to > from) {
    const size_t more = to - from;
    auto mineIt = byHost_.find(key.host);
    const size_t mine = mineIt == byHost_.end() ? 0 : mineIt->second;
    // Half of what the other hosts leave: the room after this host's part is never less than
    // its part, so the next host new to the budget finds some.
    const size_t leftByOthers = total_ - (held_ - std::min(held_, mine));
    const size_t share = std::min(perAddress_, leftByOthers / 2);
    size_t group = 0;
    if (!key.group.empty()) {
      auto it = byGroup_.find(key.group);
      if (it != byGroup_.end()) group = it->second;
    }
    if (held_ + more > total_ || mine + more > share ||
        (!key.group.empty() && group + more > perAddress_))
      return false;
    byHost_[key.host] += more;
    if (!key.group.empty()) byGroup_[key.group] += more;
    held_ += more;
    peak_ = std::max(peak_, held_);
    burst_ = std::max(burst_, held_);
    return true;
  }
  const size_t less = from - to;
  Give(byHost_, key.host, less);
  if (!key.group.empty()) Give(byGroup_, key.group, less);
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
