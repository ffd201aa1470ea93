#include "lights/light_output.h"

namespace cabrivo {

// No lamp devices are driven yet.
void SetLight(Context&, int, int, const std::string&) {}
void ResetPorts(Context&) {}
void WritePorts(Context&) {}

}  // namespace cabrivo
