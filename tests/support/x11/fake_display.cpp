// A display that only counts who knocks: it takes the abstract socket an X
// client on Linux tries first for display :N (the first free N from 600),
// prints N, then prints "connection" for every client and closes on it, so
// the client gives the display up at once. Ends when it is killed.
//   fake_display
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

int main() {
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return 1;
  for (int display = 600; display < 700; ++display) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Abstract: a zero byte first, nothing on the file system.
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0) continue;
    if (listen(listener, 16) != 0) return 1;
    std::printf("%d\n", display);
    std::fflush(stdout);
    for (;;) {
      const int client = accept(listener, nullptr, nullptr);
      if (client < 0) continue;
      std::printf("connection\n");
      std::fflush(stdout);
      close(client);
    }
  }
  return 1;
}
