// An installed game is whole without its build tree: `cmake --install --strip` (as the README
// gives it) into a prefix, the prefix copied elsewhere (as a package or a moved folder would be),
// and the copy runs from its own files. The installed programs carry no symbols or debug
// information: the build's own copy of the game is some 200 MB with them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/GameProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(InstalledCopy, RunsFromItsOwnFilesAfterBeingMoved) {
  testsupport::TempDir dir;
  fs::path prefix = dir / "prefix";
  std::string install = std::string("'") + FIZZMELT_CMAKE + "' --install '" + FIZZMELT_BUILD_DIR +
                        "' --strip --prefix '" + prefix.string() + "' >'" +
                        (dir / "install.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << desktoptest::ReadAll(dir / "install.txt");
  for (const char* file :
       {"bin/fizzmelt", "bin/fizzmelt-server", "share/fizzmelt/assets/art/rules.json",
        "share/fizzmelt/assets/master.db", "share/fizzmelt/assets/stages/starter.txt",
        "share/applications/fizzmelt.desktop", "share/icons/hicolor/scalable/apps/fizzmelt.svg"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  for (const char* program : {"bin/fizzmelt", "bin/fizzmelt-server"}) {
    // The section names of a program built with debug information: gone once it is stripped.
    std::string bytes = desktoptest::ReadAll(prefix / program);
    EXPECT_EQ(bytes.find(".debug_info"), std::string::npos) << program;
    EXPECT_EQ(bytes.find(".symtab"), std::string::npos) << program;
    EXPECT_LT(fs::file_size(prefix / program),
              fs::file_size(fs::path(FIZZMELT_BUILD_DIR) / fs::path(program).filename()))
        << program;
  }
  std::string entry = desktoptest::ReadAll(prefix / "share/applications/fizzmelt.desktop");
  EXPECT_NE(entry.find("Exec=fizzmelt"), std::string::npos);
  EXPECT_NE(entry.find("Icon=fizzmelt"), std::string::npos);

  fs::path moved = dir / "moved";
  fs::copy(prefix, moved, fs::copy_options::recursive);
  fs::remove_all(prefix);
  auto data = (dir / "data").string();
  auto run = desktoptest::RunGame(dir.path(), "--headless --frames 5 --data-dir '" + data + "'",
                                  (moved / "bin" / "fizzmelt").string());
  EXPECT_EQ(run.status, 0) << run.err;
  // It read its files from the moved copy, not from the source or build folders.
  EXPECT_NE(run.err.find("files from " + (moved / "share/fizzmelt/assets").string()),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(dir / "data" / "DB" / "master.bytes")) << "the master data was not found";
}

}  // namespace
