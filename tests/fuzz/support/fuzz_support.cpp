#include "support/fuzz_support.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "gamedata/emulator_queries.h"
#include "gamedata/options.h"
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

Folders MakeFolders() {
  std::string pattern = (fs::temp_directory_path() / "cabrivo-fuzz-XXXXXX").string();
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
// failing run.
bool IsFuzzerArtifact(const fs::path& file) {
  const std::string name = file.filename().string();
  for (const char* prefix : {"crash-", "leak-", "timeout-", "oom-", "slow-unit-", "minimized-from-"}) {
    if (name.starts_with(prefix)) return true;
  }
  return false;
}

bool InsideInstallation(const char* path) {
  if (guardDepth == 0 || path == nullptr) return true;
  const std::string_view text(path);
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

}  // namespace

const fs::path& InstallFolder() { return TheFolders().install; }

void WriteInstallFile(const std::string& relative, std::string_view bytes) {
  const fs::path file = InstallFolder() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + file.string());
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

FuzzContext::FuzzContext(const std::string& rom, ProcessRunner* emulator) {
  ctx.programFolder = InstallFolder();
  ctx.processes = emulator ? emulator : &runner;
  ctx.viewer = &viewer;
  ctx.measurer = &measurer;
  ctx.lampRequests = &lamps;
  ctx.mameIniPlaces = {"$HOME/.mame", ".", "ini"};
  ctx.run.rom = rom;
  ctx.run.commandLine = rom + " -justprint out.png";
  ctx.run.justPrint = true;
  OpenOptions(ctx);
  GetInitialValues(ctx);
}

FileGuard::FileGuard() {
  TheFolders();
  ++guardDepth;
}

FileGuard::~FileGuard() { --guardDepth; }

void Fail(std::string_view what) {
  std::fprintf(stderr, "cabrivo fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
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
