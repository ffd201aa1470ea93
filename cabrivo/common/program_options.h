/*
 * Holds the program's settings as plain fields; a default-made record has every flag off, every
 * key 0 and every text empty, so an option never set reads the same as one set to those values.
 */
#pragma once
// The program options from options.cfg and the per-emulator options file.
#include <string>

namespace cabrivo {

struct ProgramOptions {
  bool IgnoreCtrlr = false;
  bool IgnoreLof = false;
  std::string MamePath;
  std::string MameExe;
  std::string CtrlrName;
  bool Fudge = false;
  bool FMouse = false;
  bool FJoy = false;
  bool FTrak = false;
  bool FSpin = false;
  bool FGun = false;
  bool FirstRun = false;
  int ExitKey = 0;
  int ExitKey2 = 0;
  int ToggleKey = 0;
  bool SmartIgnore = false;
  bool NoJunk = false;
  std::string CpoPath;
  std::string CardPath;
  bool MameLike = false;
  bool PluginDriverLookup = false;
  std::string MameDrive;
  std::string MameFolder;
  std::string CtrlrFolder;
  std::string MameExeBase;
};

}  // namespace cabrivo
