// File helpers of the framework: free names for new and temporary files, read-only checks that tell
// the user, deletion, and backups made by moving the old file aside. Nothing here deletes a file
// before whatever replaces it is complete.
#pragma once

#include "platform/rtl/KVString.h"

namespace kv {

// fileName with its extension replaced by ext (dot included); when that name is taken, a counter
// N = 1, 2, ... overwrites the last characters of the name, extension included: 'report.TMP',
// 'report.TM1', ..., 'report.TM9', 'report.T10'. The counter never reaches into the folder part.
String UniqueFileName(const String& fileName, const String& ext);
// UniqueFileName(fileName, ".TMP").
String MakeTempFileName(const String& fileName);

// The first entry matching fileName (wildcards allowed), any attributes: true and its attribute
// bits, or false and 0.
bool FindFileAttributes(const String& fileName, int& attr);
bool IsReadOnlyFile(const String& fileName);
// False when the file is not read-only; otherwise an error box (string 3083) and true.
bool ReportReadOnlyFile(const String& fileName);
// A read-only file: an error box (string 3084) and false. Otherwise deletes it and answers whether
// that worked.
bool DeleteFileChecked(const String& fileName);

// Moves fileName to backupName, replacing an older backup in one step. A read-only backupName,
// or a move that fails, gives an error box (string 3083 with backupName) and false, and leaves both
// files as they were. A missing fileName answers true and leaves any older backup alone.
bool MoveToBackup(const String& fileName, const String& backupName);
// The backup name: the extension's first three characters behind "~" ('data.txt' gives
// 'data.~txt', 'page.html' gives 'page.~htm'); without an extension fileName + ".~".
String BackupFileName(const String& fileName);
// MoveToBackup(fileName, BackupFileName(fileName)).
bool MakeBackup(const String& fileName);

}  // namespace kv
