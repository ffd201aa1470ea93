#pragma once
// What the caption resolution has learnt from the emulator's own ini files,
// and one input port gathered from a cfg or controller file.
#include <string>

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

}  // namespace cabrivo
