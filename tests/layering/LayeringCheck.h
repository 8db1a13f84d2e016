// The folder layering of a source tree, checked from its include lines. Every file belongs to the
// folder that holds it (src/text/verdicts, src/objects, src/platform/rtl, ...), and an include that
// names a file in another folder is an arrow between the two folders. Two rules hold:
//   1. no platform folder (platform/...) includes a file outside the platform, and
//   2. the arrows between folders form no circle, however long.
// A quoted include is read relative to the root first and to the including file's folder second;
// an angle include only relative to the root. Includes that name no file of the tree (system and
// generated headers) are no arrows.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kv::layering {

// One include line that names a file of the tree.
struct TIncludeLine {
  std::string File;    // the including file, relative to the root ("text/boxes/MessageBoxes.cpp")
  int Line = 0;        // 1-based
  std::string Target;  // as written between the quotes
};

struct TLayeringReport {
  int FileCount = 0;
  // Folder -> folders it includes, each arrow with the include lines that make it.
  std::map<std::string, std::map<std::string, std::vector<TIncludeLine>>> Arrows;
  // One message per broken rule, naming the offending include lines; empty when the tree is sound.
  std::vector<std::string> Problems;

  bool Sound() const { return Problems.empty(); }
};

// Reads every .h and .cpp file under root and checks both rules.
TLayeringReport CheckLayering(const std::filesystem::path& root);

// The folder graph as text, one line per folder: "text/boxes -> platform/io, text/markup".
std::string DescribeArrows(const TLayeringReport& report);

}  // namespace kv::layering
