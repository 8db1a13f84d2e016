// A fresh directory under the system's temporary folder for one test, removed with everything in
// it when the object goes (read-only files and directories included).
#pragma once

#include "platform/rtl/KVString.h"

#include <string>
#include <vector>

namespace kv::test {

class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  // The directory with a trailing "/".
  const String& Path() const { return FPath; }
  // Path() + name.
  String operator/(const String& name) const { return FPath + name; }

  // Small file helpers for fixtures.
  static void WriteFile(const String& fileName, const std::string& bytes);
  static std::string ReadFile(const String& fileName);
  // Names in the directory, sorted, "." and ".." left out.
  std::vector<String> List() const;

 private:
  String FPath;
};

}  // namespace kv::test
