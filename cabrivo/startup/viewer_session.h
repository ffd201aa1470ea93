#pragma once
// The run of one Cabrivo process, owned by the core. Everything that reaches a
// running viewer (a later start's command line over the socket, a line of
// clo.txt, a key, the window's closing, the ticks of its timers) is queued
// here and taken one at a time between steps, so a fill never runs inside
// another one and nothing changes the labels while they are fitted.
//
// The host only wakes the session: after every call it arms one timer for the
// delay the session asks for (SessionTimer::Arm) and calls Wake when it fires.
// Runs that show nothing (-justprint, -justlight, --batch) need no timer and
// no event loop: RunToEnd takes every step at once.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace cabrivo {

struct Context;

// The host's single timer. Arm replaces any earlier arming.
class SessionTimer {
 public:
  virtual ~SessionTimer() = default;
  virtual void Arm(std::chrono::milliseconds delay) = 0;
  virtual void Disarm() = 0;
};

// What the viewer window and the move-list window report.
class ViewerEvents {
 public:
  virtual ~ViewerEvents() = default;
  virtual void KeyDown(int virtualKey) = 0;
  virtual void Closed() = 0;
};

// The line a -debug run traces when a game's panel is finished and the viewer
// waits for the user: scripts and tests wait for it.
inline constexpr char kReadyTrace[] = "Cabrivo ready: ";

class ViewerSession : public ViewerEvents {
 public:
  using Clock = std::chrono::steady_clock;

  ViewerSession(
      Context& ctx, SessionTimer* timer,
      std::function<Clock::time_point()> now = [] { return Clock::now(); });

  // The process's command line (arguments joined with blanks): the editor, a
  // forwarded line, or the first game, whose fill is then scheduled.
  void Start(const std::string& processArguments);

  // A command line from the socket: queued, taken when no fill is pending.
  void TakeLine(const std::string& line);

  // ViewerEvents: queued like lines, but taken even while a fill waits.
  void KeyDown(int virtualKey) override;
  void Closed() override;

  // The host's timer fired: takes every step that is due.
  void Wake();

  // Runs the steps without waiting until the run ends; its exit status. For
  // runs that show nothing, where no user can end them.
  int RunToEnd();

  // One command line of a batch, as a run of its own would take it, without
  // a viewer; its exit status.
  int RunBatchLine(const std::string& line);

  size_t QueuedCount() const { return queue_.size(); }

 private:
  enum class Kind { kLine, kKey, kClosed };
  struct Event {
    Kind kind;
    std::string line;
    int key = 0;
  };

  void Enqueue(Event event);
  void Step();
  bool TakeEvent();
  void TakeLineEvent(const Event& event);
  bool IsTakeable(const Event& event) const;
  bool HasTakeableEvent() const;
  void GoOnShowing();  // the shown game scrolls, and clo.txt is polled
  void KeepPolling();
  void DropSupersededLines();
  // A fill due after `paintFirst` (and a front-end script's own pause).
  void ScheduleFill(std::chrono::milliseconds paintFirst);
  void RunFill();
  void PollCloFile();
  void ScrollTick();
  bool Ended() const;
  void ArmTimer();

  Context& ctx_;
  SessionTimer* timer_;
  std::function<Clock::time_point()> now_;
  std::deque<Event> queue_;
  std::optional<Clock::time_point> fillDue_;
  std::optional<Clock::time_point> scrollDue_;
  std::optional<Clock::time_point> listenDue_;
  bool stepping_ = false;
};

}  // namespace cabrivo
