#pragma once
// Turning "lamp n is lit in colour c" or "lamp n goes to its default state"
// into output on the device that drives it: lamp-controller commands and
// keyboard lock keys change at once; parallel-port pins are collected during a
// game and written in one go at its end.
#include <string>

namespace cabrivo {

struct Context;

// state 1: lit by the game in `colour` (empty: the lamp's own colour);
// any other state: back to the lamp's default state.
void SetLight(Context& ctx, int lamp, int state, const std::string& colour);

// Keyboard LED `output` (1 Num Lock, 2 Caps Lock, 3 Scroll Lock) on when the
// state, or else the default state, is not 0; the key is pressed only when
// the lock is not already as wanted.
void SetKeyboardLed(Context& ctx, int state, int output, int defaultState);

// Records the state of data pin 1..8 of port 1 or 2; nothing is written yet.
void SetPortPin(Context& ctx, int state, int pin, int port, int defaultState);

// Forgets every recorded pin, so a game's parsing starts from unused pins.
void ResetPorts(Context& ctx);

// Writes each port that has a recorded pin: the sum of the weights of its pins
// that are on. A port without recorded pins keeps its old output.
void WritePorts(Context& ctx);

}  // namespace cabrivo
