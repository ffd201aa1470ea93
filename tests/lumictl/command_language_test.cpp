/*
 * Checks the interpreter for lamp controller commands, from command text to the messages a device
 * would get. The parser turns the text after the command word into 16-bit values; ExecuteCommand
 * then checks them, updates the tables of the current device in a ControlState and hands 8-byte
 * messages to a sender, here one that records them. The tests compare both ends, messages and
 * tables, because a refused command must leave both untouched. The fixture first runs the start-up
 * commands, and the table-driven tests call its SetUp again for each case so that cases cannot
 * influence one another.
 */
#include "lumictl/command_language.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace lumictl {
namespace {

using Profile = std::array<int, 32>;

// Keeps a copy of each message in sending order, so a test can check the count and the order as
// well as the contents.
class RecordingSender : public MessageSender {
 public:
  std::vector<Message> messages;
  void SendMessage(const Message& message) override { messages.push_back(message); }
};

// The layout is 64, four bank bytes, the GPS byte and two zeros. A bank holds eight outputs,
// lowest bit first: output 9 is bit 0 of bank 2, value 1, and output 32 is bit 7 of bank 4, value
// 128.
Message StateMessage(int bank1, int bank2, int bank3, int bank4, int gps) {
  return {64,
          static_cast<std::uint8_t>(bank1),
          static_cast<std::uint8_t>(bank2),
          static_cast<std::uint8_t>(bank3),
          static_cast<std::uint8_t>(bank4),
          static_cast<std::uint8_t>(gps),
          0,
          0};
}

// Profile messages have no leading marker: output n goes to message (n-1)/8 at position (n-1)%8.
// Output 16, index 15, is thus the last byte of the second message.
std::vector<Message> ProfileMessages(const Profile& profile) {
  std::vector<Message> messages(4);
  for (int i = 0; i < 32; ++i) messages[i / 8][i % 8] = static_cast<std::uint8_t>(profile[i]);
  return messages;
}

Profile DefaultProfile() {
  Profile profile;
  profile.fill(48);
  return profile;
}

// Device 1 after the start-up commands: all outputs off, GPS 3, profiles 48.
class CommandLanguage : public ::testing::Test {
 protected:
  // The new ControlState wipes every device's tables, and the two commands then fill those of
  // device 1. The recorded messages are cleared last, so tests see nothing of the start-up.
  void SetUp() override {
    control = ControlState{};
    Run("SBA:0,0,0,0,3");
    Run("PBA:48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,"
        "48");
    sender.messages.clear();
  }
  CommandResult Run(std::string_view command) { return ExecuteCommand(command, control, sender); }
  // The row for device 1 has the same order as the message: index 0 holds 64, 1 to 4 the banks and
  // 5 the GPS value. That is why bank numbers can be used as indexes unchanged.
  const auto& Banks() const { return control.stateTable[1]; }
  int Bank(int k) const { return Banks()[k]; }
  // Unlike the banks, profile values are stored from index 0, so output n is found at n-1.
  Profile CurrentProfile() const {
    Profile profile;
    for (int i = 0; i < 32; ++i) profile[i] = control.profileTable[1][i];
    return profile;
  }

  ControlState control;
  RecordingSender sender;
};

// count is how many values the command wants; an empty expected means that the text is refused as
// a whole.
struct ParseCase {
  const char* text;
  int count;
  std::optional<std::vector<std::int16_t>> expected;
};

TEST(ParseArguments, ReadsValuesAndRefusesWhatIsNoCommand) {
  // A single value is read leniently: spaces are skipped, reading stops at the first character
  // that does not fit, and text without a number gives 0. In a list, the last value must be a
  // complete number, while an earlier one that is no number becomes 0. Rounding comes before the
  // range check, so 32767.5 becomes 32768 and is refused.
  const std::vector<ParseCase> cases = {
      {"S01:1", 1, {{1}}},
      {"S01=1", 1, {{1}}},  // the fourth character is never looked at
      {"S01:saw", 1, {{129}}},
      {"GPS:SQR", 1, {{130}}},
      {"S01:SDN", 1, {{131}}},
      {"P01:SUP", 1, {{132}}},
      {"S01:x", 1, {{0}}},
      {"S01: 1 2abc", 1, {{12}}},
      {"GPS:", 1, {{0}}},
      {"GPS", 1, std::nullopt},
      {"S01:2.5", 1, {{2}}},  // ties to even
      {"S01:3.5", 1, {{4}}},
      {"S01:-1.6", 1, {{-2}}},
      {"S01:1e2", 1, {{100}}},
      {"S01:32767", 1, {{32767}}},
      {"S01:-32768", 1, {{-32768}}},
      {"S01:32767.5", 1, std::nullopt},
      {"S01:40000", 1, std::nullopt},
      {"SBA:1,2,3,4,5", 5, {{1, 2, 3, 4, 5}}},
      {"SBA,1,2,3,4,5", 5, {{1, 2, 3, 4, 5}}},
      {"SBA:1,x,3,4,5", 5, {{1, 0, 3, 4, 5}}},
      {"SBA:1.5,2.5,3,4, 4.5 ", 5, {{2, 2, 3, 4, 4}}},
      {"SBA:1,2,3", 5, std::nullopt},
      {"SBA:1,2,3,4,x", 5, std::nullopt},
      {"SBA:1,2,3,4,", 5, std::nullopt},
      {"SBA:1,2,3,4,5x", 5, std::nullopt},
      {"SBA:1,2,3,4,5,6", 5, std::nullopt},  // the rest is one value, and no number
      {"SBA:1,2,3,4,SAW", 5, std::nullopt},  // waveform words only stand alone
      {"RGB:SAW,1,2,3", 4, {{0, 1, 2, 3}}},
      {"SBA:1,70000,3,4,5", 5, std::nullopt},
      {"SBA", 5, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseArguments(c.text, c.count), c.expected) << c.text;
  }
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  // Spaces are dropped even between the sign and the digits. An exponent counts only if it has
  // digits, so "1e" is 1, while "2.5e1x" is 25.
  const std::vector<std::pair<const char*, double>> cases = {
      {"12abc", 12}, {" - 3.5", -3.5}, {"x", 0}, {"", 0}, {"1e", 1}, {"2.5e1x", 25}, {".5", 0.5}, {"-0", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(LeadingNumber(text), expected) << text;
}

TEST(NormaliseProfileValue, KeepsLevelsAndWaveformsAndMasksTheRest) {
  // Levels 0 to 63 and the waveforms 129 to 132 stay as they are. Others lose the bit worth 64
  // first: 193 becomes 129, a waveform, and is kept; 200 becomes 136, which is none, so just its
  // low six bits remain, 8.
  const std::vector<std::pair<std::int16_t, std::int16_t>> cases = {
      {0, 0},     {48, 48}, {63, 63},   {64, 0},  {100, 36}, {128, 0}, {129, 129},
      {132, 132}, {133, 5}, {193, 129}, {200, 8}, {300, 44}, {-1, 63},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(NormaliseProfileValue(value), expected) << value;
}

// setup is a command that runs first, for cases that need outputs already on; an empty one is
// ignored and changes nothing.
struct StateCase {
  const char* setup;
  const char* command;
  std::optional<Message> sent;  // nothing: the command is ignored
};

TEST_F(CommandLanguage, StateCommandsSendTheWholeStateMessage) {
  // One switched output resends all banks and the GPS value, so the expected message includes what
  // was there before. With all of bank 2 on, "S16:x" reads as 0 and clears bit 7: 255 becomes 127.
  // Any value other than 0 switches on, even -5.
  const std::vector<StateCase> cases = {
      {"", "S01:1", StateMessage(1, 0, 0, 0, 3)},
      {"", "  S01:1  ", StateMessage(1, 0, 0, 0, 3)},
      {"", "S01=1", StateMessage(1, 0, 0, 0, 3)},
      {"", "S01:SAW", StateMessage(1, 0, 0, 0, 3)},
      {"", "S09:1", StateMessage(0, 1, 0, 0, 3)},
      {"", "S32:1", StateMessage(0, 0, 0, 128, 3)},
      {"SBA:255,255,0,0,3", "S01:0", StateMessage(254, 255, 0, 0, 3)},
      {"SBA:255,255,0,0,3", "S16:x", StateMessage(255, 127, 0, 0, 3)},
      {"SBA:255,255,0,0,3", "S01:-5", StateMessage(255, 255, 0, 0, 3)},  // not 0: on
      {"", "GPS:SQR", StateMessage(0, 0, 0, 0, 130)},
      {"", "SB3:170", StateMessage(0, 0, 170, 0, 3)},
      {"", "SBA:255,0,0,128,3", StateMessage(255, 0, 0, 128, 3)},
      {"", "SBA:1,x,3,4,5", StateMessage(1, 0, 3, 4, 5)},
      {"", "SBA:1,2,3", std::nullopt},
      {"", "SBA:1,2,3,4,x", std::nullopt},
      {"", "GPS", std::nullopt},
      {"", "s01:1", std::nullopt},
      {"", "S1:1", std::nullopt},
      {"", "S00:1", std::nullopt},
      {"", "S33:1", std::nullopt},
      {"", "SB5:1", std::nullopt},
      {"", "XYZ:1", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SetUp();
    Run(c.setup);
    sender.messages.clear();
    // This has to be a copy. Banks() returns a reference into the live table, and comparing that
    // with itself would hide a change.
    const auto banksBefore = Banks();
    const CommandResult result = Run(c.command);
    if (c.sent) {
      EXPECT_EQ(result, CommandResult::kRan) << c.command;
      EXPECT_EQ(sender.messages, std::vector<Message>{*c.sent}) << c.command;
    } else {
      EXPECT_EQ(result, CommandResult::kIgnored) << c.command;
      EXPECT_TRUE(sender.messages.empty()) << c.command;
      EXPECT_EQ(Banks(), banksBefore) << c.command;
    }
  }
}

// changed lists just the outputs that no longer hold 48. thenState is set for commands that also
// switch their outputs on, which adds a fifth message.
struct ProfileCase {
  const char* command;
  std::vector<std::pair<int, int>> changed;  // output, profile value
  std::optional<Message> thenState;
};

TEST_F(CommandLanguage, ProfileCommandsSendAllFourProfileMessages) {
  // P and PB values are normalised, so 100 becomes 36 and -1 becomes 63. PBA and RGB values are
  // stored unchanged, as 255 and 200 show. An RGB group may cross a bank border: starting at 8 it
  // sets bit 7 of bank 1, 128, and bits 0 and 1 of bank 2, 3.
  const std::vector<ProfileCase> cases = {
      {"P05:100", {{5, 36}}, std::nullopt},
      {"P01:-1", {{1, 63}}, std::nullopt},
      {"P01:64", {{1, 0}}, std::nullopt},
      {"P32:SUP", {{32, 132}}, std::nullopt},
      {"PB2:1,2,3,4,5,6,7,100",
       {{9, 1}, {10, 2}, {11, 3}, {12, 4}, {13, 5}, {14, 6}, {15, 7}, {16, 36}},
       std::nullopt},
      {"PB4:0,0,0,0,0,0,0,-1",
       {{25, 0}, {26, 0}, {27, 0}, {28, 0}, {29, 0}, {30, 0}, {31, 0}, {32, 63}},
       std::nullopt},
      {"PBA:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,255",
       {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},
        {9, 9},   {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16},
        {17, 17}, {18, 18}, {19, 19}, {20, 20}, {21, 21}, {22, 22}, {23, 23}, {24, 24},
        {25, 25}, {26, 26}, {27, 27}, {28, 28}, {29, 29}, {30, 30}, {31, 31}, {32, 255}},
       std::nullopt},
      {"RGB:8,10,20,30", {{8, 10}, {9, 20}, {10, 30}}, StateMessage(128, 3, 0, 0, 3)},
      {"RGB:30,1,2,3", {{30, 1}, {31, 2}, {32, 3}}, StateMessage(0, 0, 0, 224, 3)},
      {"RGB:1,200,0,0", {{1, 200}, {2, 0}, {3, 0}}, StateMessage(7, 0, 0, 0, 3)},  // not normalised
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(Run(c.command), CommandResult::kRan) << c.command;
    Profile expected = DefaultProfile();
    for (const auto& [output, value] : c.changed) expected[output - 1] = value;
    // The order matters: the four profile messages go out before the state message, so the levels
    // are in place when the outputs are switched on.
    auto messages = ProfileMessages(expected);
    if (c.thenState) messages.push_back(*c.thenState);
    EXPECT_EQ(sender.messages, messages) << c.command;
    EXPECT_EQ(CurrentProfile(), expected) << c.command;
  }
}

TEST_F(CommandLanguage, OutOfRangeCommandsAreIgnored) {
  // RGB and RDC use three outputs in a row, so 30 is the highest start. "RGB:31,300,2,3" is wrong
  // twice and must count as ignored, which shows that the output range is checked before the byte
  // values.
  for (const char* command : {"RGB:31,1,2,3", "RGB:0,1,2,3", "RGB:-2,1,2,3", "RGB:31,300,2,3", "RDI:5,3,1",
                              "RDI:0,3,1", "RDI:30,33,1", "RDS:0,5", "RDS:5,3", "RDS:1,33", "RDC:31,1",
                              "RDC:0,1", "P00:1", "P33:1", "P5:1", "PB0:1,2,3,4,5,6,7,8", "PB1:1,2,3"}) {
    SetUp();
    EXPECT_EQ(Run(command), CommandResult::kIgnored) << command;
    EXPECT_TRUE(sender.messages.empty()) << command;
    EXPECT_EQ(CurrentProfile(), DefaultProfile()) << command;
    EXPECT_EQ(Banks(), (std::array<std::int16_t, 9>{64, 0, 0, 0, 0, 3, 0, 0, 0})) << command;
  }
}

// Values that cannot go out as one byte are refused before anything changes;
// profile values of single outputs and banks are normalised instead.
TEST_F(CommandLanguage, ValuesThatDoNotFitAByteAreRefusedWholesale) {
  // The bad value is the last of 32, so storing values while checking them would already have
  // changed 31 outputs.
  const std::string pbaWith300 =
      "PBA:1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,300";
  for (const std::string& command :
       {std::string("SBA:256,0,0,0,3"), std::string("SBA:9,9,9,9,-1"), pbaWith300, std::string("GPS:256"),
        std::string("SB1:-1"), std::string("RGB:1,5,300,5")}) {
    SetUp();
    EXPECT_EQ(Run(command), CommandResult::kValueNotAByte) << command;
    EXPECT_TRUE(sender.messages.empty()) << command;
    EXPECT_EQ(CurrentProfile(), DefaultProfile()) << command;
    EXPECT_EQ(Banks(), (std::array<std::int16_t, 9>{64, 0, 0, 0, 0, 3, 0, 0, 0})) << command;
  }
  SetUp();
  // Here 300 is masked to 44, so it fits and the command runs. The waveform word SAW is 129, which
  // fits a byte too.
  EXPECT_EQ(Run("P01:300"), CommandResult::kRan);
  EXPECT_EQ(Run("PB1:300,0,0,0,0,0,0,0"), CommandResult::kRan);
  EXPECT_EQ(Run("GPS:SAW"), CommandResult::kRan);
}

TEST_F(CommandLanguage, RandomLevelsStayWithinTheirOutputs) {
  // The arguments are the first output, the last output and a flag that also switches them on.
  // Outputs 3 to 5 are bits 2 to 4 of bank 1, which gives 0b11100, and four profile messages plus
  // one state message make five.
  EXPECT_EQ(Run("RDI:3,5,1"), CommandResult::kRan);
  ASSERT_EQ(sender.messages.size(), 5u);
  EXPECT_EQ(sender.messages.back(), StateMessage(0b11100, 0, 0, 0, 3));
  const Profile profile = CurrentProfile();
  for (int output = 1; output <= 32; ++output) {
    if (output >= 3 && output <= 5) {
      EXPECT_LE(profile[output - 1], 48);
      EXPECT_GE(profile[output - 1], 0);
    } else {
      EXPECT_EQ(profile[output - 1], 48) << output;
    }
  }
  // The levels cannot be known in advance, so the messages are compared with the table: what was
  // sent must be what was stored.
  EXPECT_EQ(std::vector<Message>(sender.messages.begin(), sender.messages.begin() + 4),
            ProfileMessages(profile));

  SetUp();
  // RDC takes the first of three outputs and the flag, so 30 covers outputs 30 to 32. With the
  // flag set, as in the second run, these are bits 5 to 7 of bank 4: 32 + 64 + 128 = 224.
  EXPECT_EQ(Run("RDC:30,0"), CommandResult::kRan);
  EXPECT_EQ(sender.messages.size(), 4u);  // no state message without the flag
  EXPECT_EQ(Bank(4), 0);
  for (int output = 1; output <= 29; ++output) EXPECT_EQ(CurrentProfile()[output - 1], 48);

  SetUp();
  EXPECT_EQ(Run("RDC:30,1"), CommandResult::kRan);
  EXPECT_EQ(sender.messages.back(), StateMessage(0, 0, 0, 224, 3));
}

TEST(RandomValues, CoverTheirWholeRange) {
  std::mt19937 random{std::random_device{}()};
  std::array<int, 49> levels{};
  std::array<int, 2> onOff{};
  // With 49 equally likely levels, each is expected about 102 times in 5000 draws, so a level that
  // never appears points to a wrong range and not to bad luck, even though the seed differs on
  // every run.
  for (int i = 0; i < 5000; ++i) {
    const int level = RandomLevel(random);
    ASSERT_GE(level, 0);
    ASSERT_LE(level, 48);
    ++levels[level];
    const int state = RandomOnOff(random);
    ASSERT_TRUE(state == 0 || state == 1);
    ++onOff[state];
  }
  for (int level = 0; level <= 48; ++level) EXPECT_GT(levels[level], 0) << level;
  EXPECT_GT(onOff[0], 0);
  EXPECT_GT(onOff[1], 0);
}

// Random switching touches only the outputs it names, and over many runs
// switches each of them both ways.
TEST_F(CommandLanguage, RandomSwitchingStaysInItsBanks) {
  // The arrays are indexed by bank number, so their first entry is unused. Outputs 17 to 24 are
  // exactly bank 3, and 25 to 32 bank 4.
  const std::vector<std::pair<const char*, std::array<bool, 5>>> cases = {
      {"RDS:17,24", {false, false, false, true, false}},
      {"RDS:25,32", {false, false, false, false, true}},
      {"RDS:1,32", {false, true, true, true, true}},
  };
  for (const auto& [command, bankChanges] : cases) {
    SetUp();
    std::array<int, 5> seenOn{}, seenOff{};
    for (int run = 0; run < 100; ++run) {
      // Each run starts from 85, binary 01010101, a mix of on and off. A bank that should be left
      // alone must still show this pattern, so a stray change in either direction is noticed.
      Run("SBA:85,85,85,85,3");
      sender.messages.clear();
      ASSERT_EQ(Run(command), CommandResult::kRan);
      // Random switching changes no levels, so a single state message and no profile message is
      // expected.
      ASSERT_EQ(sender.messages.size(), 1u);
      for (int k = 1; k <= 4; ++k) {
        if (!bankChanges[k]) {
          EXPECT_EQ(Bank(k), 85) << command << " bank " << k;
        }
        // Bits seen on are collected in one mask and bits seen off in the other. Both must reach
        // 0xFF after 100 runs, so every output of the bank was switched each way at least once.
        seenOn[k] |= Bank(k);
        seenOff[k] |= ~Bank(k) & 0xFF;
      }
    }
    for (int k = 1; k <= 4; ++k) {
      if (bankChanges[k]) {
        EXPECT_EQ(seenOn[k], 0xFF) << command << " bank " << k;
        EXPECT_EQ(seenOff[k], 0xFF) << command << " bank " << k;
      }
    }
  }
}

TEST_F(CommandLanguage, TablesBelongToTheCurrentDevice) {
  // The device is selected directly in the state, which is all ExecuteCommand needs to choose its
  // tables.
  control.currentDevice = 2;
  Run("S01:1");
  Run("P01:1");
  control.currentDevice = 1;
  sender.messages.clear();
  Run("S02:1");
  // The message holds output 2 alone, value 2. If device 2's output 1 had leaked in, the bank
  // would be 3.
  EXPECT_EQ(sender.messages, std::vector<Message>{StateMessage(2, 0, 0, 0, 3)});
  EXPECT_EQ(control.stateTable[2][1], 1);
  EXPECT_EQ(control.profileTable[2][0], 1);
  EXPECT_EQ(CurrentProfile(), DefaultProfile());
}

// Two controls' tables are their own: what one runs leaves the other alone,
// even on the same device number.
TEST_F(CommandLanguage, TablesBelongToTheirControl) {
  ControlState other;
  RecordingSender otherSender;
  // This gives the second control the GPS value 3 as well, so its message can be compared in the
  // same form. Its profiles are never filled and stay 0, which is what the check on its first
  // output relies on.
  ExecuteCommand("SBA:0,0,0,0,3", other, otherSender);
  Run("S01:1");
  Run("P01:1");
  otherSender.messages.clear();
  ExecuteCommand("S02:1", other, otherSender);
  EXPECT_EQ(otherSender.messages, std::vector<Message>{StateMessage(2, 0, 0, 0, 3)});
  EXPECT_EQ(other.profileTable[1][0], 0);
  EXPECT_EQ(Bank(1), 1);
  EXPECT_EQ(control.profileTable[1][0], 1);
}

}  // namespace
}  // namespace lumictl
