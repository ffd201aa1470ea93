#pragma once
// What every fuzz target shares: a private installation folder per process
// (a copy of the demo installation in a fresh temporary folder), a context on
// it whose seams run without a display and refuse to start programs, and a
// guard that stops the process when a run opens or writes a file outside the
// installation or starts a program.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/host.h"
#include "support/fake_text_measurer.h"
#include "support/fake_viewer.h"
#include "support/lamp_requests.h"

namespace cabrivo::fuzz {

namespace fs = std::filesystem;

// The installation folder of this process, made on first use: the demo
// installation copied into a folder of its own below a fresh temporary folder,
// removed when the process ends. HOME points into the temporary folder, so
// "~" paths stay there too.
const fs::path& InstallFolder();

// Writes the bytes to a file below the installation folder, creating folders.
// The file gets a modification time of its own and the shared context forgets
// it: the parsed-file caches tell files apart by size and time, and two inputs
// of one size may be written within one tick of the clock.
void WriteInstallFile(const std::string& relative, std::string_view bytes);

// Puts the demo's own copy of the file back (or removes the file when the demo
// has none), so one input's file does not leak into the next input's run.
void RestoreInstallFile(const std::string& relative);

// The input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Splits off the first byte as a choice among `count` alternatives.
struct Choice {
  unsigned which = 0;
  std::string_view rest;
};
Choice TakeChoice(std::string_view input, unsigned count);

// For targets that fuzz one of several files: writes the input after its
// choice byte into the chosen file of the installation, runs `use(which)` and
// puts the demo's own file back for the next input.
template <std::size_t kCount, typename Use>
void WithChosenFile(const char* const (&files)[kCount], std::string_view input, Use use) {
  const Choice choice = TakeChoice(input, kCount);
  WriteInstallFile(files[choice.which], choice.rest);
  use(choice.which);
  RestoreInstallFile(files[choice.which]);
}

// Answers every request with "cannot start" and counts them: a parser that
// reaches here would have started a program.
class RefusingRunner : public ProcessRunner {
 public:
  int requests = 0;
  bool RunAndWait(const ProcessRequest& request, std::string& error) override;
};

// Plays the emulator: every request must hand it only names it can hold
// (IsEmulatorName) and may not name another program; "-help" is answered with
// a version line of today's MAME, every other query with `answer`, written
// where the request sends standard output.
class AnsweringRunner : public ProcessRunner {
 public:
  std::string answer;
  std::string version = "MAME v0.251 (unknown)";
  int requests = 0;
  bool RunAndWait(const ProcessRequest& request, std::string& error) override;
};

// The fake viewer without the copy of each panel it is handed: no target looks
// at the panel there, and for a layout of thousands of labels the copy cost
// more than reading the layout.
class PanelDroppingViewer : public test::FakeViewer {
 public:
  void ShowPanel(const Panel&) override { ++panelsShown; }
};

// The process's one context on the installation, made on first use and kept
// for every input: the parsed files and the seams (a viewer and a text
// measurer without a display, recorded lamps, a runner that refuses every
// program). The emulator's system folder (/etc/mame) is left out, so only
// the installation is read.
struct SharedContext {
  PanelDroppingViewer viewer;
  test::FakeTextMeasurer measurer;
  test::LampRecorder lamps;
  RefusingRunner runner;
  Context ctx;
};

// One input's run on the process's context, as the fill sees it for `rom` in
// a "-justprint" run without a printer, after the start-up steps (options and
// the game's first facts); programs are refused unless `emulator` plays the
// emulator. Its end forgets everything the input left (the run, the game,
// the editors, what the seams recorded), so no input sees an earlier one and
// the heap is as it was, which keeps libFuzzer's leak check meaningful.
class FuzzContext {
 public:
  explicit FuzzContext(const std::string& rom = "sf2", ProcessRunner* emulator = nullptr);
  ~FuzzContext();
  FuzzContext(const FuzzContext&) = delete;
  FuzzContext& operator=(const FuzzContext&) = delete;

  test::FakeViewer& viewer;
  test::FakeTextMeasurer& measurer;
  test::LampRecorder& lamps;
  RefusingRunner& runner;
  Context& ctx;

 private:
  explicit FuzzContext(SharedContext& shared, const std::string& rom, ProcessRunner* emulator);
};

// While one exists, opening, creating, renaming or removing a file outside the
// installation folder (or by a relative path, which would depend on the
// current folder) prints the path and aborts, and so does starting a program
// in any way. Without it only the program check is on.
class FileGuard {
 public:
  FileGuard();
  ~FileGuard();
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
};

// Stops the process with a message: a property a target checks does not hold.
[[noreturn]] void Fail(std::string_view what);

}  // namespace cabrivo::fuzz
