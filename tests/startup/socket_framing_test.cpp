// What the viewer's socket takes from a peer: a message of its topic whose
// line is within the cap; anything else waits for more, is refused or drops
// the connection.
#include "startup/socket_framing.h"

#include <gtest/gtest.h>

#include <string>

namespace cabrivo {
namespace {

using namespace std::string_literals;
using Verdict = ReceivedFrame::Verdict;

TEST(ReadFrame, TakesOnlyACompleteMessageOfItsTopicWithinTheCaps) {
  const std::string longest(kMaxForwardedLength, 'y');
  const std::string overCap(kMaxForwardedLength + 1, 'x');
  struct Case {
    std::string received;
    Verdict verdict;
    std::string line;
  };
  const Case cases[] = {
      {"", Verdict::kIncomplete, ""},
      {"CBDDE", Verdict::kIncomplete, ""},
      {"CBDDE\0pacman -debug"s, Verdict::kIncomplete, ""},
      {"CBDDE\0pacman -debug\0"s, Verdict::kTaken, "pacman -debug"},
      {"CBDDE\0-next\0"s, Verdict::kTaken, "-next"},
      {"CBDDE\0\0"s, Verdict::kTaken, ""},
      // What follows the message's end is not read.
      {"CBDDE\0sf2\0pacman\0"s, Verdict::kTaken, "sf2"},
      {"CBDDE\0"s + longest + "\0"s, Verdict::kTaken, longest},
      // The topic is compared whole, case and all.
      {"cbdde\0tempest\0"s, Verdict::kRefused, ""},
      {"CBDD\0tempest\0"s, Verdict::kRefused, ""},
      {"CBDDE1\0tempest\0"s, Verdict::kRefused, ""},
      {"\0CBDDE\0"s, Verdict::kRefused, ""},
      // A line over the cap is refused whole, never cut.
      {"CBDDE\0"s + overCap + "\0"s, Verdict::kRefused, ""},
      // More than a message may hold, whether or not it ends.
      {std::string(kMaxFrameLength + 1, 'z'), Verdict::kTooLong, ""},
      {"CBDDE\0sf2\0"s + std::string(kMaxFrameLength, '\0'), Verdict::kTooLong, ""},
      {std::string(kMaxFrameLength, 'z'), Verdict::kIncomplete, ""},
  };
  for (const Case& c : cases) {
    const ReceivedFrame frame = ReadFrame(c.received, kTopicName);
    const std::string shown = c.received.substr(0, 40);
    EXPECT_EQ(frame.verdict, c.verdict) << testing::PrintToString(shown);
    EXPECT_EQ(frame.line, c.line) << testing::PrintToString(shown);
  }
}

TEST(ReadFrame, ReadsWhatASenderFramesAtEveryPointOfItsArrival) {
  const std::string line = "sf2 -lof test -position 0,0,1024,768";
  const std::string message = FrameMessage(kTopicName, line);
  EXPECT_EQ(message, "CBDDE\0"s + line + "\0"s);
  for (std::size_t arrived = 0; arrived < message.size(); ++arrived) {
    EXPECT_EQ(ReadFrame(message.substr(0, arrived), kTopicName).verdict, Verdict::kIncomplete) << arrived;
  }
  const ReceivedFrame whole = ReadFrame(message, kTopicName);
  EXPECT_EQ(whole.verdict, Verdict::kTaken);
  EXPECT_EQ(whole.line, line);
}

}  // namespace
}  // namespace cabrivo
