#pragma once
// Parallel-port data registers through the kernel's ppdev driver: port 1 is
// /dev/parport0, port 2 /dev/parport1.
#include <filesystem>

#include "common/lamp_devices.h"

namespace cabrivo {

class PpdevPorts : public ParallelPorts {
 public:
  // `deviceFolder` holds the parportN devices.
  explicit PpdevPorts(std::filesystem::path deviceFolder = "/dev");
  bool WriteData(int port, std::uint8_t value, std::string& error) override;

 private:
  std::filesystem::path deviceFolder_;
};

}  // namespace cabrivo
