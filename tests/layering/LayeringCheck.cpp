/*
 * Walks every .h and .cpp file under a root in sorted order, turns each include that resolves to a
 * file of the tree into an arrow from the including file's folder to the included file's folder,
 * and records a problem for each platform line that reaches a non-platform folder. Once all arrows
 * are collected, the folders that reach each other are found as components, and each component
 * becomes one message. That message shows a shortest circle and quotes up to three include lines
 * per arrow. DescribeArrows only formats the finished arrow map.
 */
#include "LayeringCheck.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>

namespace kv::layering {

namespace fs = std::filesystem;

namespace {

// How many include lines a message quotes for one arrow; the rest are counted.
constexpr size_t kQuotedLines = 3;

// A file at the root has an empty parent path, so it is put in the folder "." and still takes part
// in arrows.
std::string FolderOf(const std::string& relativeFile) {
  const std::string folder = fs::path(relativeFile).parent_path().generic_string();
  return folder.empty() ? "." : folder;
}

// Matches only "platform" itself or folders below it, so a folder such as "platforms" is not
// platform.
bool IsPlatform(const std::string& folder) { return folder == "platform" || folder.starts_with("platform/"); }

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".cpp";
}

// The name between the quotes (or angle brackets) of an include line; false for any other line.
bool ParseInclude(const std::string& line, std::string& target, bool& quoted) {
  // Spaces or tabs may sit before '#', between '#' and "include", and before the quote; a
  // commented-out line fails at the '#' test.
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
  quoted = line[i] == '"';
  const size_t end = line.find(quoted ? '"' : '>', i + 1);
  if (end == std::string::npos) return false;
  target = line.substr(i + 1, end - i - 1);
  return true;
}

// The included file relative to the root, or empty when it is not a file of the tree.
std::string Resolve(const fs::path& root, const std::string& includingFile, const std::string& target,
                    bool quoted) {
  // The root-relative reading is tried before the including file's folder, and the first candidate
  // that names an existing file wins. lexically_normal folds "text/boxes/../markup/Draw.h" into
  // "text/markup/Draw.h"; a result that is absolute or climbs above the root with ".." is skipped.
  std::vector<fs::path> candidates{fs::path(target)};
  if (quoted) candidates.push_back(fs::path(includingFile).parent_path() / target);
  for (const fs::path& candidate : candidates) {
    const fs::path relative = candidate.lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") continue;
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as no file instead of
    // throwing.
    if (fs::is_regular_file(root / relative, ec)) return relative.generic_string();
  }
  return {};
}

std::string Quote(const TIncludeLine& line) {
  return line.File + ":" + std::to_string(line.Line) + " includes \"" + line.Target + "\"";
}

// Strongly connected components of the folder graph (Tarjan), each sorted, in a fixed order.
std::vector<std::vector<std::string>> TiedFolders(const TLayeringReport& report) {
  std::set<std::string> nodes;
  for (const auto& [from, tos] : report.Arrows) {
    nodes.insert(from);
    for (const auto& [to, lines] : tos) nodes.insert(to);
  }
  std::map<std::string, int> index, low;
  std::set<std::string> onStack;
  std::vector<std::string> stack;
  std::vector<std::vector<std::string>> components;
  int counter = 0;
  // In Tarjan's method, index is the visit order and low is the smallest index reachable while the
  // folder is still on the stack. std::function lets the lambda call itself.
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    onStack.insert(v);
    if (auto it = report.Arrows.find(v); it != report.Arrows.end()) {
      for (const auto& [w, lines] : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    }
    // Only the first-visited folder of a component has low equal to index, and only it pops the
    // component off the stack.
    if (low[v] != index[v]) return;
    std::vector<std::string> component;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      component.push_back(w);
    } while (w != v);
    // Single folders are dropped, because includes within one folder never make an arrow, so no
    // folder can loop to itself.
    if (component.size() > 1) {
      std::sort(component.begin(), component.end());
      components.push_back(component);
    }
  };
  for (const std::string& v : nodes)
    if (!index.count(v)) visit(v);
  // Sorting gives the problems a fixed order whatever the map traversal gave.
  std::sort(components.begin(), components.end());
  return components;
}

// A shortest circle from the first folder of a component back to it, staying inside the component.
std::vector<std::string> ShortestCircle(const TLayeringReport& report, const std::vector<std::string>& component) {
  const std::set<std::string> inside(component.begin(), component.end());
  const std::string& start = component.front();
  std::map<std::string, std::string> cameFrom;
  std::deque<std::string> queue{start};
  while (!queue.empty()) {
    const std::string v = queue.front();
    queue.pop_front();
    // This is a breadth-first search from the component's alphabetically first folder, so the
    // first arrow found back to the start closes a shortest circle. at(v) holds because each
    // folder in a component has outgoing arrows.
    for (const auto& [w, lines] : report.Arrows.at(v)) {
      if (!inside.count(w)) continue;
      if (w == start) {
        std::vector<std::string> circle{start};
        // Walks cameFrom backwards from v, inserting each folder right after start. For a->b,
        // b->c, c->a with v=c, this builds a, b, c, a.
        for (std::string u = v; u != start; u = cameFrom.at(u)) circle.insert(circle.begin() + 1, u);
        circle.push_back(start);
        return circle;
      }
      if (!cameFrom.count(w)) {
        cameFrom[w] = v;
        queue.push_back(w);
      }
    }
  }
  return {};  // not reached: every folder of a component lies on a circle
}

}  // namespace

TLayeringReport CheckLayering(const fs::path& root) {
  TLayeringReport report;
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file() && IsSource(it->path()))
      files.push_back(fs::relative(it->path(), root).generic_string());
  // Sorting fixes the order of each arrow's include lines and so the quoted lines.
  std::sort(files.begin(), files.end());
  report.FileCount = static_cast<int>(files.size());

  for (const std::string& file : files) {
    const std::string from = FolderOf(file);
    std::ifstream in(root / file);
    std::string text, target;
    bool quoted = false;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
      if (!ParseInclude(text, target, quoted)) continue;
      const std::string included = Resolve(root, file, target, quoted);
      if (included.empty()) continue;
      const std::string to = FolderOf(included);
      if (to == from) continue;
      const TIncludeLine line{file, lineNo, target};
      report.Arrows[from][to].push_back(line);
      if (IsPlatform(from) && !IsPlatform(to))
        report.Problems.push_back(Quote(line) + ": the platform (" + from + ") must not include the framework (" +
                                  to + ")");
    }
  }

  for (const auto& component : TiedFolders(report)) {
    const std::vector<std::string> circle = ShortestCircle(report, component);
    std::string message = "folders include each other:";
    for (size_t i = 0; i < circle.size(); ++i) message += (i ? " -> " : " ") + circle[i];
    for (size_t i = 0; i + 1 < circle.size(); ++i) {
      const auto& lines = report.Arrows.at(circle[i]).at(circle[i + 1]);
      // An arrow made by 5 lines quotes 3 of them and adds "(2 more from x to y)".
      for (size_t k = 0; k < lines.size() && k < kQuotedLines; ++k) message += "\n  " + Quote(lines[k]);
      if (lines.size() > kQuotedLines)
        message += "\n  (" + std::to_string(lines.size() - kQuotedLines) + " more from " + circle[i] + " to " +
                   circle[i + 1] + ")";
    }
    // The circle lists its start twice, so it misses folders when the component has more. For
    // example, a component of 4 with circle a, b, a gives 5 > 3.
    if (component.size() + 1 > circle.size()) {
      message += "\n  all folders of this circle:";
      for (const std::string& folder : component) message += " " + folder;
    }
    report.Problems.push_back(message);
  }
  return report;
}

std::string DescribeArrows(const TLayeringReport& report) {
  std::string text;
  // The maps are ordered, so folders and their targets come out alphabetically.
  for (const auto& [from, tos] : report.Arrows) {
    text += from + " ->";
    bool first = true;
    for (const auto& [to, lines] : tos) {
      text += (first ? " " : ", ") + to;
      first = false;
    }
    text += "\n";
  }
  return text;
}

}  // namespace kv::layering
