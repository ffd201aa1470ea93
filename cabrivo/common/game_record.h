#pragma once
// What is known about the current game and the state of its resolution.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cabrivo {

inline constexpr int kMaxPlayers = 8;
// MAME's input system knows BUTTON1..BUTTON16 per player, so a larger count in
// controls.ini or the XML game list (a typo of a billion) reaches no code.
inline constexpr int kMaxButtons = 16;

// One step that set or changed a control's codes: the rule (MAME's default,
// std.ini, default.cfg, controller file, game cfg, an ini setting that
// removed a device), the file it read and where in it, and the codes after it.
struct CodeOrigin {
  std::string rule;
  std::string file;
  std::string place;
  std::string codes;
};

// A control as resolved: what a person asks when a button shows a key.
struct ResolvedControl {
  std::string input;  // P1_BUTTON1; an analog control's increment side ends in _EXT
  std::string caption;
  std::string codes;  // alternatives joined by "|"
  std::vector<CodeOrigin> origins;
};

// What the emulator said when asked for a game the controls database lacks.
enum class EmulatorListing {
  kNotAsked,  // the database knew the game, or this emulator is not asked
  kNoAnswer,  // it could not be run, or gave no answer
  kUnknown,   // it answered, and its list has no such game
  kListed,    // the game comes from its list
};

struct GameRecord {
  std::string Section;  // controls.ini section in use: rom, parent, driver or emulator
  std::string GameName;
  std::string MiscDetails;
  std::int16_t NumPlayers = 0;
  std::int16_t Alternating = 0;
  std::int16_t Mirrored = 0;
  // Index 1..8 is the player; index 0 is unused so the numbers read as in the files.
  std::array<std::string, kMaxPlayers + 1> PlayerButtons{"", "0"};
  std::array<std::string, kMaxPlayers + 1> PlayerControls{};
  bool SeparateControls = false;
  std::int16_t CurrentPlayer = 0;
  bool FromEmulatorList = false;
  EmulatorListing Listing = EmulatorListing::kNotAsked;
  bool UseFudgeFiles = false;
  std::optional<double> EmulatorVersion;  // kept across games
  bool HasDial = false;
  bool HasPaddle = false;
  bool HasPedal = false;
  bool HasTrackball = false;
  bool HasAdStick = false;
  bool IsMahjong = false;
  std::string UnmappedList;
  std::vector<ResolvedControl> Resolved;  // every control in the order resolved
  // The emulator's files the resolution read, and those it looked for in vain.
  std::set<std::string> FilesRead;
  std::set<std::string> FilesMissing;
  std::string MergedLabels;
  std::string LastAnalogDevice;  // kept across games
};

}  // namespace cabrivo
