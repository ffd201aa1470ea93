#pragma once
// The instance channel over a Unix-domain socket (QLocalServer/QLocalSocket).
// A message is the topic and the command line, each ended by a zero byte; the
// server answers a message of its topic with one byte "A" before it handles
// it, so a "-quit" that ends the server still reaches its sender as taken.
#include <QLocalServer>
#include <QPointer>
#include <functional>
#include <string>

#include "common/host.h"

namespace cabrivo {

class LocalSocketChannel : public InstanceChannel {
 public:
  ~LocalSocketChannel() override;

  bool Answers(const std::string& address, std::chrono::milliseconds timeout) override;
  Sent Send(const std::string& address, const std::string& topic, const std::string& text,
            std::chrono::milliseconds timeout) override;
  bool Serve(const std::string& address, const std::string& topic,
             std::function<void(const std::string&)> onCommand) override;
  void Withdraw() override;

 private:
  void Accept();

  QPointer<QLocalServer> server_;
  std::string topic_;
  std::function<void(const std::string&)> onCommand_;
};

}  // namespace cabrivo
