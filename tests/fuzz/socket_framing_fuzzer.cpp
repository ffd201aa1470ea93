// The viewer's socket: the input is what a peer sent on one connection. A
// line is taken only from a complete message of the topic, never over the cap
// and never holding a zero byte, and it is the message a sender frames for it;
// a line framed by a sender reads back whole or is refused.
#include <cstdint>

#include "startup/socket_framing.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Verdict = ReceivedFrame::Verdict;
  const std::string_view received = fuzz::AsText(data, size);
  const ReceivedFrame frame = ReadFrame(received, kTopicName);
  if (frame.verdict == Verdict::kTaken) {
    if (frame.line.size() > kMaxForwardedLength) fuzz::Fail("a line over the cap was taken");
    if (!received.starts_with(FrameMessage(kTopicName, frame.line)))
      fuzz::Fail("the line taken is not the one sent");
  } else if (!frame.line.empty()) {
    fuzz::Fail("a line came with a message that was not taken");
  }
  if (size > kMaxFrameLength && frame.verdict != Verdict::kTooLong) fuzz::Fail("too many bytes were read");

  // The input as the line a sender frames.
  const ReceivedFrame sent = ReadFrame(FrameMessage(kTopicName, received), kTopicName);
  const bool fits = received.size() <= kMaxForwardedLength && received.find('\0') == std::string_view::npos;
  if (fits && (sent.verdict != Verdict::kTaken || sent.line != received))
    fuzz::Fail("a line sent did not arrive whole");
  if (!fits && sent.verdict == Verdict::kTaken && sent.line == received)
    fuzz::Fail("a line that cannot be sent arrived");
  return 0;
}
