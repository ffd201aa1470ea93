#pragma once
// The framing of a message on the viewer's socket, apart from the socket: a
// message is the topic and the command line, each ended by a zero byte. The
// listener hands what it has received so far to ReadFrame and acts on the
// verdict, so what a peer may send is decided here, where it can be tested
// and fuzzed without a server.
#include <cstddef>
#include <string>
#include <string_view>

#include "startup/coordination.h"

namespace cabrivo {

// The longest topic a server reads; ours is a few letters.
inline constexpr std::size_t kMaxTopicLength = 64;
// The most bytes one message may take: a topic and a line at their caps, each
// with its zero byte. A connection that has sent more is no start of ours.
inline constexpr std::size_t kMaxFrameLength = kMaxTopicLength + 1 + kMaxForwardedLength + 1;

// A message as a sender writes it.
std::string FrameMessage(std::string_view topic, std::string_view text);

struct ReceivedFrame {
  enum class Verdict {
    kIncomplete,  // wait for more bytes
    kTooLong,     // more bytes than a message may have: drop the connection
    kRefused,     // complete, but another topic or a line over the cap: close unanswered
    kTaken,       // complete, of our topic: take `line` and acknowledge
  };
  Verdict verdict = Verdict::kIncomplete;
  std::string line;  // only for kTaken
};

// What the bytes received so far on one connection make, for a server of
// `topic`. A sender writes one message and waits, so more bytes than
// kMaxFrameLength are too long even when a message ends within them.
ReceivedFrame ReadFrame(std::string_view received, std::string_view topic);

}  // namespace cabrivo
