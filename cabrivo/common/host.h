#pragma once
// The seams through which the core reaches windows, outside programs and the
// desktop. Qt and the platform adapters implement them; tests use fakes.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cabrivo {

// A question with Yes and No that a window asks for a core command; true for Yes.
using YesNoQuestion = std::function<bool(const std::string& text, const std::string& title)>;

struct ScreenPixels {
  int width = 640;
  int height = 480;
};

// The program's windows as the start-up and fill steps drive them.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual void ShowEditor() = 0;
  virtual void ShowDebugWindow() = 0;
  // Creates the viewer window when the run has one and it does not exist
  // yet, placed as "-position" says.
  virtual void CreateViewer() = 0;
  virtual void ShowViewer() = 0;
  virtual void CloseViewer() = 0;
  virtual void ShowBackdrop() = 0;
  virtual void HideViewerAndBackdrop() = 0;
  // "-listen ": the poll timer is stopped and gets a new interval.
  virtual void SetListenInterval(int milliseconds) = 0;
  // Ends the process at once (Escape, "-quit", the end of a -justprint run).
  virtual void EndProgram(int exitCode) = 0;
  // From now on (`cabrivo --batch`) EndProgram ends only the current command
  // line's run, not the process.
  virtual void StartBatch() {}
  // The primary screen, which a run without a window places its panel on.
  virtual ScreenPixels PrimaryScreenSize() const { return {}; }
};

// One outside program to run: an argument vector, never a shell line.
struct ProcessRequest {
  std::vector<std::string> argv;
  std::filesystem::path workingFolder;              // empty: the current one
  std::optional<std::filesystem::path> outputFile;  // receives standard output
  bool showOutput = false;                          // keep the child's output on our stderr
  // Without a limit the call waits as long as the program runs. With one, a
  // program still running when it expires is killed with everything it
  // started (SIGKILL to its own process group, which it cannot ignore) and the
  // call returns with the error set.
  std::optional<std::chrono::milliseconds> timeLimit;
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs the program and waits for it. Returns false when it could not be
  // started; `error` may also describe a program that started but failed.
  virtual bool RunAndWait(const ProcessRequest& request, std::string& error) = 0;
  // Starts the program and returns at once (a viewer or file browser the user
  // closes when done). Returns false when it could not be started.
  virtual bool Start(const ProcessRequest& /*request*/, std::string& error) {
    error = "starting without waiting is not supported";
    return false;
  }
};

// Focus and placement of other programs' top-level windows (X11 ids).
class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;
  virtual void GiveFocus(std::uint32_t window) = 0;
  // Keeps the window above others without moving or sizing it; a desktop
  // that cannot do that leaves the window as it is.
  virtual void MakeTopmost(std::uint32_t /*window*/) {}
  // Gives up the state MakeTopmost set, so the window no longer lies over
  // the programs started after Cabrivo ends.
  virtual void DropTopmost(std::uint32_t /*window*/) {}
};

// The local channel between a running viewer and later starts. An address is
// a path in a folder only the user can reach; a message carries a topic and
// a command line (framed by FrameMessage, startup/socket_framing, so one
// function writes the bytes that ReadFrame reads), and the server
// acknowledges those of its own topic.
class InstanceChannel {
 public:
  enum class Sent { kAcknowledged, kNoServer, kNotAcknowledged };
  virtual ~InstanceChannel() = default;
  // Whether a server takes connections at the address.
  virtual bool Answers(const std::string& address, std::chrono::milliseconds timeout) = 0;
  // Sends one framed message and waits for its acknowledgement, at most `timeout`.
  virtual Sent Send(const std::string& address, const std::string& message,
                    std::chrono::milliseconds timeout) = 0;
  // Serves the address: every message of `topic` is acknowledged, then handed
  // to `onCommand` on the program's own thread. A socket file left by a
  // server that is gone is replaced. False when the address cannot be served.
  virtual bool Serve(const std::string& address, const std::string& topic,
                     std::function<void(const std::string&)> onCommand) = 0;
  // Stops serving and removes the address.
  virtual void Withdraw() = 0;
};

}  // namespace cabrivo
