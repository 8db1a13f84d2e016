/*
 * Checks saving a file through a temporary that replaces the target only on commit.
 * SaveFileAtomically writes a buffer or the output of a stream-writing callback in one call.
 * TAtomicFile lets a caller write and then call Commit; leaving scope without Commit discards the
 * temporary. Every failure path must leave the target's old content in place and no temporary in
 * the directory listing. Setup failures surface as EFCreateError, while failures while writing or
 * renaming surface as EWriteError.
 */
#include "platform/io/AtomicSave.h"
#include "platform/io/FileSystem.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kv;
using kv::test::TTempDir;

namespace {

// Keeps only the permission bits, including setuid, setgid and sticky, so the result compares with
// a chmod value; a failed stat leaves st zeroed and gives 0.
mode_t ModeOf(const String& name) {
  struct stat st {};
  ::stat(StringToUtf8(name).c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST(AtomicSaveTest, ReplacesContentKeepsModeAndLeavesNoTemporary) {
  TTempDir dir;
  const String target = dir / u"data.txt";
  SaveFileAtomically(target, "first");
  EXPECT_EQ(TTempDir::ReadFile(target), "first");
  ::chmod(StringToUtf8(target).c_str(), 0640);
  // The content holds an embedded NUL, so the string_view's length, not a terminator, decides what
  // is written.
  SaveFileAtomically(target, std::string_view("second\0x", 8));
  EXPECT_EQ(TTempDir::ReadFile(target), std::string("second\0x", 8));
  // The old file is replaced by the temporary, yet the mode set on the old file carries over.
  EXPECT_EQ(ModeOf(target), 0640u);
  // Only the target remains, so the temporary was renamed rather than left behind.
  EXPECT_EQ(dir.List(), std::vector<String>{u"data.txt"});
}

TEST(AtomicSaveTest, UncommittedSaveLeavesTargetAlone) {
  TTempDir dir;
  const String target = dir / u"keep.txt";
  TTempDir::WriteFile(target, "old");
  {
    // Writes go to a separate temporary that exists while the object lives; destruction without
    // Commit deletes it.
    TAtomicFile file(target);
    file.Write("new content", 11);
    EXPECT_TRUE(FileExists(file.TempFileName()));
  }
  EXPECT_EQ(TTempDir::ReadFile(target), "old");
  EXPECT_EQ(dir.List(), std::vector<String>{u"keep.txt"});
}

TEST(AtomicSaveTest, FailuresKeepThePreviousFileAndRemoveTheTemporary) {
  TTempDir dir;
  const String target = dir / u"t.txt";

  // Read-only target: refused before anything is written.
  TTempDir::WriteFile(target, "old");
  ASSERT_TRUE(FileSetAttr(target, faReadOnly));
  EXPECT_THROW(SaveFileAtomically(target, "new"), EFCreateError);
  EXPECT_EQ(TTempDir::ReadFile(target), "old");

  // Target made read-only between the start and the commit.
  ASSERT_TRUE(FileSetAttr(target, 0));
  {
    TAtomicFile file(target);
    file.Write("new", 3);
    ASSERT_TRUE(FileSetAttr(target, faReadOnly));
    // The read-only state is checked again at commit time, not only at construction, and the
    // destructor still removes the temporary.
    EXPECT_THROW(file.Commit(), EFCreateError);
  }
  EXPECT_EQ(TTempDir::ReadFile(target), "old");
  EXPECT_EQ(dir.List(), std::vector<String>{u"t.txt"});

  // A directory cannot be replaced by a file: the rename fails.
  ASSERT_TRUE(ForceDirectories(dir / u"sub"));
  // The temporary can be created here, but the final rename onto a directory fails, so the error
  // is EWriteError rather than EFCreateError.
  EXPECT_THROW(SaveFileAtomically(dir / u"sub", "x"), EWriteError);
  EXPECT_EQ(dir.List(), (std::vector<String>{u"sub", u"t.txt"}));

  // Missing directory, and a name the system cannot take.
  EXPECT_THROW(SaveFileAtomically(dir / u"missing/t.txt", "x"), EFCreateError);
  // A name holding a NUL character cannot be passed to the system and is refused at creation.
  EXPECT_THROW(SaveFileAtomically(dir / String(u"a\0b", 3), "x"), EFCreateError);

  // Without replacing, an existing target makes the commit fail.
  {
    // Commit(false) asks not to replace an existing target; the existing "sub" makes it throw, and
    // the temporary is still removed.
    TAtomicFile file(dir / u"sub");
    EXPECT_THROW(file.Commit(false), EWriteError);
  }
  EXPECT_EQ(dir.List(), (std::vector<String>{u"sub", u"t.txt"}));
}

TEST(AtomicSaveTest, WriteFailingMidwayKeepsThePreviousFile) {
  TTempDir dir;
  const String target = dir / u"big.bin";
  const std::string previous(3000, 'p');
  TTempDir::WriteFile(target, previous);
  // A file size limit makes the system refuse the write after 1024 bytes, as a full disk would.
  const int status = kv::test::RunInChildProcess([&] {
    // Without ignoring SIGXFSZ, going past the limit would kill the child instead of making the
    // write report an error.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      SaveFileAtomically(target, std::string(5000, 'n'));
    } catch (const EWriteError&) {
      return 0;
    }
    return 1;
  });
  EXPECT_EQ(status, 0);
  // The 3000-byte original is intact and the partial temporary is gone.
  EXPECT_EQ(TTempDir::ReadFile(target), previous);
  EXPECT_EQ(dir.List(), std::vector<String>{u"big.bin"});
}

TEST(AtomicSaveTest, StreamWriterPatchesHeaderOrFailsWithoutTouchingTarget) {
  TTempDir dir;
  const String target = dir / u"s.bin";
  // The callback writes a zero size field, then seeks back and patches in the total size, 4 + 4 =
  // 8, so the stream given to it must allow seeking before commit.
  SaveFileAtomically(target, [](TStream& s) {
    const uint32_t placeholder = 0;
    s.WriteBuffer(&placeholder, 4);
    s.WriteBuffer("body", 4);
    const uint32_t size = static_cast<uint32_t>(s.Size());
    s.SetPosition(0);
    s.WriteBuffer(&size, 4);
  });
  // The patched size field reads 8 followed by three zero bytes, as a little-endian machine stores
  // it.
  EXPECT_EQ(TTempDir::ReadFile(target), std::string("\x08\0\0\0body", 8));

  // An exception from the callback propagates unchanged and the partial temporary is discarded.
  EXPECT_THROW(SaveFileAtomically(target, [](TStream& s) {
                 s.WriteBuffer("partial", 7);
                 throw EWriteError(u"writer gave up");
               }),
               EWriteError);
  EXPECT_EQ(TTempDir::ReadFile(target), std::string("\x08\0\0\0body", 8));
  EXPECT_EQ(dir.List(), std::vector<String>{u"s.bin"});
}
