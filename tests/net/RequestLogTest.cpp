// The standalone server's request log keeps to its cap however many requests a run answers:
// the current file and one previous, each at most the cap, the newest line kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RequestLog.h"
#include "support/TempDir.h"

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RequestLog, ALongRunHoldsAtMostTwiceTheCap) {
  testsupport::TempDir dir;
  auto file = dir / "requests.log";
  const size_t cap = 64u << 10;
  {
    server::RequestLog log(file, cap);
    ASSERT_TRUE(log.ok());
    for (int i = 0; i < 5000; ++i)
      log.Write("request " + std::to_string(i) + std::string(100, '.'));
  }
  EXPECT_LE(std::filesystem::file_size(file), cap);
  ASSERT_TRUE(std::filesystem::exists(file.string() + ".1"));
  EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), cap);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
  EXPECT_NE(Read(file).find("request 4999."), std::string::npos);

  // A restart appends to the current file and keeps to the cap.
  server::RequestLog again(file, cap);
  again.Write("after the restart");
  EXPECT_NE(Read(file).find("after the restart"), std::string::npos);
  EXPECT_LE(std::filesystem::file_size(file), cap);
}

// The log names devices: the owner's alone, the rotated file too, and an older loose one tightened.
TEST(RequestLog, TheFilesAreTheOwnersAlone) {
  testsupport::TempDir dir;
  auto file = dir / "requests.log";
  auto mode = [](const std::filesystem::path& p) {
    return std::filesystem::status(p).permissions() & std::filesystem::perms::all;
  };
  {
    server::RequestLog log(file, 256);
    ASSERT_TRUE(log.ok());
    for (int i = 0; i < 10; ++i) log.Write(std::string(100, 'x'));
  }
  EXPECT_EQ(mode(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  server::RequestLog again(file, 256);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(mode(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
