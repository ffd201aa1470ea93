// Which session bus the toolkit is given: libdbus's own search where it finds
// one, and otherwise an address that refuses at once instead of a dbus-launch
// forked from a threaded process.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "startup/platform/x11_desktop.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

// A listening Unix socket at `path`, closed with the test.
class BusSocket {
 public:
  explicit BusSocket(const fs::path& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~BusSocket() { close(fd_); }
  BusSocket(const BusSocket&) = delete;
  BusSocket& operator=(const BusSocket&) = delete;

 private:
  int fd_;
};

TEST(SessionBusOverride, RefusesOnlyWhenLibdbusWouldAutolaunch) {
  test::TempFolder withBus;
  const BusSocket bus(withBus.path() / "bus");
  test::TempFolder withFileNamedBus;
  withFileNamedBus.Write("bus", "");
  test::TempFolder empty;
  const std::string refused = "unix:path=/dev/null";
  struct Case {
    const char* address;
    std::string runtimeFolder;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"unix:path=/run/user/1000/bus", "", std::nullopt},  // the session's own address stands
      {nullptr, withBus.path().string(), std::nullopt},    // libdbus finds the user's bus
      {"", withBus.path().string(), std::nullopt},
      {nullptr, empty.path().string(), refused},
      {"", "", refused},
      {nullptr, withFileNamedBus.path().string(), refused},  // no socket, no bus
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address ? c.address : "(unset)") + " in " + c.runtimeFolder);
    EXPECT_EQ(SessionBusOverride(c.address, c.runtimeFolder.empty() ? nullptr : c.runtimeFolder.c_str()),
              c.expected);
  }
}

}  // namespace
}  // namespace cabrivo
