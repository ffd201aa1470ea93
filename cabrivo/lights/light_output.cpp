#include "lights/light_output.h"

namespace cabrivo {

// No lamp devices are driven yet.
void SetLight(Context&, int, int, const std::string&) {}

}  // namespace cabrivo
