#pragma once
// The sending side of the instance channel in plain POSIX: a later start
// hands its line to the running viewer before it has a display connection or
// a Qt application. It speaks the viewer's wire format: the topic and the
// command line, each ended by a zero byte, answered by one byte "A".
#include <chrono>
#include <functional>
#include <string>

#include "common/host.h"

namespace cabrivo {

// Whether a server takes connections at the socket `address` (a path).
bool UnixSocketAnswers(const std::string& address, std::chrono::milliseconds timeout);

// Sends one message and waits for its acknowledgement, at most `timeout` in all.
InstanceChannel::Sent UnixSocketSend(const std::string& address, const std::string& topic,
                                     const std::string& text, std::chrono::milliseconds timeout);

// A channel that only sends: what a start has before it knows whether it
// will serve. Serving is left to the Qt channel, so Serve always refuses.
class UnixSocketClient : public InstanceChannel {
 public:
  bool Answers(const std::string& address, std::chrono::milliseconds timeout) override {
    return UnixSocketAnswers(address, timeout);
  }
  Sent Send(const std::string& address, const std::string& topic, const std::string& text,
            std::chrono::milliseconds timeout) override {
    return UnixSocketSend(address, topic, text, timeout);
  }
  bool Serve(const std::string& /*address*/, const std::string& /*topic*/,
             std::function<void(const std::string&)> /*onCommand*/) override {
    return false;
  }
  void Withdraw() override {}
};

}  // namespace cabrivo
