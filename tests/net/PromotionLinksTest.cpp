// The promotion folder served by the stand-in server never leads out of itself: a symbolic link
// (to a file or a folder) that points outside is not served, one that stays inside is.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "GameServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(PromotionFiles, LinksOutOfTheFolderAreNotFollowed) {
  testsupport::TempDir dir;
  auto promo = dir / "promotion";
  Write(promo / "Icon" / "Icon_1" / "icon.txt", "icon");
  Write(dir / "private" / "secret.txt", "the secret");
  fs::create_symlink(dir / "private" / "secret.txt", promo / "leak.txt");
  fs::create_symlink("../private/secret.txt", promo / "Icon" / "relative.txt");
  fs::create_directory_symlink(dir / "private", promo / "Page");
  fs::create_symlink("Icon/Icon_1/icon.txt", promo / "same.txt");

  server::ServerOptions options;
  options.dataDir = dir / "server";
  options.promotionDir = promo;
  options.quiet = true;
  server::GameServer srv(options);
  ASSERT_TRUE(srv.Start());
  httplib::Client client("127.0.0.1", srv.port());
  struct Case {
    const char* path;
    int status;
  } cases[] = {
      {"/promotion/Icon/Icon_1/icon.txt", 200},
      {"/promotion/same.txt", 200},
      {"/promotion/leak.txt", 404},
      {"/promotion/Icon/relative.txt", 404},
      {"/promotion/Page/secret.txt", 404},
  };
  for (const auto& c : cases) {
    auto res = client.Get(c.path);
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
    EXPECT_EQ(res->body.find("the secret"), std::string::npos) << c.path;
  }
}

}  // namespace
