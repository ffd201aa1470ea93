// The parallel-port and keyboard adapters where the device is not there: they
// refuse with a reason instead of failing the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lights/platform/ppdev_ports.h"
#include "lights/platform/x11_keyboard_leds.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using ::testing::HasSubstr;

TEST(PpdevPorts, APortThatCannotBeOpenedOrClaimedIsRefusedWithTheReason) {
  test::TempFolder devices;
  // Port 2's device exists but is no parallel port, so it cannot be claimed.
  devices.Write("parport1", "");
  PpdevPorts ports(devices.path());

  std::string error;
  EXPECT_FALSE(ports.WriteData(1, 129, error));
  EXPECT_THAT(error, HasSubstr("cannot open " + (devices.path() / "parport0").string()));
  EXPECT_FALSE(ports.WriteData(2, 129, error));
  EXPECT_THAT(error, HasSubstr("cannot claim " + (devices.path() / "parport1").string()));
  EXPECT_EQ(std::filesystem::file_size(devices.path() / "parport1"), 0u) << "nothing written to a non-port";
}

TEST(X11KeyboardLeds, NoReachableDisplayMeansNoKeyboardLamps) {
  X11KeyboardLeds leds(":97");  // no X server listens there
  EXPECT_EQ(leds.LockIsOn(2), std::nullopt);
  leds.ToggleLock(2);  // nothing to press; must not fail
  EXPECT_EQ(leds.LockIsOn(2), std::nullopt);
}

}  // namespace
}  // namespace cabrivo
