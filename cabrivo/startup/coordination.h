#pragma once
// Coordination between a running viewer and later starts. The first start
// with arguments serves "CBServer" on a local socket that only its user can
// reach; later starts hand it their command line and end. A listening viewer
// also polls clo.txt in the program folder. Either channel may carry "-next",
// which turns the viewer to its next screen instead.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cabrivo {

struct Context;

inline constexpr char kServiceName[] = "CBServer";
inline constexpr char kTopicName[] = "CBDDE";
inline constexpr std::chrono::milliseconds kSendTimeout{1000};
// The longest command line a start forwards. A longer one is refused whole
// (cutting it could name another game or file); the server never takes more.
inline constexpr std::size_t kMaxForwardedLength = 1024;

// What SendToRunningViewer reports.
enum SendCode : int {
  kSent = 0,
  kChannelFailed = 1,     // no channel, or no private folder for its socket
  kNoServerAnswered = 2,  // nobody serves the service
  kNotAcknowledged = 5,   // a server is there but did not acknowledge in time
  kTooLongToForward = 6,  // longer than kMaxForwardedLength; nothing was sent
};

// Where a served command line goes: by default it is taken at once
// (TakeForwardedLine); a viewer session queues it instead.
using CommandLineHandler = std::function<void(const std::string&)>;

// Offers the command line to a viewer that is already running. When one is
// there, it is sent the line and this process ends inside this call (with
// status 0 once it is acknowledged); returns true then. Otherwise this
// process becomes the server, handing each line it is sent to `onLine`, and
// false is returned. "-justprint" and "-justlight" runs work on their own
// and neither forward nor serve.
bool ForwardOrServe(Context& ctx, CommandLineHandler onLine = {});

// The first thing a start does, before it connects to a display or builds
// its windows: a viewer that answers now is handed the command line, as
// ForwardOrServe would hand it, and true is returned with the process's
// status in ctx.run.exitCode. False when no viewer answered (or the line
// never forwards): the start goes on, and ForwardOrServe settles who serves.
bool ForwardBeforeStart(Context& ctx, const std::string& processArguments);

// Withdraws this process's service before it ends.
void StopServing(Context& ctx);

// Sends one command line to `service` under `topic` and waits at most
// `timeout` for the acknowledgement.
int SendToRunningViewer(Context& ctx, std::string_view service, std::string_view topic,
                        std::string_view text, std::chrono::milliseconds timeout);

// The server's side: a command line that arrived over the channel is taken.
// True when it started a new game, whose fill is then due.
bool TakeForwardedLine(Context& ctx, const std::string& text);

// Feeds a new command line into the viewer: from the channel
// (ctx.run.receivedCommand) or from the first line of clo.txt. True when it
// started a new game (ParseCLO re-created the viewer), whose fill is then due.
bool RefreshData(Context& ctx, bool fromSocket);

// The viewer starts polling clo.txt; a line the file holds already is left
// alone (a front end's request from before this viewer, or another's).
void StartListening(Context& ctx);

// One poll of clo.txt by a listening viewer; true when it started a new game.
bool ListenTick(Context& ctx);

// The folder for the service's socket: `runtimeFolder` ($XDG_RUNTIME_DIR)
// when it is the user's own and closed to others; otherwise
// `temporaryBase`/cabrivo-<uid>, created with mode 0700 and used only when it
// is a real folder of the user's own that nobody else can enter; when another
// user took that name first, `userBase`/cabrivo-run (in the user's own cache
// folder, which nobody else can pre-empt), made the same way. Nothing when
// none will do.
std::optional<std::filesystem::path> ServiceFolder(
    const std::optional<std::filesystem::path>& runtimeFolder, const std::filesystem::path& temporaryBase,
    const std::optional<std::filesystem::path>& userBase = {});

// True for a folder (not a link) owned by this user without access for others.
bool IsPrivateFolder(const std::filesystem::path& folder);

}  // namespace cabrivo
