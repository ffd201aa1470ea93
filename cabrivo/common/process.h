#pragma once
// Running outside programs (the emulator's queries, plug-ins) and waiting,
// through the context's process runner.
#include <filesystem>
#include <string>

#include "common/host.h"

namespace cabrivo {

struct Context;

// How a run of an outside program went: never started (no such program, no
// permission: starting it again will not help), started but failed (stopped
// by the time limit, a crash), or ended by itself.
enum class ProgramRun { kNotStarted, kFailed, kEnded };

// Runs the program and waits until it ends. With "-debug" the child's output
// stays visible on our standard error; otherwise it is discarded. A program
// that cannot be started, or that the request's time limit stopped, gives a
// line on standard error.
ProgramRun ShellAndWait(Context& ctx, ProcessRequest request);

// Shows a file or folder with the desktop's own program for it (xdg-open),
// without waiting. A failure is only traced: help texts and folders are a
// convenience, never a reason to stop.
void OpenWithDesktop(Context& ctx, const std::filesystem::path& target);

// The name of the running Windows family; always empty on Linux, so the
// Windows 95/98 copies of the data files are never asked for.
std::string GetWindowsVersion();

}  // namespace cabrivo
