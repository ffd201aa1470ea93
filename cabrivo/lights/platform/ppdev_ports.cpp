#include "lights/platform/ppdev_ports.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cabrivo {

namespace {

std::string Failure(const std::string& step, const std::filesystem::path& device) {
  return step + " " + device.string() + ": " + std::strerror(errno);
}

}  // namespace

PpdevPorts::PpdevPorts(std::filesystem::path deviceFolder) : deviceFolder_(std::move(deviceFolder)) {}

bool PpdevPorts::WriteData(int port, std::uint8_t value, std::string& error) {
  const std::filesystem::path device = deviceFolder_ / ("parport" + std::to_string(port - 1));
  // Opened for each write and closed again, so a printer driver or another
  // program can still use the port between games; the data latch keeps the byte.
  int fd = open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    error = Failure("cannot open", device);
    return false;
  }
  bool written = false;
  if (ioctl(fd, PPCLAIM) != 0) {
    error = Failure("cannot claim", device);
  } else {
    unsigned char data = value;
    written = ioctl(fd, PPWDATA, &data) == 0;
    if (!written) error = Failure("cannot write", device);
    ioctl(fd, PPRELEASE);
  }
  close(fd);
  return written;
}

}  // namespace cabrivo
