// Cabrivo against the real MAME (Debian's 0.251): per scenario a scratch home
// with the files under test, MAME's resolved sequences from a Lua script run
// inside MAME itself, Cabrivo's from a -justprint report of the same machine,
// compared input by input. Machines that need no ROM files start anywhere.
// Skipped where MAME is not installed; CI installs it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "common/files.h"
#include "common/text.h"
#include "gamedata/input_code_names.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

const fs::path kMame = "/usr/games/mame";

#define SKIP_WITHOUT_MAME() \
  if (!fs::exists(kMame)) GTEST_SKIP() << "MAME is not installed at " << kMame << "; skipped"

// Writes, for every field of every port, the input's token and its sequences
// as MAME resolved them, then the devices MAME has of each class.
constexpr std::string_view kDumpScript = R"(
local ioport = manager.machine.ioport
local input = manager.machine.input
local out = io.open(os.getenv("CONFORMANCE_OUT"), "w")
for tag, port in pairs(ioport.ports) do
  for name, field in pairs(port.fields) do
    local token = ioport:input_type_to_token(field.type, field.player)
    local line = "INPUT\t" .. token .. "\t" .. input:seq_to_tokens(field:input_seq("standard"))
    if field.is_analog then
      line = line .. "\t" .. input:seq_to_tokens(field:input_seq("increment")) ..
             "\t" .. input:seq_to_tokens(field:input_seq("decrement"))
    end
    out:write(line .. "\n")
  end
end
for _, class in ipairs({"keyboard", "mouse", "joystick", "lightgun"}) do
  local count = 0
  pcall(function() for _ in pairs(input.device_classes[class].devices) do count = count + 1 end end)
  out:write("DEVICES\t" .. class .. "\t" .. count .. "\n")
end
out:close()
manager.machine:exit()
)";

// Sets sequences on the machine's own fields (one "TOKEN SEQTYPE codes" a
// line in CONFORMANCE_SET) and lets MAME write the game's cfg as it exits.
constexpr std::string_view kSetScript = R"(
local ioport = manager.machine.ioport
local input = manager.machine.input
for line in io.lines(os.getenv("CONFORMANCE_SET")) do
  local token, seqtype, codes = line:match("^(%S+) (%S+) (.+)$")
  for tag, port in pairs(ioport.ports) do
    for name, field in pairs(port.fields) do
      if ioport:input_type_to_token(field.type, field.player) == token then
        field:set_input_seq(seqtype, input:seq_from_tokens(codes))
      end
    end
  end
end
manager.machine:exit()
)";

using Alternatives = std::set<std::string>;

struct MameInput {
  std::string standard, increment, decrement;
  bool analog = false;
};

struct MameAnswer {
  std::map<std::string, MameInput> inputs;  // the first field of each token
  std::map<std::string, int> devices;
};

// The machines: each named input of Cabrivo's controls.ini entry is resolved
// and reported. Each input's caption is its own name, so a report that lists
// controls only as "caption=codes" (an older build's) still names the input.
std::string ControlsEntry(const std::string& machine, const std::string& header,
                          const std::vector<std::string>& inputs) {
  std::string entry =
      "\r\n[" + machine + "]\r\n" + header + "P1Controls=" + (machine == "a2600" ? "Joystick+" : "Paddle+");
  for (size_t i = 0; i < inputs.size(); ++i) entry += (i ? "&" : "") + inputs[i];
  entry += "\r\n";
  for (const std::string& input : inputs) entry += input + "=" + input + "\r\n";
  return entry;
}

std::string ControlsEntries() {
  return ControlsEntry("breakout", "gamename=Breakout\r\nNumPlayers=1\r\nP1NumButtons=1\r\n",
                       {"P1_PADDLE", "P1_PADDLE_EXT", "P2_PADDLE", "P2_PADDLE_EXT", "START1", "START2",
                        "COIN1", "COIN2", "SERVICE"}) +
         ControlsEntry("a2600", "gamename=Atari 2600\r\nNumPlayers=1\r\nP1NumButtons=1\r\n",
                       {"P1_JOYSTICK_UP", "P1_JOYSTICK_DOWN", "P1_JOYSTICK_LEFT", "P1_JOYSTICK_RIGHT",
                        "P2_BUTTON1", "P2_JOYSTICK_UP"}) +
         ControlsEntry("pong", "gamename=Pong\r\nNumPlayers=1\r\nP1NumButtons=0\r\n",
                       {"P1_PADDLE", "P1_PADDLE_EXT", "P2_PADDLE", "P2_PADDLE_EXT", "COIN1", "SERVICE"});
}

void WriteFileBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// One alternative of a sequence in the names Cabrivo uses (0.106's).
std::string Named(const std::string& alternative) { return Trim(CoreCodeNames(Trim(alternative))); }

Alternatives MameAlternatives(const std::string& sequence) {
  Alternatives out;
  if (Trim(sequence).empty()) return out;
  for (const std::string& alternative : Split(ReplaceAll(sequence, " OR ", "\n"), '\n')) {
    out.insert(Named(alternative));
  }
  return out;
}

// The device class and number an alternative's first code needs ("MOUSECODE_1").
std::pair<std::string, int> DeviceOf(const std::string& alternative) {
  for (const auto& [prefix, cls] : {std::pair<std::string, std::string>{"JOYCODE_", "joystick"},
                                    {"MOUSECODE_", "mouse"},
                                    {"GUNCODE_", "lightgun"}}) {
    if (StartsWith(alternative, prefix)) return {cls, LeadingInt(alternative.substr(prefix.size()))};
  }
  return {"keyboard", 1};
}

class Scenario {
 public:
  Scenario() {
    fs::create_directories(program_);
    test::CopyInstallation(program_);
    fs::create_directories(home_ / ".mame");
    fs::create_directories(program_ / "emu");
    fs::create_directories(work_);
    auto lines = ReadLines(program_ / "options.cfg");
    EXPECT_TRUE(lines && lines->size() >= 4);
    (*lines)[2] = "emu/";  // MamePath: no mame.ini there, so MAME's own places are searched
    (*lines)[3] = kMame.string();
    EXPECT_TRUE(WriteLinesCrLf(program_ / "options.cfg", *lines));
    // Today's defaults in the name Cabrivo reads.
    fs::copy_file(program_ / "data files/std-current.ini", program_ / "data files/std.ini",
                  fs::copy_options::overwrite_existing);
    const std::string controls = ReadFileBytes(program_ / "data files/controls.ini").value_or("");
    WriteFileBytes(program_ / "data files/controls.ini", controls + ControlsEntries());
    // The suite run against another build of Cabrivo (an older one, to see
    // which scenarios it fails).
    if (const char* other = std::getenv("CABRIVO_CONFORMANCE_PROGRAM"); other && *other) {
      fs::copy_file(other, program_ / "cabrivo", fs::copy_options::overwrite_existing);
    }
    WriteFileBytes(work_ / "dump.lua", std::string(kDumpScript));
    WriteFileBytes(work_ / "set.lua", std::string(kSetScript));
  }

  const fs::path& home() const { return home_; }
  const fs::path& root() const { return folder_.path(); }
  void Write(const fs::path& file, const std::string& text) const {
    fs::create_directories(file.parent_path());
    WriteFileBytes(file, text);
  }
  // Where both look for mame.ini; empty: each program's own default.
  void IniPath(const std::string& places) { iniPath_ = places; }

  // MAME sets the sequences ("TOKEN SEQTYPE codes" lines) and writes the cfg.
  void LetMameSet(const std::string& machine, const std::string& settings) const {
    Write(work_ / "settings.txt", settings);
    RunMame(machine, "set.lua", "CONFORMANCE_SET=" + Quoted(work_ / "settings.txt"));
  }

  MameAnswer AskMame(const std::string& machine) const {
    const fs::path out = work_ / (machine + ".txt");
    RunMame(machine, "dump.lua", "CONFORMANCE_OUT=" + Quoted(out));
    MameAnswer answer;
    for (const std::string& line : ReadLines(out).value_or(std::vector<std::string>{})) {
      std::vector<std::string> fields = Split(line, '\t');
      if (fields[0] == "DEVICES" && fields.size() == 3) answer.devices[fields[1]] = LeadingInt(fields[2]);
      if (fields[0] != "INPUT" || fields.size() < 3) continue;
      MameInput input{fields[2], fields.size() > 4 ? fields[3] : "", fields.size() > 4 ? fields[4] : "",
                      fields.size() > 4};
      answer.inputs.emplace(fields[1], input);
    }
    EXPECT_FALSE(answer.inputs.empty()) << "MAME reported no input for " << machine;
    return answer;
  }

  // Cabrivo's codes by input, from its -justprint report.
  std::map<std::string, std::vector<std::string>> AskCabrivo(const std::string& machine) const {
    const fs::path out = work_ / (machine + ".json");
    std::string environment = "HOME=" + Quoted(home_);
    if (!iniPath_.empty()) environment += " CABRIVO_MAME_INIPATH=" + Quoted(iniPath_);
    const test::ProgramResult result =
        test::RunProgram(Quoted(program_ / "cabrivo") + " " + machine + " -justprint " + Quoted(out) +
                             " -position 0,0,800,600",
                         environment, 120);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string bytes = ReadFileBytes(out).value_or("");
    const QJsonObject report =
        QJsonDocument::fromJson(QByteArray(bytes.data(), qsizetype(bytes.size()))).object();
    std::map<std::string, std::vector<std::string>> codes;
    for (const QJsonValue& control : report["controls"].toArray()) {
      std::vector<std::string>& list = codes[control["input"].toString().toStdString()];
      for (const QJsonValue& code : control["codes"].toArray())
        list.push_back(code.toString().toStdString());
    }
    if (!report.contains("controls")) {
      for (const QJsonValue& line : report["unmapped"].toArray()) {
        const std::vector<std::string> parts = Split(line.toString().toStdString(), '=');
        if (parts.size() != 2) continue;
        for (const std::string& code : Split(parts[1], '|')) {
          if (!code.empty()) codes[parts[0]].push_back(code);
        }
      }
    }
    EXPECT_FALSE(codes.empty()) << "Cabrivo reported no control for " << machine << ": " << result.output;
    return codes;
  }

  // Every input both sides name compared; what MAME cannot name (a device
  // not attached comes out as ..._UNKNOWN_...) is left out on both sides.
  // Analog axes are compared by their keys only: Cabrivo turns an axis into
  // directions by its own rule. Returns the inputs compared.
  int Compare(const std::string& machine) const {
    // Cabrivo first: MAME rewrites the cfg files as it exits, dropping what
    // it did not apply, and both must read the files as the scenario wrote them.
    const auto cabrivo = AskCabrivo(machine);
    const MameAnswer mame = AskMame(machine);
    int compared = 0;
    for (const auto& [input, codes] : cabrivo) {
      const bool increment = EndsWith(input, "_EXT");
      const std::string token = increment ? input.substr(0, input.size() - 4) : input;
      const auto found = mame.inputs.find(token);
      if (found == mame.inputs.end()) continue;  // not an input of this machine
      const MameInput& field = found->second;
      Alternatives expected = MameAlternatives(field.standard);
      if (field.analog) {
        expected = MameAlternatives(increment ? field.increment : field.decrement);
      }
      Alternatives ours(codes.begin(), codes.end());
      EXPECT_EQ(ours.size(), codes.size()) << machine << " " << input << ": a code repeated";
      auto comparable = [&](const std::string& alternative) {
        if (Contains(alternative, "UNKNOWN") || Contains(alternative, "NULL")) return false;
        if (field.analog && !StartsWith(alternative, "KEYCODE_")) return false;
        const auto [cls, number] = DeviceOf(alternative);
        const auto devices = mame.devices.find(cls);
        return devices != mame.devices.end() && devices->second >= number;
      };
      std::erase_if(expected, [&](const std::string& a) { return !comparable(a); });
      std::erase_if(ours, [&](const std::string& a) { return !comparable(a); });
      EXPECT_EQ(ours, expected) << machine << " " << input << ": MAME has \"" << field.standard << "\""
                                << (field.analog
                                        ? " +\"" + field.increment + "\" -\"" + field.decrement + "\""
                                        : "");
      ++compared;
    }
    return compared;
  }

 private:
  void RunMame(const std::string& machine, const std::string& script, const std::string& environment) const {
    std::string arguments = " " + machine +
                            " -video none -sound none -skip_gameinfo -nothrottle -autoboot_script " +
                            Quoted(work_ / script);
    if (!iniPath_.empty()) arguments += " -inipath " + Quoted(iniPath_);
    // MAME crashes on its way out after a script's exit; what it wrote stands.
    test::RunProgram(
        "sh -c " + Quoted("cd " + work_.string() + " && " + kMame.string() + arguments) + " >/dev/null",
        "HOME=" + Quoted(home_) + " " + environment, 60);
  }

  test::TempFolder folder_;
  fs::path program_ = folder_.path() / "program";
  fs::path home_ = folder_.path() / "home";
  fs::path work_ = folder_.path() / "work";
  std::string iniPath_;
};

std::string Cfg(const std::string& system, const std::string& ports) {
  return "<?xml version=\"1.0\"?>\n<mameconfig version=\"10\">\n    <system name=\"" + system +
         "\">\n        <input>\n" + ports + "        </input>\n    </system>\n</mameconfig>\n";
}

std::string Port(const std::string& attributes, const std::string& sequence,
                 const std::string& type = "standard") {
  return "            <port " + attributes + ">\n                <newseq type=\"" + type +
         "\">\n                    " + sequence + "\n                </newseq>\n            </port>\n";
}

// MAME's own defaults, with Debian's /etc/mame/mame.ini, on a paddle game,
// a joystick console and a paddle game of two players.
TEST(MameConformance, DefaultsOnThreeMachines) {
  SKIP_WITHOUT_MAME();
  Scenario s;
  for (const char* machine : {"breakout", "a2600", "pong"}) EXPECT_GT(s.Compare(machine), 3) << machine;
}

// A default.cfg changing inputs' defaults, one port written on one line.
TEST(MameConformance, DefaultCfgRemaps) {
  SKIP_WITHOUT_MAME();
  Scenario s;
  s.Write(s.home() / ".mame/cfg/default.cfg",
          Cfg("default",
              Port("type=\"START1\"", "KEYCODE_Q OR KEYCODE_W") +
                  Port("type=\"P1_PADDLE\"", "KEYCODE_J", "decrement") +
                  "            <port type=\"COIN1\"><newseq type=\"standard\">KEYCODE_E</newseq></port>\n"));
  EXPECT_GT(s.Compare("breakout"), 3);
}

// Game cfg files written by MAME itself from sequences a script set,
// analog increment and decrement among them.
TEST(MameConformance, GameCfgWrittenByMame) {
  SKIP_WITHOUT_MAME();
  Scenario s;
  s.LetMameSet("pong",
               "COIN1 standard KEYCODE_Q OR KEYCODE_W\nP1_PADDLE increment KEYCODE_M\n"
               "P1_PADDLE decrement KEYCODE_N OR KEYCODE_B\nSERVICE standard KEYCODE_F3 KEYCODE_F4\n");
  ASSERT_TRUE(IsFile(s.home() / ".mame/cfg/pong.cfg"));
  EXPECT_GT(s.Compare("pong"), 3);
}

// A game cfg whose entries name fields the machine lacks, as a cfg copied
// from another machine or left from an older MAME has them: a tag of no port
// (before the entry for the real one), an entry with no tag, an analog mask
// of no analog field. MAME applies an entry only to the field it names.
TEST(MameConformance, GameCfgEntriesForFieldsTheMachineLacks) {
  SKIP_WITHOUT_MAME();
  Scenario s;
  s.Write(s.home() / ".mame/cfg/pong.cfg",
          Cfg("pong", Port("tag=\":IN9\" type=\"COIN1\" mask=\"1\" defvalue=\"0\"", "KEYCODE_Q") +
                          Port("tag=\":IN0\" type=\"COIN1\" mask=\"1\" defvalue=\"0\"", "KEYCODE_W") +
                          Port("type=\"SERVICE\"", "KEYCODE_X") +
                          Port("tag=\":PADDLE0\" type=\"P1_PADDLE\" mask=\"15\" defvalue=\"0\"", "KEYCODE_M",
                               "increment") +
                          Port("tag=\":PADDLE1\" type=\"P2_PADDLE\" mask=\"255\" defvalue=\"0\"",
                               "KEYCODE_J", "decrement")));
  EXPECT_GT(s.Compare("pong"), 3);
}

// A controller file: its default section (under default.cfg, which wins),
// the source-file section with a tagged port (over default.cfg), a machine
// section with a remap, and a bare driver name, which MAME does not match.
TEST(MameConformance, ControllerFileSections) {
  SKIP_WITHOUT_MAME();
  Scenario s;
  s.Write(s.home() / ".mame/mame.ini", "ctrlrpath $HOME/.mame/ctrlr\nctrlr panel\n");
  s.Write(s.home() / ".mame/ctrlr/panel.cfg",
          "<?xml version=\"1.0\"?>\n<mameconfig version=\"10\">\n"
          "<system name=\"default\">\n<input>\n" +
              Port("type=\"START1\"", "KEYCODE_A") + Port("type=\"START2\"", "KEYCODE_S") +
              "</input>\n</system>\n"
              "<system name=\"pong.cpp\">\n<input>\n" +
              Port("tag=\":IN0\" type=\"COIN1\" mask=\"1\" defvalue=\"0\"", "KEYCODE_Z") +
              "</input>\n</system>\n"
              "<system name=\"breakout\">\n<input>\n"
              "<remap origcode=\"KEYCODE_6\" newcode=\"KEYCODE_7\" />\n"
              "</input>\n</system>\n"
              "<system name=\"pong\">\n<input>\n" +
              Port("type=\"SERVICE\"", "KEYCODE_X") + "</input>\n</system>\n</mameconfig>\n");
  // default.cfg wins over the controller file's defaults (START2), not over
  // the port the source-file section names (COIN1).
  s.Write(s.home() / ".mame/cfg/default.cfg",
          Cfg("default", Port("type=\"START2\"", "KEYCODE_D") + Port("type=\"COIN1\"", "KEYCODE_C")));
  EXPECT_GT(s.Compare("breakout"), 3);
}

// mame.ini in ~/.mame only, in the system's folder only, and in both, as
// MAME started with -inipath reads them: the first found only (a controller
// file the second one names is not read), with the mouse and the joystick
// switched on and off.
TEST(MameConformance, IniPlacesAndDevices) {
  SKIP_WITHOUT_MAME();
  struct Case {
    std::string homeIni, systemIni;
  };
  const Case cases[] = {
      {"mouse 1\njoystick 0\n", ""},
      {"", "mouse 1\njoystick 1\n"},
      {"joystick 0\n", "mouse 1\n"},
      {"mouse 0\n", "mouse 1\n"},
      // The controller file is named only in the system's mame.ini.
      {"mouse 0\n", "ctrlrpath $HOME/.mame/ctrlr\nctrlr panel\n"},
  };
  for (const Case& c : cases) {
    Scenario s;
    const fs::path system = s.root() / "etc-mame";
    fs::create_directories(system);
    if (!c.homeIni.empty()) s.Write(s.home() / ".mame/mame.ini", c.homeIni);
    if (!c.systemIni.empty()) s.Write(system / "mame.ini", c.systemIni);
    s.Write(s.home() / ".mame/ctrlr/panel.cfg",
            Cfg("default", Port("type=\"START1\"", "KEYCODE_A") + Port("type=\"COIN1\"", "KEYCODE_B")));
    s.IniPath((s.home() / ".mame").string() + ";" + system.string());
    EXPECT_GT(s.Compare("breakout"), 3) << "home: " << c.homeIni << " system: " << c.systemIni;
  }
}

// Debian's MAME as installed: it reads /etc/mame/mame.ini, then the user's
// ~/.mame/mame.ini that it names, over it; what the user's lacks (here the
// cfg folder, $HOME/.mame/cfg) comes from /etc/mame.
TEST(MameConformance, UsersIniOverTheSystems) {
  SKIP_WITHOUT_MAME();
  Scenario s;
  s.Write(s.home() / ".mame/mame.ini", "joystick 0\n");
  s.Write(s.home() / ".mame/cfg/default.cfg", Cfg("default", Port("type=\"COIN1\"", "KEYCODE_B")));
  EXPECT_GT(s.Compare("breakout"), 3);
}

}  // namespace
}  // namespace cabrivo
