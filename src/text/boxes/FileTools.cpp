/*
 * File helpers that report trouble in error boxes built from string ids 3083 and 3084.
 * UniqueFileName tries ever larger counters until a name is free. The read-only check feeds the
 * delete and backup helpers, which refuse before touching a read-only target.
 */
#include "text/boxes/FileTools.h"

#include "platform/io/FileSystem.h"
#include "text/boxes/MessageBoxes.h"

#include <algorithm>

namespace kv {

namespace {
constexpr int SCannotSaveFile = 3083;
constexpr int SCannotDeleteFile = 3084;
}  // namespace

String UniqueFileName(const String& fileName, const String& ext) {
  const String name = ChangeFileExt(fileName, ext);
  if (!EntryExists(name)) return name;
  const size_t folder = ExtractFilePath(name).size();
  for (uint64_t n = 1;; ++n) {
    const String digits = UIntToStr(n);
    // The counter overwrites the name's last characters but never the folder part; for
    // "report.TMP" (10 characters) and n = 10, keep is 8, giving "report.T10".
    const size_t keep = std::max(folder, name.size() - std::min(name.size(), digits.size()));
    const String candidate = name.substr(0, keep) + digits;
    if (!EntryExists(candidate)) return candidate;
  }
}

String MakeTempFileName(const String& fileName) { return UniqueFileName(fileName, u".TMP"); }

bool FindFileAttributes(const String& fileName, int& attr) {
  TSearchRec rec;
  const bool found = FindFirst(fileName, faAnyFile, rec);
  // A missing entry reports attribute 0.
  attr = found ? rec.Attr : 0;
  return found;
}

bool IsReadOnlyFile(const String& fileName) {
  int attr;
  return FindFileAttributes(fileName, attr) && (attr & faReadOnly) != 0;
}

bool ReportReadOnlyFile(const String& fileName) {
  if (!IsReadOnlyFile(fileName)) return false;
  ShowErrorRes(SCannotSaveFile, {fileName});
  return true;
}

bool DeleteFileChecked(const String& fileName) {
  if (IsReadOnlyFile(fileName)) {
    ShowErrorRes(SCannotDeleteFile, {fileName});
    return false;
  }
  return DeleteFile(fileName);
}

bool MoveToBackup(const String& fileName, const String& backupName) {
  if (IsReadOnlyFile(backupName)) {
    ShowErrorRes(SCannotSaveFile, {backupName});
    return false;
  }
  // A missing source counts as success; otherwise the result depends on the replacing move.
  if (!FileExists(fileName) || MoveFileReplacing(fileName, backupName)) return true;
  ShowErrorRes(SCannotSaveFile, {backupName});
  return false;
}

String BackupFileName(const String& fileName) {
  const String ext = ExtractFileExt(fileName);
  // An empty extension or a lone dot is stripped and ".~" appended.
  if (ext.size() <= 1) return fileName.substr(0, fileName.size() - ext.size()) + u".~";
  const size_t dot = fileName.size() - ext.size();
  // For "page.html" the dot sits at 4, so the result is "page." + "~" + "htm".
  return fileName.substr(0, dot + 1) + u"~" + ext.substr(1, 3);
}

bool MakeBackup(const String& fileName) { return MoveToBackup(fileName, BackupFileName(fileName)); }

}  // namespace kv
