// kvlayers: checks the folder layering of a source tree (see LayeringCheck.h).
//   kvlayers SRC_DIR            exit 0 when sound; else every broken rule on standard error, exit 1
//   kvlayers --graph SRC_DIR    also prints the folder graph
#include "LayeringCheck.h"

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  bool graph = false;
  const char* root = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--graph") == 0) graph = true;
    else if (!root) root = argv[i];
    else root = nullptr, argc = 0;  // more than one tree: usage
  }
  if (!root) {
    std::cerr << "usage: kvlayers [--graph] SRC_DIR\n";
    return 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    std::cerr << "kvlayers: " << root << " is not a directory\n";
    return 2;
  }
  const kv::layering::TLayeringReport report = kv::layering::CheckLayering(root);
  if (graph) std::cout << kv::layering::DescribeArrows(report);
  for (const std::string& problem : report.Problems) std::cerr << "kvlayers: " << problem << "\n";
  std::cout << "kvlayers: " << report.FileCount << " files in " << report.Arrows.size() << " including folders, "
            << report.Problems.size() << " problem(s)\n";
  return report.Sound() ? 0 : 1;
}
