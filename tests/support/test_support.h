#pragma once
// Helpers shared by the tests: temporary folders, a recording window host,
// running the built program.
#include <filesystem>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/debug_log.h"
#include "common/host.h"
#include "startup/platform/posix_process_runner.h"

namespace cabrivo::test {

namespace fs = std::filesystem;

// A fresh folder removed when the object goes away.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  // Writes bytes exactly as given.
  fs::path Write(const std::string& relative, const std::string& bytes) const;

 private:
  fs::path path_;
};

// Records every window call in order, as one word each.
class RecordingWindows : public WindowHost {
 public:
  std::vector<std::string> calls;
  void ShowEditor() override { calls.push_back("ShowEditor"); }
  void ShowDebugWindow() override { calls.push_back("ShowDebugWindow"); }
  void CreateViewer() override { calls.push_back("CreateViewer"); }
  void ShowViewer() override { calls.push_back("ShowViewer"); }
  void CloseViewer() override { calls.push_back("CloseViewer"); }
  void ShowBackdrop() override { calls.push_back("ShowBackdrop"); }
  void HideViewerAndBackdrop() override { calls.push_back("HideViewerAndBackdrop"); }
  void SetListenInterval(int ms) override { calls.push_back("SetListenInterval " + std::to_string(ms)); }
  void EndProgram(int code) override { calls.push_back("EndProgram " + std::to_string(code)); }
};

// Keeps every trace line in order.
class RecordingSink : public DebugSink {
 public:
  std::vector<std::string> lines;
  void AddLine(const std::string& text) override { lines.push_back(text); }
};

// A context on a fresh program folder that runs real programs and records its trace.
struct TempProgramFolder {
  TempFolder folder;
  PosixProcessRunner runner;
  RecordingSink sink;
  Context ctx;
  TempProgramFolder() {
    ctx.programFolder = folder.path();
    ctx.processes = &runner;
    ctx.debugSink = &sink;
  }
};

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// Runs a program through the shell with a time limit, without a display
// unless `environment` gives one, and with an empty cache of emulator answers
// unless `environment` names one (XDG_CACHE_HOME).
ProgramResult RunProgram(const std::string& commandLine, const std::string& environment = "",
                         int timeoutSeconds = 60);

// The built program folder and its executable.
fs::path ProgramFolder();
fs::path CabrivoExecutable();

// Copies the built installation into `destination`, leaving out the report and
// answer files a run writes beside the program. Other tests run the program in
// place meanwhile, so a file that vanishes during the copy is skipped.
void CopyInstallation(const fs::path& destination);

}  // namespace cabrivo::test
