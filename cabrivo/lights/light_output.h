#pragma once
// Turning "lamp n is lit in colour c" or "lamp n goes to its default state"
// into output on the device that drives it.
#include <string>

namespace cabrivo {

struct Context;

// state 1: lit by the game in `colour` (empty: the lamp's own colour);
// any other state: back to the lamp's default state.
void SetLight(Context& ctx, int lamp, int state, const std::string& colour);

// The parallel-port pin table: cleared before a game sets its lamps, written after.
void ResetPorts(Context& ctx);
void WritePorts(Context& ctx);

}  // namespace cabrivo
