#pragma once
// The lamps of the cabinet as lights.ini and the light file describe them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cabrivo {

struct LightDef {
  std::string Device;        // "LB<n>", "KBD" or "LPT<1|2>", any case
  std::string DefaultColor;  // "r,g,b" for an RGB lamp, one level otherwise
  std::string Type;          // "RGB" exactly for a three-output lamp
  std::string InputCode = "NOT DEFINED";
  std::string DefaultState;
  std::int16_t Pin1 = 0;
  std::int16_t Pin2 = 0;
  std::int16_t Pin3 = 0;
  // What SetLight last asked of the lamp, for the -justprint panel report.
  bool WasSet = false;
  int SetState = 0;
  std::string SetColor;
};

struct Lights {
  // Lamps are numbered from 1; record 0 stays empty.
  std::vector<LightDef> defs{LightDef{}};
  std::string BlackReplace = "48,48,48";
};

// The light editor's rows: the input code shown for each lamp 1..N
// (values[lamp - 1]) and the lamp clicked last. No rows until a light file
// is made or opened.
struct LightEditorState {
  std::vector<std::string> values;
  int selectedLamp = 0;
};

// Parallel-port pin states collected during a game and written at its end:
// pins[port - 1][pin - 1], -1 unused, 0 off, above 0 on. Nothing is written
// for a port until some pin of it has been set.
struct PortPinTable {
  static constexpr int kPorts = 2;
  static constexpr int kPins = 8;
  std::array<std::array<std::int16_t, kPins>, kPorts> pins = [] {
    std::array<std::array<std::int16_t, kPins>, kPorts> unused{};
    for (auto& port : unused) port.fill(-1);
    return unused;
  }();
};

}  // namespace cabrivo
