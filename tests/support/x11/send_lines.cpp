// Hands command lines to a running viewer as fast as a front end could: one
// connection per line on the viewer's socket, each message the topic and the
// line ended by zero bytes, each answered by one "A". Reads the lines from
// standard input; exits with 1 when a line was not acknowledged.
//   send_lines <socket path> < lines
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr char kTopic[] = "CBDDE";
constexpr int kAnswerTimeoutMs = 10000;

bool SendLine(const std::string& socketPath, const std::string& line) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  std::string message = std::string(kTopic) + '\0' + line + '\0';
  bool acknowledged = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size())) {
    pollfd answer{fd, POLLIN, 0};
    char byte = 0;
    acknowledged = poll(&answer, 1, kAnswerTimeoutMs) == 1 && read(fd, &byte, 1) == 1 && byte == 'A';
  }
  close(fd);
  return acknowledged;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: send_lines <socket path> < lines\n", stderr);
    return 2;
  }
  int refused = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!SendLine(argv[1], line)) ++refused;
  }
  if (refused > 0) std::fprintf(stderr, "send_lines: %d lines were not acknowledged\n", refused);
  return refused > 0 ? 1 : 0;
}
