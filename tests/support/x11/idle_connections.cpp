// Opens connections to a viewer's socket and sends nothing on them, as a
// front end gone wrong (or another program) could; prints how many the
// viewer's socket took and keeps them open until it is killed.
//   idle_connections <socket path> <count>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: idle_connections <socket path> <count>\n");
    return 2;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
  const int wanted = std::atoi(argv[2]);
  int connected = 0;
  for (int i = 0; i < wanted; ++i) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) break;
    // A full backlog refuses at once (EAGAIN) instead of blocking.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      ++connected;
    } else {
      close(fd);
    }
  }
  std::printf("%d\n", connected);
  std::fflush(stdout);
  pause();
  return 0;
}
