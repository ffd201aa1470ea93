#pragma once
// The lamps of the cabinet as lights.ini and the light file describe them.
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
};

struct Lights {
  // Lamps are numbered from 1; record 0 stays empty.
  std::vector<LightDef> defs{LightDef{}};
  std::string BlackReplace = "48,48,48";
};

}  // namespace cabrivo
