/*
 * Connects to a Unix stream socket, writes one message and reads one byte back, all against a
 * single deadline. UnixSocketSend fixes that deadline once and passes it through Connect, WriteAll
 * and ReadAnswer, so time spent in one step is gone for the next. A failure to connect is reported
 * as kNoServer, and a later one, a wrong answer byte included, as kNotAcknowledged.
 * UnixSocketAnswers stops once connected and sends nothing.
 */
#include "startup/platform/unix_socket_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace cabrivo {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kAcknowledgement = 'A';

// Closes the socket however the exchange ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  // The source is left with -1, so its destructor closes nothing and the descriptor is closed
  // once; Connect relies on this to return its socket.
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Rounds up, so 0.4 ms left gives poll 1 ms instead of a zero wait; a passed deadline gives 0,
// since poll takes a negative timeout as no limit.
milliseconds Remaining(Clock::time_point deadline) {
  return std::max(milliseconds(0), std::chrono::ceil<milliseconds>(deadline - Clock::now()));
}

// A connected stream socket, or nothing when nobody serves the address. A
// viewer whose queue of connections is full is waited for (the kernel honours
// the send timeout in connect) rather than taken for gone.
std::optional<Descriptor> Connect(const std::string& address, Clock::time_point deadline) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  // The path needs room for its terminating null, which the copy below includes, so a path of
  // exactly the array's size is refused too.
  if (address.size() >= sizeof where.sun_path) return std::nullopt;
  std::memcpy(where.sun_path, address.c_str(), address.size() + 1);
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.get() < 0) return std::nullopt;
  // At least 1 ms, because a zero SO_SNDTIMEO means waiting without limit. A wait of 1500 ms
  // becomes 1 s and 500000 us.
  const milliseconds wait = std::max(Remaining(deadline), milliseconds(1));
  timeval limit{};
  limit.tv_sec = static_cast<time_t>(wait.count() / 1000);
  limit.tv_usec = static_cast<suseconds_t>((wait.count() % 1000) * 1000);
  setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  int connected = -1;
  do {
    connected = connect(socket.get(), reinterpret_cast<const sockaddr*>(&where), sizeof where);
  } while (connected != 0 && errno == EINTR && Remaining(deadline).count() > 0);
  if (connected != 0) return std::nullopt;
  return socket;
}

// Waits until the socket is ready for `events` or the deadline passes.
bool WaitFor(int socket, short events, Clock::time_point deadline) {
  pollfd entry{socket, events, 0};
  for (;;) {
    const int ready = poll(&entry, 1, static_cast<int>(Remaining(deadline).count()));
    // Errors and hang-ups also count as ready; the send or recv that follows finds out which it
    // was.
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool WriteAll(int socket, const std::string& bytes, Clock::time_point deadline) {
  size_t written = 0;
  while (written < bytes.size()) {
    if (!WaitFor(socket, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // the process. A partial send advances `written`, and the loop sends the rest.
    const ssize_t sent =
        ::send(socket, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (sent <= 0) return false;
    written += static_cast<size_t>(sent);
  }
  return true;
}

// The first byte of the answer; nothing when the server closed or stayed quiet.
std::optional<char> ReadAnswer(int socket, Clock::time_point deadline) {
  for (;;) {
    if (!WaitFor(socket, POLLIN, deadline)) return std::nullopt;
    char byte = 0;
    const ssize_t got = ::recv(socket, &byte, 1, MSG_DONTWAIT);
    if (got == 1) return byte;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return std::nullopt;
  }
}

}  // namespace

bool UnixSocketAnswers(const std::string& address, milliseconds timeout) {
  return Connect(address, Clock::now() + timeout).has_value();
}

InstanceChannel::Sent UnixSocketSend(const std::string& address, const std::string& message,
                                     milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  const std::optional<Descriptor> socket = Connect(address, deadline);
  if (!socket) return InstanceChannel::Sent::kNoServer;
  if (!WriteAll(socket->get(), message, deadline)) return InstanceChannel::Sent::kNotAcknowledged;
  // An empty answer compares unequal to the byte, so silence and a closed connection both end as
  // kNotAcknowledged.
  return ReadAnswer(socket->get(), deadline) == kAcknowledgement ? InstanceChannel::Sent::kAcknowledged
                                                                 : InstanceChannel::Sent::kNotAcknowledged;
}

}  // namespace cabrivo
