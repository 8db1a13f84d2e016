/*
 * Checks a growable memory stream, file streams opened in create, read and read/write modes, and a
 * read-only view over caller memory. They share one interface: Read returns how many bytes it
 * moved, ReadBuffer and WriteBuffer throw unless the full count moves, and positions are bounded
 * by MaxStreamSize. File errors carry the file name in their message.
 */
#include "platform/io/Stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace kv;

namespace {
// The process id in the name keeps concurrent runs from sharing a file.
std::filesystem::path TempPath(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("kv_stream_") + std::to_string(::getpid()) + name);
}
}  // namespace

TEST(StreamTest, MemoryStreamReadWriteSeek) {
  TMemoryStream m;
  const char data[] = "hello";
  m.WriteBuffer(data, 5);
  EXPECT_EQ(m.Size(), 5);
  m.SetPosition(1);
  char buf[8] = {};
  // Asks for 8 bytes but gets the 4 left after position 1; buf stays terminated because only 4 of
  // its 8 zero bytes are overwritten.
  EXPECT_EQ(m.Read(buf, 8), 4);
  EXPECT_STREQ(buf, "ello");
  EXPECT_EQ(m.Remaining(), 0);
  m.SetPosition(3);
  // Only 2 bytes remain after position 3, so asking for 3 throws.
  EXPECT_THROW(m.ReadBuffer(buf, 3), EReadError);
  EXPECT_THROW(m.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
  m.Seek(10, TSeekOrigin::soBeginning);  // past the end is allowed; a write fills the gap
  m.WriteBuffer("x", 1);
  EXPECT_EQ(m.Size(), 11);
  // The gap between the old end at 5 and the write at 10 is filled with zeros.
  EXPECT_EQ(m.Bytes()[7], 0);
  m.SetSize(2);
  // Shrinking below the position pulls the position back to the new end.
  EXPECT_EQ(m.Position(), 2);
}

TEST(StreamTest, SizeLimitOf32BitPositions) {
  TMemoryStream m;
  // Seeking to the limit is allowed; only growing past it fails, and the failed calls leave the
  // size at 0.
  m.Seek(MaxStreamSize, TSeekOrigin::soBeginning);
  EXPECT_THROW(m.WriteBuffer("x", 1), EWriteError);
  EXPECT_THROW(m.SetSize(MaxStreamSize + 1), EWriteError);
  EXPECT_EQ(m.Size(), 0);
}

TEST(StreamTest, FileStreamModesAndErrors) {
  const auto path = TempPath("file.bin");
  const String name = Utf8ToString(path.string());
  {
    TFileStream f(name, fmCreate);
    f.WriteBuffer("abcdef", 6);
    f.Flush();
  }
  {
    TFileStream f(name, fmOpenRead);
    char buf[4] = {};
    f.Seek(-3, TSeekOrigin::soEnd);
    f.ReadBuffer(buf, 3);
    EXPECT_STREQ(buf, "def");
    EXPECT_THROW(f.ReadBuffer(buf, 1), EReadError);
    EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError);
  }
  {
    TFileStream f(name, fmOpenReadWrite);
    f.SetSize(2);
    EXPECT_EQ(f.Size(), 2);
  }
  TMemoryStream m;
  m.LoadFromFile(name);
  EXPECT_EQ(std::string(m.Bytes().begin(), m.Bytes().end()), "ab");
  std::filesystem::remove(path);
  try {
    TFileStream f(name, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find(name), String::npos);
  }
  EXPECT_THROW(TFileStream(u"/nonexistent-dir/x", fmCreate), EFCreateError);
  // A directory cannot be opened as a file stream.
  EXPECT_THROW(TFileStream(Utf8ToString(std::filesystem::temp_directory_path().string()), fmOpenRead), EFOpenError);
}

TEST(StreamTest, ReadOnlyViewAndCopy) {
  const char data[] = "0123456789";
  TReadOnlyMemoryStream view(data, 10);
  EXPECT_THROW(view.WriteBuffer("x", 1), EWriteError);
  TMemoryStream m;
  view.SetPosition(5);
  EXPECT_EQ(m.CopyFrom(view, 3), 3);
  EXPECT_EQ(m.CopyFrom(view, 0), 10);  // 0 copies all of the source from its start
  // 3 bytes from position 5, then all 10 from the start, give 13 characters.
  EXPECT_EQ(std::string(m.Bytes().begin(), m.Bytes().end()), "5670123456789");
}
