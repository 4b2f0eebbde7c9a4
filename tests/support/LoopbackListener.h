#pragma once
// A listening socket on a free loopback port, for tests that play a server byte by byte.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>

namespace testsupport {

inline int ListenOnLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  ::listen(fd, 4);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// The first connection to `listen`, or -1 once `stop` is set before one comes.
inline int AcceptUnlessStopped(int listen, const std::atomic<bool>& stop) {
  pollfd p{listen, POLLIN, 0};
  while (!stop && ::poll(&p, 1, 50) <= 0) {
  }
  if (stop) return -1;
  return ::accept4(listen, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace testsupport
