#include "support/test_support.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace cabrivo::test {

TempFolder::TempFolder() {
  std::random_device random;
  path_ = fs::temp_directory_path() / ("cabrivo-test-" + std::to_string(random()));
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

ProgramResult RunProgram(const std::string& commandLine, const std::string& environment,
                         int timeoutSeconds) {
  const std::string shell = "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " timeout -s KILL " +
                            std::to_string(timeoutSeconds) + " " + commandLine + " 2>&1";
  ProgramResult result;
  FILE* pipe = popen(shell.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), count);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

fs::path ProgramFolder() { return CABRIVO_PROGRAM_FOLDER; }
fs::path CabrivoExecutable() { return ProgramFolder() / "cabrivo"; }

}  // namespace cabrivo::test
