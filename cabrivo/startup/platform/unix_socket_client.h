#pragma once
// The sending side of the instance channel in plain POSIX: a later start
// hands its line to the running viewer before it has a display connection or
// a Qt application. It sends the message as framed for the viewer's wire
// format and takes one byte "A" for the acknowledgement.
#include <chrono>
#include <functional>
#include <string>

#include "common/host.h"

namespace cabrivo {

// Whether a server takes connections at the socket `address` (a path).
bool UnixSocketAnswers(const std::string& address, std::chrono::milliseconds timeout);

// Sends one framed message and waits for its acknowledgement, at most `timeout` in all.
InstanceChannel::Sent UnixSocketSend(const std::string& address, const std::string& message,
                                     std::chrono::milliseconds timeout);

// A channel that only sends: what a start has before it knows whether it
// will serve. Serving is left to the Qt channel, so Serve always refuses.
class UnixSocketClient : public InstanceChannel {
 public:
  bool Answers(const std::string& address, std::chrono::milliseconds timeout) override {
    return UnixSocketAnswers(address, timeout);
  }
  Sent Send(const std::string& address, const std::string& message,
            std::chrono::milliseconds timeout) override {
    return UnixSocketSend(address, message, timeout);
  }
  bool Serve(const std::string& /*address*/, const std::string& /*topic*/,
             std::function<void(const std::string&)> /*onCommand*/) override {
    return false;
  }
  void Withdraw() override {}
};

}  // namespace cabrivo
