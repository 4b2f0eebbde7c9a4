#pragma once
// What the connections' requests may hold in memory while they are read (heads and bodies read
// ahead, by a worker or by the parking thread): together no more than a total, and the clients of
// one host no more than their share of it, so one host's slow or flooding clients cannot take the
// room every other host's uploads need. A host's share is the smaller of a fixed part of the
// total and half of what the other hosts leave free, so whatever the others hold a host new to
// the budget always finds room (half the room left, which each further host halves again).
//
// A host is an IPv4 address, or an IPv6 address's /64, which one host usually holds whole; the
// /64s of one /56 (a common home allocation) hold no more together than one host's fixed part.
// Addresses with no network part to group by (loopback, the unspecified address, the old
// IPv4-compatible ones, link-local peers) each count as a host of their own.
//
// A request of at most kFreeBytes is not counted: the small forms that make up nearly all traffic
// never take the budget's lock, and what they hold is bounded anyway by the number of workers and
// parked connections.
//
// Once the budget has held much and is empty again (a burst of uploads is over), the memory the
// burst left in the allocator's free lists is given back to the system (TrimIfDue).
#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Whom a client counts as: its host, and the wider network its host is grouped in (empty when
// none: an IPv4 address, an address without a network part).
struct HostKey {
  std::string host, group;
};
HostKey HostKeyOf(const sockaddr* address);
// The key of a connection's peer.
HostKey HostKeyOf(int sock);

class RequestBudget {
 public:
  static constexpr size_t kFreeBytes = 16u << 10;

  RequestBudget(size_t total, size_t perAddress) : total_(total), perAddress_(perAddress) {}
  RequestBudget(const RequestBudget&) = delete;
  RequestBudget& operator=(const RequestBudget&) = delete;

  // One connection's part: what its request counts for now. Moves with the connection.
  class Share {
   public:
    Share() = default;
    Share(RequestBudget* budget, int sock) : budget_(budget), sock_(sock) {}
    Share(RequestBudget* budget, HostKey key)
        : budget_(budget), key_(std::move(key)), keyed_(true) {}
    Share(Share&& other) noexcept { *this = std::move(other); }
    Share& operator=(Share&& other) noexcept;
    ~Share() { Cover(0); }
    // Counts the request for `bytes` (what it holds, or may come to hold); false, leaving the
    // count as it was, when that would take the total or the host past what they may hold.
    bool Cover(size_t bytes);
    size_t counted() const { return counted_; }

   private:
    RequestBudget* budget_ = nullptr;
    int sock_ = -1;
    HostKey key_;  // looked up once the request first counts
    bool keyed_ = false;
    size_t counted_ = 0;
  };

  Share For(int sock) { return Share(this, sock); }
  Share For(HostKey key) { return Share(this, std::move(key)); }
  size_t total() const { return total_; }
  size_t perAddress() const { return perAddress_; }
  // What is counted now, and the most that was counted at once.
  size_t held() const;
  size_t peak() const;
  // Gives the allocator's free memory back to the system when a burst is over; called where no
  // other lock is held.
  void TrimIfDue();

 private:
  bool Resize(const HostKey& key, size_t from, size_t to);
  void Give(std::unordered_map<std::string, size_t>& counts, const std::string& key, size_t less);

  const size_t total_, perAddress_;
  mutable std::mutex mutex_;
  size_t held_ = 0, peak_ = 0;
  size_t burst_ = 0;  // the most held since the last trim
  std::atomic<bool> trimDue_{false};
  std::unordered_map<std::string, size_t> byHost_, byGroup_;
};

}  // namespace server
