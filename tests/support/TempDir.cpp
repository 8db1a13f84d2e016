/*
 * Creates a unique directory with mkdtemp and keeps its path with a trailing slash. On destruction
 * it gives the owner full permissions on every entry below before removing the tree. Static
 * helpers write and read whole files as raw bytes.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kv::test {

TTempDir::TTempDir() {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the six X's in place, which is
  // why pattern is passed through data().
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kv-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  FPath = Utf8ToString(pattern) + u"/";
}

TTempDir::~TTempDir() {
  namespace fs = std::filesystem;
  const fs::path root(StringToUtf8(FPath));
  // Errors go into ec rather than throwing out of the destructor; a failed iteration ends the loop
  // and removal is still tried.
  std::error_code ec;
  // Give every entry its write bit back so that nothing stops the removal.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
  fs::remove_all(root, ec);
}

void TTempDir::WriteFile(const String& fileName, const std::string& bytes) {
  std::ofstream out(StringToUtf8(fileName), std::ios::binary | std::ios::trunc);
  out << bytes;
  // Checked after writing, so both a failed open and a failed write throw.
  if (!out) throw std::runtime_error("cannot write " + StringToUtf8(fileName));
}

std::string TTempDir::ReadFile(const String& fileName) {
  std::ifstream in(StringToUtf8(fileName), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + StringToUtf8(fileName));
  // The extra parentheses keep this from parsing as a function declaration.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<String> TTempDir::List() const {
  std::vector<String> names;
  for (const auto& e : std::filesystem::directory_iterator(StringToUtf8(FPath)))
    names.push_back(Utf8ToString(e.path().filename().string()));
  // Sorted because directory_iterator gives entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kv::test
