/*
 * Checks that DownloadUrlToFile writes a fetched body to the target only when the whole answer
 * arrived, keeping any earlier file and leaving no extra files otherwise. It also checks that
 * failing to create the target file raises an exception instead of returning false. A loopback
 * HTTP server runs on its own thread for each fixture test, answers canned replies by path and
 * records the last request, so the sent user agent can be checked. For the seam test, a memory
 * downloader installed through TDownloaderScope takes the place of the network and hands content
 * to the sink in pieces.
 */
#include "platform/io/Downloader.h"
#include "platform/io/FileSystem.h"
#include "platform/rtl/Exception.h"
#include "support/TempDir.h"
#include "text/boxes/Download.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace kv;
using kv::test::TTempDir;

namespace {

// A tiny HTTP server on loopback, one thread, one answer per connection:
//   /ok        200 with Body
//   /empty     200 without content
//   /moved     302 to /ok
//   /missing   404 with an error page
//   /cut       200 announcing 100000 bytes, then the connection closes after 1000
class TLoopbackServer {
 public:
  // The body is 19 characters plus 5000 bytes; /ok and the redirect target send it, and the tests
  // compare written files with it byte for byte.
  static inline const std::string Body = "downloaded content\n" + std::string(5000, 'z');

  TLoopbackServer() {
    FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // addr is value-initialised, so sin_port is 0 and bind picks a free port; getsockname then
    // writes the chosen port back into the same addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(FListen, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(FListen, 8) != 0 ||
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("loopback server cannot listen");
    // FPort is set before the thread starts, so Url can be used as soon as the constructor
    // returns.
    FPort = ntohs(addr.sin_port);
    FThread = std::thread([this] { Serve(); });
  }
  // Shutting down the listening socket makes the blocked accept fail, so Serve returns and join
  // can finish; the descriptor is closed only after the thread is gone.
  ~TLoopbackServer() {
    ::shutdown(FListen, SHUT_RDWR);
    FThread.join();
    ::close(FListen);
  }

  String Url(const std::string& path) const {
    return Utf8ToString("http://127.0.0.1:" + std::to_string(FPort) + path);
  }
  // The copy is taken under the lock because the server thread writes FLastRequest.
  std::string LastRequest() const {
    std::lock_guard<std::mutex> lock(FMutex);
    return FLastRequest;
  }

 private:
  // One connection at a time: read until the blank line ending the headers or until the peer stops
  // sending, record the request, answer, close. A failing accept, as after shutdown, ends the
  // loop.
  void Serve() {
    for (;;) {
      const int client = ::accept(FListen, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      {
        std::lock_guard<std::mutex> lock(FMutex);
        FLastRequest = request;
      }
      // Skips the four characters of the method and its space and takes up to the next space; "GET
      // /ok HTTP/1.1" gives "/ok".
      const std::string path = request.substr(4, request.find(' ', 4) - 4);
      Send(client, Answer(path));
      ::close(client);
    }
  }

  std::string Answer(const std::string& path) const {
    if (path == "/ok") return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body;
    if (path == "/empty") return "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
    if (path == "/moved") return "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n\r\n";
    // Content-Length promises 100000 bytes, but the connection closes after 1000, so the client
    // sees a cut body.
    if (path == "/cut") return "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(1000, 'c');
    // Every path not matched above, "/missing" included, gets this 404 with a small body.
    return "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found";
  }

  static void Send(int client, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      // MSG_NOSIGNAL keeps a peer that already hung up from raising SIGPIPE; any failed send just
      // drops the rest of the answer.
      const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int FListen = -1;
  int FPort = 0;
  std::thread FThread;
  mutable std::mutex FMutex;
  std::string FLastRequest;
};

// Members are destroyed in reverse order, so the server thread stops before the temporary
// directory is removed.
class DownloadTest : public ::testing::Test {
 protected:
  // Loopback is never reached through a proxy the machine may have configured.
  void SetUp() override { ::setenv("no_proxy", "127.0.0.1", 1); }
  void TearDown() override { ::unsetenv("no_proxy"); }

  TTempDir Dir;
  TLoopbackServer Server;
};

}  // namespace

TEST_F(DownloadTest, CompleteAnswersBecomeTheFile) {
  const String target = Dir / u"file.bin";
  TTempDir::WriteFile(target, "previous");
  // The earlier content "previous" is replaced by the full body.
  EXPECT_TRUE(DownloadUrlToFile(Server.Url("/ok"), target));
  EXPECT_EQ(TTempDir::ReadFile(target), TLoopbackServer::Body);
  // The user agent "test_text" must appear as a header line of its own in the request.
  EXPECT_NE(Server.LastRequest().find("\r\nUser-Agent: test_text\r\n"), std::string::npos) << Server.LastRequest();

  // /moved answers 302 with Location /ok, and the file receives the body of /ok, so the redirect
  // is followed.
  EXPECT_TRUE(DownloadUrlToFile(Server.Url("/moved"), Dir / u"moved.bin"));
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"moved.bin"), TLoopbackServer::Body);
  EXPECT_TRUE(DownloadUrlToFile(Server.Url("/empty"), Dir / u"empty.bin"));
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"empty.bin"), "");
  // Only the three targets remain, so no temporary or partial file is left beside them.
  EXPECT_EQ(Dir.List(), (std::vector<String>{u"empty.bin", u"file.bin", u"moved.bin"}));
}

TEST_F(DownloadTest, FailuresLeaveNoFileAndKeepTheOldOne) {
  const String kept = Dir / u"kept.bin";
  TTempDir::WriteFile(kept, "previous");
  for (const char* path : {"/missing", "/cut"}) {
    SCOPED_TRACE(path);
    // Both a 404 answer and a body cut short count as failure: no new file appears and the
    // existing one keeps its content.
    EXPECT_FALSE(DownloadUrlToFile(Server.Url(path), Dir / u"new.bin"));
    EXPECT_FALSE(DownloadUrlToFile(Server.Url(path), kept));
    EXPECT_EQ(TTempDir::ReadFile(kept), "previous");
    EXPECT_EQ(Dir.List(), std::vector<String>{u"kept.bin"});
  }
  // Nothing listening, a scheme that is not a network one, no URL at all.
  EXPECT_FALSE(DownloadUrlToFile(u"http://127.0.0.1:1/ok", kept));
  EXPECT_FALSE(DownloadUrlToFile(u"file://" + kept, Dir / u"copy"));
  EXPECT_FALSE(DownloadUrlToFile(u"", kept));
  EXPECT_EQ(Dir.List(), std::vector<String>{u"kept.bin"});
}

TEST_F(DownloadTest, FileErrorsRaise) {
  // A missing parent directory raises EFCreateError, whereas network failures only return false.
  EXPECT_THROW(DownloadUrlToFile(Server.Url("/ok"), Dir / u"missing/file.bin"), EFCreateError);
  TTempDir::WriteFile(Dir / u"ro.bin", "locked");
  ASSERT_TRUE(FileSetAttr(Dir / u"ro.bin", faReadOnly));
  EXPECT_THROW(DownloadUrlToFile(Server.Url("/ok"), Dir / u"ro.bin"), EFCreateError);
  // The read-only file keeps its content after the throw.
  EXPECT_EQ(TTempDir::ReadFile(Dir / u"ro.bin"), "locked");
}

namespace {

// Answers from memory: the content in pieces, then whether it was complete.
class TMemoryDownloader : public TDownloader {
 public:
  std::vector<std::string> Pieces;
  bool Complete = true;
  String Agent;

  // Records the agent it was given, hands each piece to the sink in order and reports success
  // exactly as Complete says.
  bool Fetch(const String&, const String& agent, const TSink& sink) override {
    Agent = agent;
    for (const std::string& piece : Pieces) sink(piece.data(), piece.size());
    return Complete;
  }
};

}  // namespace

TEST(DownloadSeamTest, AnInstalledDownloaderServesTheDownloadUntilItsScopeEnds) {
  TTempDir dir;
  const String target = dir / u"file.bin";
  TTempDir::WriteFile(target, "previous");
  TMemoryDownloader memory;
  {
    // While the scope lives, memory is the current downloader; after the block ends, the check
    // below shows it is no longer installed.
    TDownloaderScope scope(memory);
    memory.Pieces = {"ab", "cd"};
    memory.Complete = false;  // broke off after some content: the old file stays
    // Content arrives but Complete is false, so the result is false and the target stays
    // untouched.
    EXPECT_FALSE(DownloadUrlToFile(u"http://nowhere.invalid/x", target));
    EXPECT_EQ(TTempDir::ReadFile(target), "previous");
    memory.Complete = true;
    EXPECT_TRUE(DownloadUrlToFile(u"http://nowhere.invalid/x", target));
    EXPECT_EQ(TTempDir::ReadFile(target), "abcd");
    // The download passes the same user agent to an installed downloader as to the network.
    EXPECT_EQ(memory.Agent, u"test_text");
    EXPECT_EQ(&CurrentDownloader(), &memory);
  }
  EXPECT_NE(&CurrentDownloader(), &memory);
  // Neither run left a temporary file behind.
  EXPECT_EQ(dir.List(), std::vector<String>{u"file.bin"});
}
