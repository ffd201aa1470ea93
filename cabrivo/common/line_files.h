#pragma once
// Text files read line by line and kept between reads, like the parsed ini
// files: the two control maps and std.ini are searched once per input code of
// every control of every player, so each is read once per change, not once
// per search.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"

namespace cabrivo {

class LineFiles {
 public:
  // The file's lines (LF or CR LF); nullptr when it is missing or no regular
  // file. Valid until the next call.
  const std::vector<std::string>* Lines(const std::filesystem::path& file);

  // How many times a file was actually read from disk.
  int Reads() const { return reads_; }

 private:
  struct Cached {
    FileStamp stamp;
    std::vector<std::string> lines;
  };
  std::map<std::filesystem::path, Cached> cache_;
  int reads_ = 0;
};

}  // namespace cabrivo
