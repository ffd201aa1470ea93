#pragma once
// What the caption resolution has learnt from the emulator's own ini files,
// and one input port gathered from a cfg or controller file.
#include <map>
#include <string>
#include <vector>

namespace cabrivo {

// Values are overwritten whenever a file sets them; only inipath is ever
// cleared, so a per-game setting stays in force until a file sets it again.
struct MameIniSettings {
  std::string inipath;
  std::string cfg_directory;
  std::string ctrlr_directory;  // also set by "ctrlrpath" in the main ini
  std::string ctrlr;
  double mouse = 0;
  double joystick = 0;
  std::string paddle_device;
  std::string adstick_device;
  std::string pedal_device;
  std::string dial_device;
  std::string trackball_device;
  std::string lightgun_device;
  // Where the main ini came from: MamePath, or MAME's own search (then the
  // settings it lacks have MAME's defaults). Missing places are said once a run.
  std::string mainIniFile;
  bool foundOnMamesPath = false;
  bool missingMamePathReported = false;
  bool missingIniReported = false;
};

// The port line (with "_EXT" for the increment side of an analog control),
// then the gathered sequence lines, joined by CR LF.
struct PortBlock {
  std::string text;
  bool tagged = false;  // names its port (tag="..."), not only the input type
};

// The running machine's ports as the emulator's "-listxml" lists them: each
// port's tag with the masks of its analog fields, the only fields listed.
// Today's MAME applies a game cfg entry only to the field it names (tag, mask,
// default value); this much of that can be checked without starting the game.
struct MachinePorts {
  std::string machine;  // the machine asked about; another one is asked anew
  bool known = false;   // the listing held the machine
  std::map<std::string, std::vector<std::string>> analogMasks;  // by port tag
};

}  // namespace cabrivo
