#include "support/test_support.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

#include "common/context.h"
#include "support/fake_viewer.h"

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
  // A runtime folder of this test's own: a viewer it starts serves there, out
  // of reach of the tests running beside it.
  static const struct PrivateRuntime {
    std::string folder = (fs::temp_directory_path() / "cabrivo-test-XXXXXX").string();
    PrivateRuntime() {
      if (!mkdtemp(folder.data())) folder.clear();
    }
    ~PrivateRuntime() {
      std::error_code error;
      if (!folder.empty()) fs::remove_all(folder, error);
    }
  } runtime;
  // A cache of emulator answers of this run's own, unless the test brings one:
  // no test reads what another (or the user's own runs) left there.
  const TempFolder cache;
  const std::string cacheHome = environment.find("XDG_CACHE_HOME=") == std::string::npos
                                    ? "XDG_CACHE_HOME='" + cache.path().string() + "' "
                                    : "";
  // The test's own environment comes last, through a second env, so it may
  // also unset what is set here.
  const std::string shell = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + runtime.folder + " " +
                            cacheHome + "env " + environment + " timeout -s KILL " +
                            std::to_string(timeoutSeconds) + " " + commandLine + " 2>&1";
  ProgramResult result;
  FILE* pipe = popen(shell.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  size_t count = 0;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    result.output.append(buffer.data(), count);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

fs::path ProgramFolder() { return CABRIVO_PROGRAM_FOLDER; }

void CopyInstallation(const fs::path& destination) {
  static const std::set<std::string> kRunOutputs = {"version.txt", "driver.txt",  "clones.txt",
                                                    "desc.txt",    "listxml.xml", "found.txt",
                                                    "debug.txt",   "controls.png"};
  const fs::path source = ProgramFolder();
  for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
    // Lexically: a link's own name, not the name of the file it points to.
    const fs::path relative = it->path().lexically_relative(source);
    const fs::path target = destination / relative;
    std::error_code error;
    if (it->is_symlink(error)) {
      fs::copy_symlink(it->path(), target, error);  // liblumictl.so and its soname stay links
    } else if (it->is_directory(error)) {
      fs::create_directories(target);
    } else if (!(relative.parent_path().empty() && kRunOutputs.count(relative.filename().string()))) {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, error);
    }
    if (error && fs::exists(it->path()))
      throw fs::filesystem_error("cannot copy", it->path(), target, error);
  }
}
fs::path CabrivoExecutable() { return ProgramFolder() / "cabrivo"; }

}  // namespace cabrivo::test

namespace cabrivo::test {

int FakePrinter::PrintPanel(Context& ctx, const FillChoice& fill) {
  ++printed;
  choice = fill;
  panel = ctx.panel;
  return result;
}

}  // namespace cabrivo::test
