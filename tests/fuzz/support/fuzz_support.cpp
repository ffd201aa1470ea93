#include "support/fuzz_support.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "gamedata/emulator_queries.h"
#include "gamedata/options.h"
#include "startup/batch.h"
#include "viewer/initial_values.h"

namespace cabrivo::fuzz {

namespace {

// The one temporary folder of the process: the installation in "install",
// HOME in "home", the program's own temporary files (each emulator answer is
// read from one) in "tmp". Set before any guard exists and never changed
// afterwards.
struct Folders {
  fs::path root;
  fs::path install;
  fs::path temporary;
};

fs::path DemoFolder() { return fs::path(CABRIVO_SOURCE_DIR) / "demo"; }

// Memory rather than a disk when the machine offers it and no TMPDIR says
// otherwise: every input writes files of the installation and reads them
// back, and on a disk each write and close costs more than the input's run.
fs::path TemporaryParent() {
  std::error_code error;
  if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", error) &&
      ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return fs::temp_directory_path();
}

Folders MakeFolders() {
  std::string pattern = (TemporaryParent() / "cabrivo-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) Fail("cannot make a temporary folder");
  Folders folders{fs::path(pattern).lexically_normal(), {}};
  folders.install = folders.root / "install";
  fs::copy(DemoFolder(), folders.install, fs::copy_options::recursive);
  fs::create_directories(folders.root / "home");
  setenv("HOME", (folders.root / "home").c_str(), 1);
  folders.temporary = folders.root / "tmp";
  fs::create_directories(folders.temporary);
  setenv("TMPDIR", folders.temporary.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(InstallFolder().parent_path(), ignored);
  });
  return folders;
}

// Never destroyed: the clean-up at exit still needs the folder's name.
const Folders& TheFolders() {
  static const Folders* const folders = new Folders(MakeFolders());
  return *folders;
}

int guardDepth = 0;

// The files libFuzzer itself writes when an input fails, from inside the
// failing run; scripts/fuzz.sh puts the target's name in front ("cfg-crash-...").
bool IsFuzzerArtifact(const fs::path& file) {
  const std::string name = file.filename().string();
  for (const std::string kind : {"crash-", "leak-", "timeout-", "oom-", "slow-unit-", "minimized-from-"}) {
    if (name.starts_with(kind) || name.find('-' + kind) != std::string::npos) return true;
  }
  return false;
}

// The folder or below it as text, with no ".." that could lead out: what
// nearly every open of a run is, told without making a path of components.
bool PlainlyBelow(std::string_view text, const fs::path& folder) {
  const std::string& root = folder.native();
  return text.starts_with(root) && (text.size() == root.size() || text[root.size()] == '/') &&
         text.find("/..") == std::string_view::npos;
}

bool InsideInstallation(const char* path) {
  if (guardDepth == 0 || path == nullptr) return true;
  const std::string_view text(path);
  if (PlainlyBelow(text, TheFolders().install) || PlainlyBelow(text, TheFolders().temporary)) return true;
  if (text == "/dev/urandom") return true;  // expat's hash salt
  const fs::path file = fs::path(text).lexically_normal();
  if (IsFuzzerArtifact(file)) return true;
  if (file.is_relative()) return false;
  const auto below = [&file](const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), file.begin(), file.end()).first == folder.end();
  };
  return below(TheFolders().install) || below(TheFolders().temporary);
}

void CheckPath(const char* what, const char* path) {
  if (InsideInstallation(path)) return;
  std::fprintf(stderr, "cabrivo fuzz: %s outside the installation: %s\n", what, path);
  guardDepth = 0;  // libFuzzer writes the failing input next
  std::abort();
}

[[noreturn]] void ProgramStarted(const char* how, const char* program) {
  std::fprintf(stderr, "cabrivo fuzz: a program was started (%s %s)\n", how, program ? program : "");
  std::abort();
}

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t ModeArgument(int flags, va_list& arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// The process's one context, never destroyed: inputs run on it until the end.
SharedContext& TheContext() {
  static SharedContext* const shared = [] {
    auto* made = new SharedContext;
    made->ctx.programFolder = InstallFolder();
    made->ctx.mameIniPlaces = {"$HOME/.mame", ".", "ini"};
    return made;
  }();
  return *shared;
}

// A modification time no earlier file of the fixture had: a year back from
// the first one, a second apart.
fs::file_time_type NextStamp() {
  static const fs::file_time_type first = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
  static std::chrono::seconds::rep written = 0;
  return first + std::chrono::seconds(++written);
}

// Drops what the context's caches keep of the file.
void Forget(const fs::path& file) {
  TheContext().ctx.ini.Forget(file);
  TheContext().ctx.lineFiles.Forget(file);
}

// The files the fixture wrote for the input now running.
std::vector<fs::path>& WrittenForInput() {
  static auto* const written = new std::vector<fs::path>;
  return *written;
}

// The fixture changed the file: the context's caches must read it again.
// Each file is listed once: targets without a FuzzContext never empty the
// list, and a list growing at every input would be memory the input took
// and kept, which makes libFuzzer run every input twice and then give up
// its leak check.
void MarkChanged(const fs::path& file) {
  std::error_code ignored;
  if (fs::exists(file, ignored)) fs::last_write_time(file, NextStamp(), ignored);
  Forget(file);
  std::vector<fs::path>& written = WrittenForInput();
  if (std::find(written.begin(), written.end(), file) == written.end()) written.push_back(file);
}

// Leaves the context as a new process would have it, but for the parsed
// files: no run, game, editor or answer cache, the seams pointing at the
// fakes, and the fakes without records.
void ForgetInput(SharedContext& shared) {
  Context& ctx = shared.ctx;
  StartFreshRun(ctx);
  ctx.editor = EditorState{};
  ctx.lightEditor = LightEditorState{};
  ctx.answerCache.clear();
  static_cast<HostSeams&>(ctx) = HostSeams{};
  ctx.processes = &shared.runner;
  ctx.viewer = &shared.viewer;
  ctx.measurer = &shared.measurer;
  ctx.lampRequests = &shared.lamps;
  shared.viewer = PanelDroppingViewer{};
  shared.measurer = test::FakeTextMeasurer{};
  shared.lamps = test::LampRecorder{};
  shared.runner.requests = 0;
}

}  // namespace

const fs::path& InstallFolder() { return TheFolders().install; }

void WriteInstallFile(const std::string& relative, std::string_view bytes) {
  const fs::path file = InstallFolder() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) Fail("cannot write " + file.string());
  MarkChanged(file);
}

void RestoreInstallFile(const std::string& relative) {
  const fs::path file = InstallFolder() / relative;
  const fs::path original = DemoFolder() / relative;
  std::error_code error;
  if (fs::exists(original, error)) {
    fs::copy_file(original, file, fs::copy_options::overwrite_existing, error);
  } else {
    fs::remove(file, error);
  }
  MarkChanged(file);
}

Choice TakeChoice(std::string_view input, unsigned count) {
  if (input.empty()) return {0, input};
  return {static_cast<unsigned char>(input.front()) % count, input.substr(1)};
}

bool RefusingRunner::RunAndWait(const ProcessRequest&, std::string& error) {
  ++requests;
  error = "programs are not started while fuzzing";
  return false;
}

bool AnsweringRunner::RunAndWait(const ProcessRequest& request, std::string& error) {
  ++requests;
  if (request.argv.empty()) Fail("a program was asked for without a name");
  const fs::path program(request.argv.front());
  if (program.filename() != "mame")
    Fail("a program other than the emulator was asked for: " + program.string());
  for (std::size_t i = 1; i < request.argv.size(); ++i) {
    const std::string& argument = request.argv[i];
    if (!argument.starts_with("-") && !IsEmulatorName(argument)) {
      Fail("the emulator was handed a name it cannot hold: " + argument);
    }
  }
  if (!request.outputFile) return true;
  const bool help = std::find(request.argv.begin(), request.argv.end(), "-help") != request.argv.end();
  std::ofstream out(*request.outputFile, std::ios::binary | std::ios::trunc);
  out << (help ? version : answer);
  error.clear();
  return true;
}

FuzzContext::FuzzContext(const std::string& rom, ProcessRunner* emulator)
    : FuzzContext(TheContext(), rom, emulator) {}

FuzzContext::FuzzContext(SharedContext& shared, const std::string& rom, ProcessRunner* emulator)
    : viewer(shared.viewer),
      measurer(shared.measurer),
      lamps(shared.lamps),
      runner(shared.runner),
      ctx(shared.ctx) {
  ForgetInput(shared);
  if (emulator) ctx.processes = emulator;
  ctx.run.rom = rom;
  ctx.run.commandLine = rom + " -justprint out.png";
  ctx.run.justPrint = true;
  OpenOptions(ctx);
  GetInitialValues(ctx);
}

FuzzContext::~FuzzContext() {
  ForgetInput(TheContext());
  // The caches keep what an input's files held until the next input changes
  // them; dropped here, the input frees all it took, and libFuzzer's leak
  // check (a second run of every input that ends with more allocations than
  // frees) stays for real leaks.
  for (const fs::path& file : WrittenForInput()) Forget(file);
  WrittenForInput().clear();
}

FileGuard::FileGuard() {
  TheFolders();
  ++guardDepth;
}

FileGuard::~FileGuard() { --guardDepth; }

void Fail(std::string_view what) {
  std::fprintf(stderr, "cabrivo fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
  guardDepth = 0;  // libFuzzer writes the failing input next
  std::abort();
}

}  // namespace cabrivo::fuzz

// The guard's side: the C library's ways to open, create, rename and remove
// files and to start programs, checked and then passed on to the real ones.
using cabrivo::fuzz::CheckPath;
using cabrivo::fuzz::ProgramStarted;
using cabrivo::fuzz::Real;

extern "C" {

// open and open64 take the mode only when they create a file.
#define CABRIVO_CHECKED_OPEN(name)                                         \
  int name(const char* path, int flags, ...) {                             \
    va_list arguments;                                                     \
    va_start(arguments, flags);                                            \
    const mode_t mode = cabrivo::fuzz::ModeArgument(flags, arguments);     \
    va_end(arguments);                                                     \
    CheckPath("open", path);                                               \
    return Real<int (*)(const char*, int, ...)>(#name)(path, flags, mode); \
  }
CABRIVO_CHECKED_OPEN(open)
CABRIVO_CHECKED_OPEN(open64)
#undef CABRIVO_CHECKED_OPEN

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = cabrivo::fuzz::ModeArgument(flags, arguments);
  va_end(arguments);
  // A name relative to an open folder belongs to a walk the guard already saw begin.
  if (folder == AT_FDCWD || path[0] == '/') CheckPath("open", path);
  return Real<int (*)(int, const char*, int, ...)>("openat")(folder, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
  CheckPath("fopen", path);
  return Real<FILE* (*)(const char*, const char*)>("fopen")(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  CheckPath("fopen", path);
  return Real<FILE* (*)(const char*, const char*)>("fopen64")(path, mode);
}

DIR* opendir(const char* path) {
  CheckPath("opendir", path);
  return Real<DIR* (*)(const char*)>("opendir")(path);
}

int mkdir(const char* path, mode_t mode) {
  CheckPath("mkdir", path);
  return Real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

int rename(const char* from, const char* to) {
  CheckPath("rename", from);
  CheckPath("rename", to);
  return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

int remove(const char* path) {
  CheckPath("remove", path);
  return Real<int (*)(const char*)>("remove")(path);
}

int unlink(const char* path) {
  CheckPath("unlink", path);
  return Real<int (*)(const char*)>("unlink")(path);
}

// A save's flush to the disk guards against a power cut, which no input can
// cause; on a busy disk it would cost more than the rest of the run.
int fsync(int) { return 0; }
int fdatasync(int) { return 0; }

int execve(const char* program, char* const*, char* const*) { ProgramStarted("execve", program); }
int execv(const char* program, char* const*) { ProgramStarted("execv", program); }
int execvp(const char* program, char* const*) { ProgramStarted("execvp", program); }
int posix_spawn(pid_t*, const char* program, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                char* const*, char* const*) {
  ProgramStarted("posix_spawn", program);
}
int posix_spawnp(pid_t*, const char* program, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                 char* const*, char* const*) {
  ProgramStarted("posix_spawnp", program);
}
int system(const char* command) { ProgramStarted("system", command); }
FILE* popen(const char* command, const char*) { ProgramStarted("popen", command); }

}  // extern "C"
