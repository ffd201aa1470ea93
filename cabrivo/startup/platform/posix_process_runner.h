#pragma once
// The process runner of a POSIX system.
#include <string>

#include "common/host.h"

namespace cabrivo {

// Starts programs with posix_spawn from an argument vector; never a shell.
class PosixProcessRunner : public ProcessRunner {
 public:
  bool RunAndWait(const ProcessRequest& request, std::string& error) override;
  bool Start(const ProcessRequest& request, std::string& error) override;
};

}  // namespace cabrivo
