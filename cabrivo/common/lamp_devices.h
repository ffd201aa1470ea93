#pragma once
// The devices that drive the cabinet's lamps, as the light output sees them.
// The platform adapters implement them (liblumictl.so, X11, ppdev); tests use
// recording fakes.
#include <cstdint>
#include <optional>
#include <string>

namespace cabrivo {

// The lumictl control: a device number, then command strings for that device.
class LampController {
 public:
  virtual ~LampController() = default;
  // Each write returns 0 or an error number (16384 and 16385 are the
  // control's refusals of a device number); `error` then tells why.
  virtual int WriteDeviceNumber(const std::string& number, std::string& error) = 0;
  virtual int WriteCommand(const std::string& command, std::string& error) = 0;
};

// Error number of a lamp-controller write when the control could not be loaded.
inline constexpr int kLampControllerUnavailable = -1;

// The keyboard's lock-key LEDs; output 1 is Num Lock, 2 Caps Lock, 3 Scroll Lock.
class KeyboardLeds {
 public:
  virtual ~KeyboardLeds() = default;
  // Whether the lock is on; nothing when the keyboard cannot be reached.
  virtual std::optional<bool> LockIsOn(int output) = 0;
  // A press and a release of the lock key, which toggles the lock and its LED.
  virtual void ToggleLock(int output) = 0;
};

// The data registers of parallel ports 1 and 2.
class ParallelPorts {
 public:
  virtual ~ParallelPorts() = default;
  // False, with the reason in `error`, when the port cannot be opened or claimed.
  virtual bool WriteData(int port, std::uint8_t value, std::string& error) = 0;
};

// Told of every lamp request the caption colouring makes, before the light
// output carries it out (state 1: lit by the game; 0: back to its default).
class LampRequestSink {
 public:
  virtual ~LampRequestSink() = default;
  virtual void LampRequested(int lamp, int state, const std::string& colour) = 0;
};

}  // namespace cabrivo
