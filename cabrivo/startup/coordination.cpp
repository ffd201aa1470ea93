#include "startup/coordination.h"

namespace cabrivo {

// Every viewer runs on its own until the local-socket channel is in place.
bool StartDdeService(Context&) { return false; }

void StopDdeService(Context&) {}

}  // namespace cabrivo
