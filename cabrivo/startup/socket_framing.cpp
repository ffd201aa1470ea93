/*
 * Joins a topic and a line into one zero-delimited message and splits it again; no state is kept
 * between calls, so ReadFrame searches from the first byte each time and can be given a growing
 * buffer.
 */
#include "startup/socket_framing.h"

namespace cabrivo {

std::string FrameMessage(std::string_view topic, std::string_view text) {
  std::string message;
  message.reserve(topic.size() + text.size() + 2);
  message.append(topic).push_back('\0');
  message.append(text).push_back('\0');
  return message;
}

ReceivedFrame ReadFrame(std::string_view received, std::string_view topic) {
  using Verdict = ReceivedFrame::Verdict;
  if (received.size() > kMaxFrameLength) return {Verdict::kTooLong, {}};
  const std::size_t topicEnd = received.find('\0');
  if (topicEnd == std::string_view::npos) return {};
  const std::size_t textEnd = received.find('\0', topicEnd + 1);
  if (textEnd == std::string_view::npos) return {};
  const std::string_view text = received.substr(topicEnd + 1, textEnd - topicEnd - 1);
  // Reached only with both zero bytes in, so a wrong topic stays kIncomplete until then.
  if (received.substr(0, topicEnd) != topic || text.size() > kMaxForwardedLength) {
    return {Verdict::kRefused, {}};
  }
  return {Verdict::kTaken, std::string(text)};
}

}  // namespace cabrivo
