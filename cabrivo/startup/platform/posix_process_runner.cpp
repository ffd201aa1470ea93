#include "startup/platform/posix_process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

extern char** environ;

namespace cabrivo {

namespace {

// Owns the file actions of one spawn.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() { posix_spawnattr_init(&attributes); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Waits until the child ends or the limit expires; nothing when it expired.
std::optional<int> WaitWithin(pid_t child, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return status;
    if (ended < 0 && errno != EINTR) return 0;  // already reaped elsewhere: nothing to wait for
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Starts the program with its standard streams as the request says; false
// (with the reason) when it cannot be started.
bool Spawn(const ProcessRequest& request, bool ownGroup, pid_t& child, std::string& error) {
  if (request.argv.empty()) {
    error = "no program given";
    return false;
  }
  SpawnActions spawn;
  posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (request.outputFile) {
    posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, request.outputFile->c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  } else if (request.showOutput) {
    posix_spawn_file_actions_adddup2(&spawn.actions, STDERR_FILENO, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (!request.showOutput) {
    posix_spawn_file_actions_addopen(&spawn.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (!request.workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(&spawn.actions, request.workingFolder.c_str());
  }

  std::vector<char*> argv;
  for (const std::string& argument : request.argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  SpawnAttributes spawnAttributes;
  if (ownGroup) {
    posix_spawnattr_setflags(&spawnAttributes.attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&spawnAttributes.attributes, 0);
  }
  int result =
      posix_spawnp(&child, argv[0], &spawn.actions, &spawnAttributes.attributes, argv.data(), environ);
  if (result != 0) {
    error = std::strerror(result);
    return false;
  }
  return true;
}

}  // namespace

bool PosixProcessRunner::RunAndWait(const ProcessRequest& request, std::string& error) {
  pid_t child = 0;
  // With a time limit the program gets a group of its own, so that expiry also
  // ends what it started (a plug-in script's children would otherwise run on).
  if (!Spawn(request, request.timeLimit.has_value(), child, error)) return false;
  int status = 0;
  if (request.timeLimit) {
    std::optional<int> ended = WaitWithin(child, *request.timeLimit);
    if (!ended) {
      kill(-child, SIGKILL);
      WaitFor(child);
      error = "killed after " + std::to_string(request.timeLimit->count()) + " ms";
      return true;
    }
    status = *ended;
  } else {
    status = WaitFor(child);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    // The child could not run the program (for example a missing working folder).
    error = "exited with status 127";
  } else if (WIFSIGNALED(status)) {
    // A program that crashed may have written part of its answer.
    error = "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return true;
}

bool PosixProcessRunner::Start(const ProcessRequest& request, std::string& error) {
  pid_t child = 0;
  // A group of its own: a terminal's Ctrl+C for Cabrivo leaves the user's viewer open.
  if (!Spawn(request, true, child, error)) return false;
  // Nobody waits for it, but its end must still be collected, or it stays a zombie.
  std::thread([child] { WaitFor(child); }).detach();
  return true;
}

}  // namespace cabrivo
