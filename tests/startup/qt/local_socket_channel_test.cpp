#include "startup/qt/local_socket_channel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include "startup/coordination.h"
#include "startup/platform/unix_socket_client.h"
#include "startup/socket_framing.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using Sent = InstanceChannel::Sent;
using namespace std::chrono_literals;

// A server in a private folder, and a sender in a thread of its own while the
// server's event loop runs, as in two processes.
struct ChannelFixture {
  test::TempFolder folder;
  LocalSocketChannel server;
  std::vector<std::string> taken;
  std::string address = (folder.path() / "cabrivo-CBServer").string();

  bool Serve() {
    return server.Serve(address, kTopicName, [this](const std::string& text) { taken.push_back(text); });
  }
  // A std::thread, not std::async: an async task runs inside std::call_once,
  // where the ThreadSanitizer build (scripts/tsan.sh) does not look.
  // The sender is the channel's own or the plain client a start has before Qt.
  template <class Sender = LocalSocketChannel>
  Sent SendFromAnotherThread(const std::string& topic, const std::string& text) {
    std::promise<Sent> promise;
    std::future<Sent> sent = promise.get_future();
    std::thread sender([&] {
      Sender channel;
      promise.set_value(channel.Send(address, FrameMessage(topic, text), kSendTimeout));
    });
    while (sent.wait_for(10ms) != std::future_status::ready) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    sender.join();
    return sent.get();
  }
};

// A connect() as it would come from another process.
int ConnectErrno(const std::string& address) {
  int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::strncpy(where.sun_path, address.c_str(), sizeof where.sun_path - 1);
  const int result = connect(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where);
  const int error = result == 0 ? 0 : errno;
  close(descriptor);
  return error;
}

TEST(LocalSocketChannel, AcknowledgesOnlyItsTopicAndTakesAtMost1024Characters) {
  ChannelFixture f;
  ASSERT_TRUE(f.Serve());
  EXPECT_EQ(f.SendFromAnotherThread("CBDDE", "pacman -debug"), Sent::kAcknowledged);
  EXPECT_EQ(f.SendFromAnotherThread("cbdde", "tempest"), Sent::kNotAcknowledged) << "case counts";
  EXPECT_EQ(f.SendFromAnotherThread("CBDDE", std::string(1025, 'x')), Sent::kNotAcknowledged);
  EXPECT_EQ(f.SendFromAnotherThread("CBDDE", std::string(1024, 'y')), Sent::kAcknowledged);
  EXPECT_EQ(f.taken, (std::vector<std::string>{"pacman -debug", std::string(1024, 'y')}));

  f.server.Withdraw();
  EXPECT_FALSE(fs::exists(f.address)) << "withdrawing removes the socket";
  EXPECT_EQ(f.SendFromAnotherThread("CBDDE", "mk"), Sent::kNoServer);
}

// A later start hands its line over before it has a Qt application: the
// plain client (platform code, which never sees Qt) is understood by the
// viewer's Qt server.
TEST(LocalSocketChannel, TakesLinesFromTheClientOfAStartWithoutQt) {
  ChannelFixture f;
  UnixSocketClient probe;
  EXPECT_FALSE(probe.Answers(f.address, 100ms)) << "nobody serves yet";
  ASSERT_TRUE(f.Serve());
  EXPECT_TRUE(probe.Answers(f.address, kSendTimeout));
  struct Case {
    std::string topic;
    std::string text;
    Sent sent;
  };
  const Case cases[] = {
      {"CBDDE", "pacman -setfocus 42", Sent::kAcknowledged},
      {"CBDDE", "-quit", Sent::kAcknowledged},
      {"CBDDE", std::string(1025, 'x'), Sent::kNotAcknowledged},
      {"Other", "sf2", Sent::kNotAcknowledged},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.SendFromAnotherThread<UnixSocketClient>(c.topic, c.text), c.sent) << c.text.substr(0, 20);
  }
  EXPECT_EQ(f.taken, (std::vector<std::string>{"pacman -setfocus 42", "-quit"}));
}

TEST(LocalSocketChannel, ASocketLeftByAViewerThatIsGoneIsReplaced) {
  ChannelFixture f;
  // What a killed server leaves: a bound socket file nobody listens on.
  int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::strncpy(where.sun_path, f.address.c_str(), sizeof where.sun_path - 1);
  ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
  close(descriptor);
  ASSERT_TRUE(fs::exists(f.address));

  LocalSocketChannel probe;
  EXPECT_FALSE(probe.Answers(f.address, 100ms));
  ASSERT_TRUE(f.Serve());
  EXPECT_EQ(f.SendFromAnotherThread("CBDDE", "sf2"), Sent::kAcknowledged);

  // A live server is never replaced.
  LocalSocketChannel second;
  EXPECT_FALSE(second.Serve(f.address, kTopicName, [](const std::string&) {}));
  EXPECT_EQ(f.SendFromAnotherThread("CBDDE", "mk"), Sent::kAcknowledged);
}

TEST(LocalSocketChannel, OnlyItsUserCanConnect) {
  ChannelFixture f;
  fs::permissions(f.folder.path(), fs::perms::owner_all, fs::perm_options::replace);
  ASSERT_TRUE(f.Serve());
  struct stat info {};
  ASSERT_EQ(stat(f.address.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ConnectErrno(f.address), 0);

  if (geteuid() != 0) GTEST_SKIP() << "trying another user needs root to become one";
  // Another user, even with the folder opened: the socket's mode keeps it out.
  for (bool folderOpen : {false, true}) {
    if (folderOpen) fs::permissions(f.folder.path(), fs::perms::all, fs::perm_options::replace);
    const pid_t child = fork();
    if (child == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
      _exit(ConnectErrno(f.address) == EACCES ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "folder open: " << folderOpen;
  }
}

}  // namespace
}  // namespace cabrivo
