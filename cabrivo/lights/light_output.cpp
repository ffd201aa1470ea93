#include "lights/light_output.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/text.h"

namespace cabrivo {

namespace {

constexpr int kLampControllerOutputs = 32;
constexpr int kKeyboardLeds = 3;
// As views: compared for every lamp of a load, a length tells most apart.
constexpr std::string_view kBlack = "0,0,0";
constexpr std::string_view kRgb = "RGB";

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

// The number a state text stands for, as a 16-bit state.
int StateValue(const std::string& text) {
  double value = std::nearbyint(LeadingNumber(text));
  if (value > 32767) return 32767;
  if (value < -32768) return -32768;
  return static_cast<int>(value);
}

// An output number as the command language wants it: two digits below 10.
std::string PinText(int pin) {
  std::string text = std::to_string(pin);
  return InRange(pin, 0, 9) ? "0" + text : text;
}

std::string LampName(int lamp, const LightDef& def) {
  return "lamp " + std::to_string(lamp) + " (" + def.Device + ")";
}

// A device that cannot be reached, or a refusal, would come back for every
// lamp of every game; the user hears of each once. A picture run is not
// there for its lamps: printed on a desk without the cabinet's devices, it
// would say so with every picture, so there it is only traced.
void ReportUnreachable(Context& ctx, const std::string& text) {
  if (ctx.run.justPrint) return Trace(ctx, text);
  ReportErrorOnce(ctx, text);
}

void ReportLampController(Context& ctx, const LightDef& def, const std::string& what) {
  ReportUnreachable(ctx, "lamp controller " + ToUpper(def.Device) + ": " + what);
}

// The three levels of an RGB lamp. A colour without three parts (a single
// level meant for a one-colour lamp, say) would light the lamp in some colour
// nobody chose, so the lamp keeps its own colour instead; outputs that even
// that leaves without a level get level 0.
std::vector<std::string> RgbLevels(Context& ctx, int lamp, const LightDef& def, const std::string& colour) {
  std::vector<std::string> parts = Split(colour, ',');
  if (parts.size() < 3) {
    Trace(ctx, "SetLight " + LampName(lamp, def) + ": colour \"" + colour +
                   "\" has fewer than three parts; using " + def.DefaultColor);
    parts = Split(def.DefaultColor, ',');
  }
  parts.resize(3, "0");
  for (std::string& part : parts) {
    part = Trim(part);
    if (part.empty()) part = "0";
  }
  return parts;
}

bool SendCommand(Context& ctx, int lamp, const LightDef& def, const std::string& command) {
  std::string error;
  int code = ctx.lampController->WriteCommand(command, error);
  if (code != 0) {
    ReportLampController(ctx, def,
                         "command " + command + " for " + LampName(lamp, def) + " refused: " + error);
  }
  return code == 0;
}

void SetLampControllerLight(Context& ctx, int lamp, const LightDef& def, int state,
                            const std::string& colour) {
  const bool rgb = def.Type == kRgb;
  std::vector<int> pins{def.Pin1};
  if (rgb) pins = {def.Pin1, def.Pin2, def.Pin3};
  for (int pin : pins) {
    if (!InRange(pin, 1, kLampControllerOutputs)) {
      ReportErrorOnce(ctx, "lights/lights.ini: " + LampName(lamp, def) + " has output " +
                               std::to_string(pin) + ", not 1 to 32; the lamp is left alone");
      return;
    }
  }
  if (!ctx.lampController) {
    ReportLampController(ctx, def, "no lamp controller can be reached; its lamps are left alone");
    return;
  }
  // The control takes the number without its "LB"; the device text is compared
  // without regard to case, so "lb2" works like "LB2".
  const std::string number = ReplaceAll(ToUpper(def.Device), "LB", "");
  std::string error;
  int code = ctx.lampController->WriteDeviceNumber(number, error);
  if (code != 0) {
    // A refused number leaves the control on another device (or on one that is
    // not connected); commands now would light the wrong lamp or only beep.
    ReportLampController(ctx, def, error + "; its lamps are left alone");
    return;
  }

  const bool lit = state == 1 || LeadingNumber(def.DefaultState) != 0;
  std::vector<std::string> levels{colour};
  if (rgb && lit) levels = RgbLevels(ctx, lamp, def, colour);
  bool taken = false;
  for (size_t i = 0; i < pins.size(); ++i) {
    const std::string pin = PinText(pins[i]);
    if (lit) {
      taken = SendCommand(ctx, lamp, def, "P" + pin + ":" + levels[i]) | taken;
      taken = SendCommand(ctx, lamp, def, "S" + pin + ":1") | taken;
    } else {
      taken = SendCommand(ctx, lamp, def, "S" + pin + ":0") | taken;
    }
  }
  if (taken) ++ctx.run.lampsSet;
}

}  // namespace

void SetLight(Context& ctx, int lamp, int state, const std::string& colour) {
  std::vector<LightDef>& defs = ctx.lights.defs;
  if (lamp < 0 || static_cast<size_t>(lamp) >= defs.size()) {
    Trace(ctx, "SetLight: there is no lamp " + std::to_string(lamp));
    return;
  }
  LightDef& def = defs[static_cast<size_t>(lamp)];
  std::string shown = colour == kBlack ? ctx.lights.BlackReplace : colour;
  if (def.DefaultColor == kBlack) def.DefaultColor = ctx.lights.BlackReplace;
  if (def.Type != kRgb || shown.empty()) shown = def.DefaultColor;
  def.WasSet = true;
  def.SetState = state;
  def.SetColor = shown;
  if (def.Device.empty()) return;  // a lamp of no device: nothing to light

  const std::string device = ToUpper(def.Device);
  if (StartsWith(device, "LB") || device == "KBD" || StartsWith(device, "LPT")) ++ctx.run.lampsTried;
  if (StartsWith(device, "LB")) {
    SetLampControllerLight(ctx, lamp, def, state, shown);
  } else if (device == "KBD") {
    SetKeyboardLed(ctx, state, def.Pin1, StateValue(def.DefaultState));
  } else if (StartsWith(device, "LPT")) {
    const int port = static_cast<int>(LeadingInteger(device.substr(device.size() - 1)));
    SetPortPin(ctx, state, def.Pin1, port, StateValue(def.DefaultState));
  }
}

void SetKeyboardLed(Context& ctx, int state, int output, int defaultState) {
  if (defaultState != 0 && state == 0) state = defaultState;
  if (!InRange(output, 1, kKeyboardLeds)) {
    ReportErrorOnce(ctx,
                    "lights/lights.ini: keyboard lamp output " + std::to_string(output) +
                        " is not 1 (Num Lock), 2 (Caps Lock) or 3 (Scroll Lock); the lamp is left alone");
    return;
  }
  std::optional<bool> on = ctx.keyboardLeds ? ctx.keyboardLeds->LockIsOn(output) : std::nullopt;
  if (!on) {
    ReportUnreachable(ctx,
                      "the keyboard's lock lamps cannot be reached (no X display with XKB and XTest); "
                      "keyboard lamps are left alone");
    return;
  }
  if ((state != 0) != *on) ctx.keyboardLeds->ToggleLock(output);
  ++ctx.run.lampsSet;
}

void SetPortPin(Context& ctx, int state, int pin, int port, int defaultState) {
  if (defaultState != 0 && state == 0) state = defaultState;
  if (!InRange(pin, 1, PortPinTable::kPins) || !InRange(port, 1, PortPinTable::kPorts)) {
    ReportErrorOnce(ctx, "lights/lights.ini: there is no pin " + std::to_string(pin) + " on parallel port " +
                             std::to_string(port) +
                             " (pins 1 to 8 on ports 1 and 2); the lamp is left alone");
    return;
  }
  ctx.portPins.pins[static_cast<size_t>(port - 1)][static_cast<size_t>(pin - 1)] =
      static_cast<std::int16_t>(state);
}

void ResetPorts(Context& ctx) {
  for (auto& port : ctx.portPins.pins) port.fill(-1);
}

void WritePorts(Context& ctx) {
  for (int port = 1; port <= PortPinTable::kPorts; ++port) {
    const auto& pins = ctx.portPins.pins[static_cast<size_t>(port - 1)];
    bool used = false;
    int value = 0;
    for (int pin = 0; pin < PortPinTable::kPins; ++pin) {
      if (pins[static_cast<size_t>(pin)] != -1) used = true;
      if (pins[static_cast<size_t>(pin)] > 0) value += 1 << pin;
    }
    if (!used) continue;
    std::string error;
    if (!ctx.parallelPorts) {
      error = "no parallel-port access";
    } else if (ctx.parallelPorts->WriteData(port, static_cast<std::uint8_t>(value), error)) {
      ++ctx.run.lampsSet;
      continue;
    }
    ReportUnreachable(ctx, "parallel port " + std::to_string(port) + " is left alone: " + error);
  }
}

}  // namespace cabrivo
