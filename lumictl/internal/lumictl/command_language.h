#pragma once
// The lamp command language: short texts such as "SBA:0,0,0,0,3", "P05:48"
// or "S12:1" change the state and profile tables of the current device and
// send its state message or its four profile messages.
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lumictl {

inline constexpr int kDeviceNumbers = 17;  // 0..16; nothing is ever found as 0
inline constexpr int kOutputs = 32;

// What one control keeps between commands: the selected device and each
// device's tables. Nothing of it is shared, so two controls on one thread, or
// one control used from several threads in turn, never see each other's.
struct ControlState {
  int currentDevice = 1;
  // Per device: 0 command byte, 1..4 banks, 5 GPS value, 6..7 zero, 8 spare.
  std::array<std::array<std::int16_t, 9>, kDeviceNumbers> stateTable{};
  // Per device: the profile value of output n in slot n - 1; slot 32 spare.
  std::array<std::array<std::int16_t, 33>, kDeviceNumbers> profileTable{};
  std::mt19937 random{std::random_device{}()};
};

// The eight bytes of one message to a device: a state or a profile message.
using Message = std::array<std::uint8_t, 8>;

// Carries a message to the current device as one report.
class MessageSender {
 public:
  virtual ~MessageSender() = default;
  virtual void SendMessage(const Message& message) = 0;
};

enum class CommandResult {
  kRan,
  kIgnored,        // no keyword, a failed parse or a value out of range
  kValueNotAByte,  // a value the device could not take; nothing changed or sent
};

// Runs one command (case matters) against the control's current device.
CommandResult ExecuteCommand(std::string_view text, ControlState& control, MessageSender& sender);

// Why a command would not reach the device exactly as written: no keyword, a
// failed parse, outputs out of range, or a stored value outside 0..255 (a
// profile value the language would normalise to a few low bits). Empty when the command is
// usable. ExecuteCommand itself keeps the language's forgiving rules; a host
// that must refuse what would be ignored or reshaped asks here first.
std::string CommandProblem(std::string_view text);

// The count values of a trimmed command text; nothing when the parse fails.
std::optional<std::vector<std::int16_t>> ParseArguments(std::string_view text, int count);

// Profile values keep the waveform codes 129..132 and 0..63; anything else
// keeps only some low bits (64 gives 0, 100 gives 36, -1 gives 63).
std::int16_t NormaliseProfileValue(std::int16_t value);

// Output index + 1 (index 0..31) of the current device on for state 1, off
// for state 0.
void SetOutputState(ControlState& control, int index, int state);

void SendStateMessage(ControlState& control, MessageSender& sender);
void SendProfileMessages(const ControlState& control, MessageSender& sender);

int RandomLevel(std::mt19937& random);  // 0..48
int RandomOnOff(std::mt19937& random);  // 0 or 1

// The number at the start of a text, blanks skipped anywhere in it, 0 when
// there is none ("12abc" 12, " - 3.5" -3.5, "x" 0).
double LeadingNumber(std::string_view text);

}  // namespace lumictl
