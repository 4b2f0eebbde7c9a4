/*
 * Has mkdtemp fill in the X's of a template path to make a new folder, and removes it with its
 * contents afterwards.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>

namespace testsupport {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "fizzmelt-test-XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
