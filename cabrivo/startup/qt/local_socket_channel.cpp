#include "startup/qt/local_socket_channel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <utility>

#include "startup/coordination.h"
#include "startup/platform/unix_socket_client.h"
#include "startup/socket_framing.h"

namespace cabrivo {

namespace {

constexpr char kAcknowledgement = 'A';

// The folder already keeps others out; the peer's user is checked as well,
// so a socket reached some other way still serves only its own user.
bool SameUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) ==
             0 &&
         peer.uid == geteuid();
}

// A sender writes its message at once and waits at most kSendTimeout for the
// answer; a connection quiet for longer is no start of ours and only holds a
// descriptor. The cap keeps a flood of them from using up the viewer's.
constexpr int kIdleTimeoutMs = 2 * static_cast<int>(kSendTimeout.count());
constexpr int kMaxConnections = 16;

// The lock beside the socket, held while this process serves. The kernel lets
// it go when the process ends, however it ends, so a lock nobody holds is the
// one sure sign of a socket file nobody serves: an accepted connection is not
// (a live viewer out of descriptors accepts none). -1 when another holds it.
int TakeServiceLock(const std::string& address) {
  const int lock =
      open((address + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) return lock;
  if (lock >= 0) close(lock);
  return -1;
}

}  // namespace

LocalSocketChannel::~LocalSocketChannel() { Withdraw(); }

// The sending side is the plain one a start uses before it has Qt, so old
// and new starts and viewers speak exactly the same bytes.
bool LocalSocketChannel::Answers(const std::string& address, std::chrono::milliseconds timeout) {
  return UnixSocketAnswers(address, timeout);
}

InstanceChannel::Sent LocalSocketChannel::Send(const std::string& address, const std::string& message,
                                               std::chrono::milliseconds timeout) {
  return UnixSocketSend(address, message, timeout);
}

namespace {

// The server's side, on the channel's thread.
class Listener : public QObject {
 public:
  Listener(std::string topic, std::function<void(const std::string&)> onCommand)
      : topic_(std::move(topic)), onCommand_(std::move(onCommand)) {}

  // The server closes (removing its socket file) before the lock goes: a
  // new server that takes the lock then finds no file of ours to lose.
  ~Listener() override {
    delete server_;
    if (lock_ >= 0) close(lock_);
  }

  bool Listen(const std::string& address) {
    const QString name = QString::fromStdString(address);
    lock_ = TakeServiceLock(address);
    if (lock_ < 0) return false;  // another viewer serves here
    // Bound in place (Qt's access options bind elsewhere and rename over
    // whatever is there); the folder already keeps others out until the mode
    // is set below. A socket file found here was left by a viewer that is gone.
    server_ = new QLocalServer(this);
    if (!server_->listen(name) && !(QLocalServer::removeServer(name) && server_->listen(name))) return false;
    // Only the user may connect; reading and writing is all a socket needs.
    chmod(address.c_str(), S_IRUSR | S_IWUSR);
    QObject::connect(server_, &QLocalServer::newConnection, this, [this] { Accept(*server_); });
    return true;
  }

 private:
  void Accept(QLocalServer& server) {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      if (connections_ >= kMaxConnections || !SameUser(*socket)) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      ++connections_;
      QObject::connect(socket, &QObject::destroyed, this, [this] { --connections_; });
      QTimer::singleShot(kIdleTimeoutMs, socket, [socket] { socket->abort(); });
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(*socket); });
    }
  }

  void Read(QLocalSocket& socket) {
    // One byte over the cap is enough to tell a message too long.
    const QByteArray received = socket.peek(static_cast<qsizetype>(kMaxFrameLength) + 1);
    ReceivedFrame frame =
        ReadFrame(std::string_view(received.constData(), static_cast<std::size_t>(received.size())), topic_);
    using Verdict = ReceivedFrame::Verdict;
    if (frame.verdict == Verdict::kIncomplete) return;
    if (frame.verdict == Verdict::kTooLong) return socket.abort();
    socket.readAll();
    if (frame.verdict == Verdict::kRefused) return socket.disconnectFromServer();
    // Queued before the acknowledgement goes out: a sender that saw it may
    // count on the line already waiting for the program's thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [onCommand = onCommand_, line = std::move(frame.line)] { onCommand(line); }, Qt::QueuedConnection);
    socket.write(&kAcknowledgement, 1);
    socket.flush();
    socket.disconnectFromServer();
  }

  std::string topic_;
  std::function<void(const std::string&)> onCommand_;
  QLocalServer* server_ = nullptr;
  int lock_ = -1;
  int connections_ = 0;
};

}  // namespace

bool LocalSocketChannel::Serve(const std::string& address, const std::string& topic,
                               std::function<void(const std::string&)> onCommand) {
  Withdraw();
  auto thread = std::make_unique<QThread>();
  auto* listener = new Listener(topic, std::move(onCommand));
  listener->moveToThread(thread.get());
  thread->start();
  bool listening = false;
  QMetaObject::invokeMethod(
      listener, [&] { listening = listener->Listen(address); }, Qt::BlockingQueuedConnection);
  thread_ = std::move(thread);
  listener_ = listener;
  if (!listening) Withdraw();
  return listening;
}

void LocalSocketChannel::Withdraw() {
  if (!thread_) return;
  // Deleted on its thread; its server closes and removes the socket file.
  QMetaObject::invokeMethod(
      listener_, [listener = listener_] { delete listener; }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
  thread_.reset();
  listener_ = nullptr;
}

}  // namespace cabrivo
