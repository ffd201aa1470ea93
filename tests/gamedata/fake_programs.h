#pragma once
// Stand-ins for the emulator and its plug-ins: small shell scripts that log how
// they were run and answer from canned files.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/files.h"

namespace cabrivo::test {

namespace fs = std::filesystem;

inline void WriteScript(const fs::path& file, const std::string& body) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "#!/bin/sh\n" << body;
  fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// Logs "<working folder>|<arguments>" per run and prints the answer stored for
// exactly those arguments, if any.
class FakeEmulator {
 public:
  FakeEmulator(const fs::path& exe, const fs::path& work) : exe_(exe), work_(work) {
    fs::create_directories(work_ / "answers");
    WriteScript(exe_, "printf '%s|%s\\n' \"$(pwd)\" \"$*\" >> '" + (work_ / "runs.log").string() +
                          "'\nanswer='" + (work_ / "answers").string() +
                          "/'\"$*\"\nif [ -f \"$answer\" ]; then cat \"$answer\"; fi\n");
  }
  void Answer(const std::string& arguments, const std::string& output) const {
    std::ofstream(work_ / "answers" / arguments, std::ios::binary) << output;
  }
  std::vector<std::string> Runs() const {
    return ReadLines(work_ / "runs.log").value_or(std::vector<std::string>{});
  }
  const fs::path& exe() const { return exe_; }

 private:
  fs::path exe_;
  fs::path work_;
};

// A plug-in that logs its runs and, asked for the driver, writes `driver`
// into driver.txt of the folder it runs in.
inline void WriteFakePlugin(const fs::path& file, const fs::path& log, const std::string& driver) {
  WriteScript(file, "printf '%s|%s\\n' \"$(pwd)\" \"$*\" >> '" + log.string() +
                        "'\nif [ \"$1\" = -getdriver ]; then printf '" + driver +
                        "\\r\\n' > driver.txt; fi\n");
}

}  // namespace cabrivo::test
