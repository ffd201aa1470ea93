// The plain sending side of the instance channel against a server that speaks
// the bytes by hand, as an older or a newer viewer might.
#include "startup/platform/unix_socket_client.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "startup/socket_framing.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using Sent = InstanceChannel::Sent;
using namespace std::chrono_literals;

// A listening socket whose one connection is read up to the message's second
// zero byte and then answered with `answer` (nothing: closed at once; "hold":
// kept open without a word).
class HandServer {
 public:
  HandServer(std::string address, std::string answer) : address_(std::move(address)) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path, address_.c_str(), sizeof where.sun_path - 1);
    bound_ =
        bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 && listen(listener_, 4) == 0;
    thread_ = std::thread([this, answer = std::move(answer)] { Take(answer); });
  }
  ~HandServer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  HandServer(const HandServer&) = delete;
  HandServer& operator=(const HandServer&) = delete;
  bool bound() const { return bound_; }
  // What the client sent; read once the client is done.
  const std::string& received() const { return received_; }

 private:
  void Take(const std::string& answer) {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    char byte = 0;
    int zeros = 0;
    while (zeros < 2 && read(connection, &byte, 1) == 1) {
      received_.push_back(byte);
      if (byte == '\0') ++zeros;
    }
    if (answer == "hold") {
      char rest = 0;
      while (read(connection, &rest, 1) == 1) {
      }
    } else if (!answer.empty()) {
      EXPECT_EQ(write(connection, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    }
    close(connection);
  }

  std::string address_;
  int listener_ = -1;
  bool bound_ = false;
  std::string received_;
  std::thread thread_;
};

TEST(UnixSocketClient, SendsTopicAndLineEachEndedByAZeroAndTakesOnlyAnAAsTaken) {
  struct Case {
    const char* name;
    std::string answer;
    Sent sent;
  };
  const Case cases[] = {
      {"acknowledged", "A", Sent::kAcknowledged},
      {"another byte", "N", Sent::kNotAcknowledged},
      {"closed without a word", "", Sent::kNotAcknowledged},
      {"quiet until the time is up", "hold", Sent::kNotAcknowledged},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    const std::string address = (folder.path() / "cabrivo-CBServer").string();
    Sent sent = Sent::kNoServer;
    {
      HandServer server(address, c.answer);
      ASSERT_TRUE(server.bound()) << c.name;
      sent = UnixSocketSend(address, FrameMessage("CBDDE", "pacman -debug"), 300ms);
      // The client leaves when its time is up; the quiet server sees it go.
    }
    EXPECT_EQ(sent, c.sent) << c.name;
  }
  test::TempFolder folder;
  const std::string address = (folder.path() / "cabrivo-CBServer").string();
  std::string received;
  {
    HandServer server(address, "A");
    ASSERT_EQ(UnixSocketSend(address, FrameMessage("CBDDE", "sf2 -setfocus 42"), 1000ms),
              Sent::kAcknowledged);
    received = server.received();
  }
  EXPECT_EQ(received, std::string("CBDDE\0sf2 -setfocus 42\0", 23));
}

TEST(UnixSocketClient, NobodyServesAMissingSocketOrOneLeftBehind) {
  test::TempFolder folder;
  const std::string address = (folder.path() / "cabrivo-CBServer").string();
  EXPECT_FALSE(UnixSocketAnswers(address, 100ms));
  EXPECT_EQ(UnixSocketSend(address, FrameMessage("CBDDE", "mk"), 100ms), Sent::kNoServer);

  // What a killed viewer leaves: a bound socket file nobody listens on.
  const int left = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::strncpy(where.sun_path, address.c_str(), sizeof where.sun_path - 1);
  ASSERT_EQ(bind(left, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
  close(left);
  EXPECT_FALSE(UnixSocketAnswers(address, 100ms));
  EXPECT_EQ(UnixSocketSend(address, FrameMessage("CBDDE", "mk"), 100ms), Sent::kNoServer);

  // An address longer than a socket's path can hold names nobody.
  EXPECT_FALSE(UnixSocketAnswers(std::string(200, 'x'), 100ms));
}

}  // namespace
}  // namespace cabrivo
