// The file system as the framework sees it: existence, deletion, moves, attributes, a first-match
// search, the parts of a file name and the temporary directory. Paths are kv::String and become
// UTF-8 only at the system call; a path holding a NUL character names no file.
//
// The read-only attribute (faReadOnly) is the owner's write permission bit: a file without it is
// read-only. As on the platform the framework was made for, a read-only file is protected: DeleteFile
// refuses it, and nothing replaces it (MoveFileReplacing, the atomic save). The check looks at the
// mode bits, not at access(), so it holds for the superuser too.
//
// File names use "/" as the only separator; the extension is the text from the last "." of the name
// part (".bashrc" is all extension, as the platform's ExtractFileExt has it).
#pragma once

#include "platform/rtl/KVString.h"

#include <cstdint>

namespace kv {

constexpr Char PathDelim = u'/';

// Attribute bits of a directory entry.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;   // name starts with "."
constexpr int faSysFile = 0x04;  // device, socket or pipe
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faSymLink = 0x400;
constexpr int faAnyFile = 0x1FF;

// True for an existing entry that is not a directory (a link counts by what it points to).
bool FileExists(const String& fileName);
bool DirectoryExists(const String& dirName);
// True when anything, a dangling link included, has this name.
bool EntryExists(const String& name);

// Removes a file; false (errno set) for a missing, read-only or directory entry.
bool DeleteFile(const String& fileName);
// Moves a file or directory; false when newName already exists. Works across file systems for files
// (copy, then the source is removed once the copy is complete).
bool RenameFile(const String& oldName, const String& newName);
// Moves a file over target, replacing it in one step; false, with both files kept, when target is
// read-only or the move fails.
bool MoveFileReplacing(const String& source, const String& target);

// The attribute bits of an entry, or -1 when there is none.
int FileGetAttr(const String& name);
// Applies the faReadOnly bit of attr (the only bit this platform can set); false on failure.
bool FileSetAttr(const String& name, int attr);

// The first directory entry, by name order, that matches pattern (a path whose last part may hold
// "*" and "?"; "*.*" matches every name) and whose special bits (faHidden, faSysFile, faVolumeID,
// faDirectory) are all allowed by attrMask. "." and ".." are never answered.
struct TSearchRec {
  String Name;  // name part only
  int Attr = 0;
  int64_t Size = 0;
};
bool FindFirst(const String& pattern, int attrMask, TSearchRec& rec);

// Creates the directory and its missing parents; true when it exists afterwards.
bool ForceDirectories(const String& dirName);

// Parts of a file name.
String ExtractFilePath(const String& fileName);  // up to and including the last "/"
String ExtractFileDir(const String& fileName);   // the same without the trailing "/" ("/" stays)
String ExtractFileName(const String& fileName);  // after the last "/"
String ExtractFileExt(const String& fileName);   // from the last "." of the name part, or empty
String ChangeFileExt(const String& fileName, const String& extension);
String IncludeTrailingPathDelimiter(const String& path);

// $TMPDIR, or "/tmp", with a trailing "/".
String GetTempDir();

// The system's text for an error number.
String SysErrorMessage(int errorCode);

// The UTF-8 form of a path for a system call; false for an empty path or one holding a NUL.
bool ToSysPath(const String& path, std::string& sysPath);

}  // namespace kv
