#pragma once
// The one object that owns the program-wide records. Procedures take it by
// reference; nothing of the program lives in globals.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/debug_log.h"
#include "common/editor_records.h"
#include "common/emulator_settings.h"
#include "common/fill_memo.h"
#include "common/game_record.h"
#include "common/host.h"
#include "common/ini_file.h"
#include "common/input_code_index.h"
#include "common/lamp_devices.h"
#include "common/layout_records.h"
#include "common/light_records.h"
#include "common/line_files.h"
#include "common/move_list_window.h"
#include "common/panel.h"
#include "common/program_options.h"
#include "common/run_state.h"
#include "common/text_measurer.h"
#include "common/viewer_window.h"

namespace cabrivo {

class LibraryAnswers;

// What the process keeps whatever it runs: where it lives, the files it has
// read (checked against their size and time), the editors' state.
struct ProcessRecords {
  std::filesystem::path programFolder;
  // Where MAME on Linux first looks for mame.ini when MamePath holds none:
  // its built-in inipath, /etc/mame in Debian's build, "$HOME/.mame;.;ini"
  // in MAME's own (relative folders below MamePath here). The file found may
  // name other places (its inipath) for a second look.
  std::vector<std::string> mameIniPlaces{"/etc/mame", "$HOME/.mame", ".", "ini"};
  IniFiles ini;
  LineFiles lineFiles;  // the control maps and std.ini, read once per change
  // The folders of the files every input code looks for, listed once per
  // change; a cache, so finding a file through a const context may fill it.
  mutable FolderNames folderNames;
  // What a fill works out for every input code, once per fill (FileChecksOfFill).
  FillMemos fillMemos;
  // The labels and lamps each input code binds, once per fill and load.
  InputCodeIndex inputCodeIndex;
  // Where the emulator's answers are kept across runs; empty: nowhere, every
  // run asks the emulator.
  std::filesystem::path answerCache;
  // A batch's whole-library listings, shared by its workers; none in a run of
  // its own, which asks about its one game.
  std::shared_ptr<LibraryAnswers> libraryAnswers;
  EditorState editor;            // the layout editor's labels and clicks
  LightEditorState lightEditor;  // the light editor's rows
};

// One command line: what it asked for and the options it read. A new command
// line of a batch starts from nothing (StartFreshRun).
struct RunRecords {
  RunState run;
  ProgramOptions options;
};

// What one game's fill builds: a new command line starts from nothing.
struct GameRecords {
  GameRecord game;
  Layout layout;
  Panel panel;  // the viewer's labels as loaded, resolved and fitted
  Lights lights;
  MameIniSettings mameIni;
  MachinePorts machinePorts;  // asked for only when a game's cfg names ports
  PortPinTable portPins;
  MoveList moveList;  // the game's move list while its window is open
  // The answer of this run's last driver query (what driver.txt shows), which
  // the old form of the description query reads; never another run's file.
  std::vector<std::string> driverAnswer;
};

// The host's interfaces, attached by the program or by a test; any of them
// may be missing.
struct HostSeams {
  DebugSink* debugSink = nullptr;
  WindowHost* windows = nullptr;
  ProcessRunner* processes = nullptr;
  DesktopWindows* desktop = nullptr;
  InstanceChannel* instances = nullptr;  // one viewer for every start
  TextMeasurer* measurer = nullptr;      // fonts as the viewer and the printer draw them
  PanelPrinter* printer = nullptr;
  MoveListPrinter* moveListPrinter = nullptr;  // "-justprint ... -moves"
  LampRequestSink* lampRequests = nullptr;
  LampController* lampController = nullptr;
  KeyboardLeds* keyboardLeds = nullptr;
  ParallelPorts* parallelPorts = nullptr;
  ViewerWindow* viewer = nullptr;            // the viewer window while it exists
  MoveListWindow* moveListWindow = nullptr;  // frmCommand, opened by the screen cycle
};

// Everything a procedure may reach, in the four parts above, each with its own
// lifetime; the members are reached as ctx.run, ctx.panel, ctx.windows, ...
struct Context : ProcessRecords, RunRecords, GameRecords, HostSeams {};

// While one exists, each kept file's stamp, each name the folder cache
// resolves and each folder setting is looked at once (StampChecks): a fill
// looks the same files up hundreds of times, and a reader of a whole file (a
// layout of many labels) reads one version of it. A file saved meanwhile is
// read at the next one. They nest.
class FileChecksOfFill {
 public:
  explicit FileChecksOfFill(Context& ctx) : ctx_(&ctx) {
    ctx.ini.BeginFill();
    ctx.lineFiles.BeginFill();
    ctx.folderNames.BeginFill();
    ctx.fillMemos.BeginFill();
    ctx.inputCodeIndex.BeginFill();
  }
  ~FileChecksOfFill() {
    ctx_->ini.EndFill();
    ctx_->lineFiles.EndFill();
    ctx_->folderNames.EndFill();
    ctx_->fillMemos.EndFill();
    ctx_->inputCodeIndex.EndFill();
  }
  FileChecksOfFill(const FileChecksOfFill&) = delete;
  FileChecksOfFill& operator=(const FileChecksOfFill&) = delete;

 private:
  Context* ctx_;
};

// Reads one ini value with the trace lines of the reader.
std::string GetEntry(Context& ctx, const std::filesystem::path& file, std::string_view section,
                     std::string_view key);

// Reads several keys of one section with one look-up of the section (a lamp
// or label of thousands): the same values, noted input and trace lines as a
// GetEntry per key. Holds what ctx.ini keeps, so it lives only while nothing
// else reads or writes ini files.
class EntryReader {
 public:
  EntryReader(Context& ctx, const std::filesystem::path& file, std::string section);
  EntryReader(Context& ctx, std::filesystem::path&& file, std::string section) = delete;
  std::string Get(std::string_view key) const;

 private:
  Context* ctx_;
  const std::filesystem::path* file_;
  std::string section_;
  const IniFiles::Keys* keys_;
};

// The numbers n from `first` to `last`, ascending, for which the file has a
// section prefix + n (n written as std::to_string writes it; "Light007" is no
// lamp 7). A reader of numbered sections (thousands of lamps or labels, most
// of them often absent) reads only these: a missing section reads as empty keys.
std::vector<size_t> NumberedSections(Context& ctx, const std::filesystem::path& file,
                                     std::string_view prefix, size_t first, size_t last);

// "-justprint"'s file, or controls.png in the program folder.
std::filesystem::path PrintFilePath(const Context& ctx);

// Notes a file the run reads, when the run is to know its inputs
// ("--skip-unchanged"); anything else does not keep the list.
void NoteInput(Context& ctx, const std::filesystem::path& file);

// Whether -justprint's file is newer than every input the run noted that
// exists (a file looked for but missing does not count; once made, it is newer).
bool PrintFileIsUpToDate(const Context& ctx);

// Writes one ini value; false when the file cannot be written.
bool WriteEntry(Context& ctx, const std::filesystem::path& file, std::string_view section,
                std::string_view key, std::string_view value);

}  // namespace cabrivo
