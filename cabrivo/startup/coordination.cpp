#include "startup/coordination.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "common/trusted_files.h"
#include "common/window_plan.h"
#include "movelist/move_list_screen.h"
#include "startup/socket_framing.h"
#include "startup/startup.h"
#include "startup/usage.h"
#include "viewer/screens.h"

namespace cabrivo {

namespace {

std::optional<fs::path> FolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return fs::path(value);
}

// The user's cache folder: another user cannot make a folder there first.
std::optional<fs::path> UserCacheFolder() {
  if (auto cache = FolderFromEnvironment("XDG_CACHE_HOME"); cache && cache->is_absolute()) return cache;
  if (auto home = FolderFromEnvironment("HOME")) return *home / ".cache";
  return std::nullopt;
}

// The socket of a service: a file named after it in the user's private folder.
std::optional<std::string> ServiceAddress(std::string_view service) {
  const auto folder = ServiceFolder(FolderFromEnvironment("XDG_RUNTIME_DIR"),
                                    FolderFromEnvironment("TMPDIR").value_or("/tmp"), UserCacheFolder());
  if (!folder) return std::nullopt;
  return (*folder / ("cabrivo-" + std::string(service))).string();
}

// A picture or a lamp run is done in a moment and ends; handing it to the
// viewer would end the viewer with it, and a batch of such runs started side
// by side would lose their pictures.
bool RunsOnItsOwn(std::string_view arguments) {
  const std::string line = ToLower(arguments);
  return Contains(line, "-justprint") || Contains(line, "-justlight") || Contains(line, "--explain");
}

// Hands this start's command line to the running viewer and ends.
void Forward(Context& ctx) {
  RunState& run = ctx.run;
  run.receivedCommand = run.rawArguments;
  const int sent = SendToRunningViewer(ctx, kServiceName, kTopicName, run.receivedCommand, kSendTimeout);
  StopServing(ctx);
  switch (sent) {
    case kSent: return EndProgram(ctx, kExitDone);
    case kTooLongToForward:
      ReportError(ctx, "the command line is longer than " + std::to_string(kMaxForwardedLength) +
                           " characters; the running viewer cannot take it");
      return EndProgram(ctx, kExitUnusableLine);
    default:
      ReportError(ctx, "the running viewer did not take the command line within a second");
      return EndProgram(ctx, kExitFailed);
  }
}

// What tells one version of clo.txt from another.
std::string CommandFileStamp(const fs::path& file) {
  const std::optional<FileStamp> stamp = StampOf(file);
  return stamp ? StampText(*stamp) : "none";
}

// The first line of clo.txt when the user's own file holds a new one.
// Anyone who may write the file or its folder could command the viewer
// (print over the user's files, end it), so such a file is not read; a line
// longer than the socket takes is refused whole, as the socket refuses it.
std::optional<std::string> ReadCommandFile(Context& ctx, const fs::path& file) {
  RunState& run = ctx.run;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(file, error))) return std::nullopt;
  if (!run.commandFileBefore.empty()) {
    if (CommandFileStamp(file) == run.commandFileBefore) return std::nullopt;
    run.commandFileBefore.clear();
  }
  if (const std::string why = WhyNotOwnFile(file); !why.empty()) {
    ReportErrorOnce(ctx, "clo.txt is not read: " + why);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const BoundedLine line = ReadBoundedLine(in, kMaxForwardedLength);
  if (line.kind == BoundedLine::kTooLong) {
    ReportErrorOnce(ctx, "the line in clo.txt is longer than " + std::to_string(kMaxForwardedLength) +
                             " characters; it is not run");
    return std::nullopt;
  }
  return line.text;
}

void ResetForNewGame(Context& ctx) {
  RunState& run = ctx.run;
  // The new game starts on its panel, not under the last game's moves.
  CloseMoveList(ctx);
  ctx.layout.labels.assign(1, LayoutLabel{});
  ctx.panel.labels.resize(1);
  ctx.panel.labels.front().scroll = false;
  run.driver.clear();
  run.clone.clear();
  run.rom.clear();
  ctx.game.GameName.clear();
  ctx.game.Section.clear();
}

}  // namespace

bool IsPrivateFolder(const fs::path& folder) {
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<fs::path> ServiceFolder(const std::optional<fs::path>& runtimeFolder,
                                      const fs::path& temporaryBase,
                                      const std::optional<fs::path>& userBase) {
  if (runtimeFolder && runtimeFolder->is_absolute() && IsPrivateFolder(*runtimeFolder)) return runtimeFolder;
  // mkdir does not follow a link someone else put in the way; the check below
  // refuses a folder that was there before and is not ours alone.
  const auto madePrivate = [](const fs::path& folder) {
    mkdir(folder.c_str(), S_IRWXU);
    return IsPrivateFolder(folder);
  };
  const fs::path own = temporaryBase / ("cabrivo-" + std::to_string(geteuid()));
  if (madePrivate(own)) return own;
  if (!userBase || !userBase->is_absolute()) return std::nullopt;
  std::error_code error;
  fs::create_directories(*userBase, error);
  const fs::path fallback = *userBase / "cabrivo-run";
  if (madePrivate(fallback)) return fallback;
  return std::nullopt;
}

bool ForwardOrServe(Context& ctx, CommandLineHandler onLine) {
  if (!onLine) onLine = [&ctx](const std::string& text) { TakeForwardedLine(ctx, text); };
  if (!ctx.instances || RunsOnItsOwn(ctx.run.rawArguments)) return false;
  const auto address = ServiceAddress(kServiceName);
  if (!address) {
    ReportError(
        ctx,
        "no private folder for the viewer's socket (XDG_RUNTIME_DIR, /tmp or ~/.cache); later starts "
        "open viewers of their own");
    return false;
  }
  // Two starts at the same moment: the one that loses the race to serve
  // forwards to the winner.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (ctx.instances->Answers(*address, kSendTimeout)) {
      Forward(ctx);
      return true;
    }
    if (ctx.instances->Serve(*address, kTopicName, onLine)) return false;
  }
  // A viewer that holds the socket but answered neither time is alive and
  // busy: the line is offered to it (an unanswered one is said so) rather
  // than opening a second viewer beside it.
  std::error_code error;
  if (fs::is_socket(*address, error)) {
    Forward(ctx);
    return true;
  }
  ReportError(ctx, "cannot serve " + *address + "; later starts open viewers of their own");
  return false;
}

bool ForwardBeforeStart(Context& ctx, const std::string& processArguments) {
  ctx.run.rawArguments = processArguments;
  if (!ctx.instances || Trim(processArguments).empty() || RunsOnItsOwn(processArguments)) return false;
  // Without a private folder nothing is tried here; the start says so later.
  const auto address = ServiceAddress(kServiceName);
  if (!address || !ctx.instances->Answers(*address, kSendTimeout)) return false;
  Forward(ctx);
  return true;
}

void StopServing(Context& ctx) {
  if (ctx.instances) ctx.instances->Withdraw();
}

int SendToRunningViewer(Context& ctx, std::string_view service, std::string_view topic,
                        std::string_view text, std::chrono::milliseconds timeout) {
  if (!ctx.instances) return kChannelFailed;
  const auto address = ServiceAddress(service);
  if (!address) return kChannelFailed;
  if (text.size() > kMaxForwardedLength) return kTooLongToForward;
  switch (ctx.instances->Send(*address, FrameMessage(topic, text), timeout)) {
    case InstanceChannel::Sent::kAcknowledged: return kSent;
    case InstanceChannel::Sent::kNoServer: return kNoServerAnswered;
    case InstanceChannel::Sent::kNotAcknowledged: return kNotAcknowledged;
  }
  return kNotAcknowledged;
}

void StartListening(Context& ctx) {
  if (ctx.run.listen) return;
  ctx.run.listen = true;
  ctx.run.commandFileBefore = CommandFileStamp(ctx.programFolder / "clo.txt");
}

bool TakeForwardedLine(Context& ctx, const std::string& text) {
  ctx.run.receivedCommand = text;
  StartListening(ctx);
  return RefreshData(ctx, true);
}

bool RefreshData(Context& ctx, bool fromSocket) {
  RunState& run = ctx.run;
  const fs::path file = ctx.programFolder / "clo.txt";
  std::string line = run.receivedCommand;
  if (!fromSocket) {
    const auto first = ReadCommandFile(ctx, file);
    if (!first) return false;  // no clo.txt, or none to take
    line = *first;
  }
  if (line.empty() || line == run.lastCommand) return false;

  if (Trim(line) == "-next") {
    run.commandLine = run.lastCommand;
    // The file keeps the line on screen, so the next polls leave it alone.
    if (!fromSocket) WriteLinesCrLf(file, {run.lastCommand});
    NextScreen(ctx);
    return false;
  }
  run.lastCommand = line;
  run.commandLine = line;
  ResetForNewGame(ctx);
  ParseCLO(ctx);
  if (run.focusWindow != run.previousFocusWindow) FocusFrontEnd(ctx);
  return !run.quitRequested;
}

bool ListenTick(Context& ctx) { return ctx.run.listen && RefreshData(ctx, false); }

}  // namespace cabrivo
