#pragma once
// The instance channel over a Unix-domain socket: served with QLocalServer,
// sent through the plain client of startup/platform/unix_socket_client.h
// (which a start uses before it has Qt at all).
// A message is the topic and the command line, each ended by a zero byte; the
// server answers a message of its topic with one byte "A" and queues it for
// the program's own thread. The socket is served on a thread of its own, so a
// viewer busy for seconds (asking a slow emulator) still answers at once and
// the line waits instead of being lost; a "-quit" that ends the server still
// reaches its sender as taken.
#include <QThread>
#include <functional>
#include <memory>
#include <string>

#include "common/host.h"

namespace cabrivo {

class LocalSocketChannel : public InstanceChannel {
 public:
  ~LocalSocketChannel() override;

  bool Answers(const std::string& address, std::chrono::milliseconds timeout) override;
  Sent Send(const std::string& address, const std::string& message,
            std::chrono::milliseconds timeout) override;
  bool Serve(const std::string& address, const std::string& topic,
             std::function<void(const std::string&)> onCommand) override;
  void Withdraw() override;

 private:
  std::unique_ptr<QThread> thread_;
  QObject* listener_ = nullptr;  // lives in thread_
};

}  // namespace cabrivo
