#include "startup/viewer_session.h"

#include <algorithm>

#include "common/context.h"
#include "common/text.h"
#include "common/units.h"
#include "common/window_plan.h"
#include "startup/coordination.h"
#include "startup/startup.h"
#include "startup/usage.h"
#include "startup/viewer_events.h"
#include "viewer/fill.h"
#include "viewer/label_fitting.h"

namespace cabrivo {

namespace {

using std::chrono::milliseconds;

// The first viewer paints once before its fill takes the thread, so the
// user sees it at once. A later game needs no such pause: its viewer stays
// hidden until the fill ends, and the last panel stays on screen till then.
constexpr milliseconds kPaintBeforeFill{50};
constexpr milliseconds kScrollInterval{400};

bool IsNextLine(const std::string& line) { return Trim(line) == "-next"; }
bool IsQuitLine(const std::string& line) { return Contains(ToLower(line), "-quit"); }
bool IsGameLine(const std::string& line) { return !IsNextLine(line) && !IsQuitLine(line); }

}  // namespace

ViewerSession::ViewerSession(Context& ctx, SessionTimer* timer, std::function<Clock::time_point()> now)
    : ctx_(ctx), timer_(timer), now_(std::move(now)) {}

void ViewerSession::Start(const std::string& processArguments) {
  stepping_ = true;
  Main(ctx_, processArguments, [this](const std::string& line) { TakeLine(line); });
  stepping_ = false;
  if (!Ended() && PlanWindows(ctx_.run).fill) ScheduleFill(kPaintBeforeFill);
  ArmTimer();
}

void ViewerSession::TakeLine(const std::string& line) { Enqueue({Kind::kLine, line}); }
void ViewerSession::KeyDown(int virtualKey) { Enqueue({Kind::kKey, "", virtualKey}); }
void ViewerSession::Closed() { Enqueue({Kind::kClosed, ""}); }

void ViewerSession::Enqueue(Event event) {
  queue_.push_back(std::move(event));
  // Never taken inside the caller: it may be a window in the middle of its
  // own event, or a step of this session.
  ArmTimer();
}

void ViewerSession::Wake() {
  // A nested event loop of a window (a message box) may fire the timer while
  // a step runs; that step arms it again when it is done.
  if (stepping_) return;
  Step();
  ArmTimer();
}

void ViewerSession::Step() {
  stepping_ = true;
  while (!Ended()) {
    const Clock::time_point now = now_();
    if (TakeEvent()) continue;
    if (fillDue_ && *fillDue_ <= now) {
      RunFill();
      continue;
    }
    if (fillDue_) break;
    if (scrollDue_ && *scrollDue_ <= now) {
      ScrollTick();
      continue;
    }
    if (listenDue_ && *listenDue_ <= now) {
      PollCloFile();
      continue;
    }
    break;
  }
  stepping_ = false;
}

// Keys and closing act at once; lines wait for the pending fill.
bool ViewerSession::IsTakeable(const Event& event) const { return event.kind != Kind::kLine || !fillDue_; }

bool ViewerSession::TakeEvent() {
  auto takeable = [this](const Event& e) { return IsTakeable(e); };
  auto first = std::find_if(queue_.begin(), queue_.end(), takeable);
  if (first == queue_.end()) return false;
  if (first->kind == Kind::kLine) {
    DropSupersededLines();
    first = std::find_if(queue_.begin(), queue_.end(), takeable);
  }
  const Event event = std::move(*first);
  queue_.erase(first);
  switch (event.kind) {
    case Kind::kKey: ViewerKeyDown(ctx_, event.key); break;
    case Kind::kClosed: ViewerClosed(ctx_); break;
    case Kind::kLine: TakeLineEvent(event); break;
  }
  return true;
}

bool ViewerSession::HasTakeableEvent() const {
  return std::any_of(queue_.begin(), queue_.end(), [this](const Event& e) { return IsTakeable(e); });
}

// Of several waiting games only the newest is shown: an earlier game line,
// and a "-next" that would turn its screens, is dropped when a later game
// line waits before the next "-quit".
void ViewerSession::DropSupersededLines() {
  auto boundary = std::find_if(queue_.begin(), queue_.end(),
                               [](const Event& e) { return e.kind == Kind::kLine && IsQuitLine(e.line); });
  auto lastGame = std::find_if(std::make_reverse_iterator(boundary), queue_.rend(),
                               [](const Event& e) { return e.kind == Kind::kLine && IsGameLine(e.line); });
  if (lastGame == queue_.rend()) return;
  const auto keepFrom = std::prev(lastGame.base());
  queue_.erase(
      std::remove_if(queue_.begin(), keepFrom, [](const Event& e) { return e.kind == Kind::kLine; }),
      keepFrom);
}

void ViewerSession::TakeLineEvent(const Event& event) {
  scrollDue_.reset();
  listenDue_.reset();
  const bool newGame = TakeForwardedLine(ctx_, event.line);
  if (Ended()) return;
  if (newGame && PlanWindows(ctx_.run).fill) {
    ScheduleFill(milliseconds(0));
  } else {
    // The same line again or "-next": the shown game goes on as it was.
    GoOnShowing();
  }
}

void ViewerSession::GoOnShowing() {
  scrollDue_ = now_() + kScrollInterval;
  KeepPolling();
}

void ViewerSession::KeepPolling() {
  if (ctx_.run.listen && ctx_.run.listenInterval > 0)
    listenDue_ = now_() + milliseconds(ctx_.run.listenInterval);
}

void ViewerSession::ScheduleFill(milliseconds paintFirst) {
  RunState& run = ctx_.run;
  run.twipsPerPixel = kTwipsPerPixel;
  run.screenIndex = 0;
  const WindowPlan plan = PlanWindows(run);
  milliseconds delay = plan.neverShown ? milliseconds(0) : paintFirst;
  // A front-end script waits for the shown window before it goes on.
  if (run.ahkMode && plan.showViewer) delay += milliseconds(run.ahkDelay);
  fillDue_ = now_() + delay;
  scrollDue_.reset();
  listenDue_.reset();
}

void ViewerSession::RunFill() {
  fillDue_.reset();
  FillViewer(ctx_);
  if (Ended()) return;
  GoOnShowing();
  Trace(ctx_, kReadyTrace + ctx_.run.rom);
}

void ViewerSession::PollCloFile() {
  listenDue_.reset();
  if (ListenTick(ctx_) && !Ended() && PlanWindows(ctx_.run).fill) {
    ScheduleFill(milliseconds(0));
    return;
  }
  if (!Ended()) KeepPolling();
}

void ViewerSession::ScrollTick() {
  scrollDue_ = now_() + kScrollInterval;
  ScrollLabelsTick(ctx_);
}

bool ViewerSession::Ended() const { return ctx_.run.exitCode.has_value(); }

void ViewerSession::ArmTimer() {
  if (!timer_ || stepping_) return;
  std::optional<Clock::time_point> next;
  auto earliest = [&next](const std::optional<Clock::time_point>& due) {
    if (due && (!next || *due < *next)) next = due;
  };
  if (Ended()) return timer_->Disarm();
  if (HasTakeableEvent()) return timer_->Arm(milliseconds(0));
  earliest(fillDue_);
  if (!fillDue_) {
    earliest(scrollDue_);
    earliest(listenDue_);
  }
  if (!next) return timer_->Disarm();
  const auto wait = std::chrono::ceil<milliseconds>(*next - now_());
  timer_->Arm(std::max(wait, milliseconds(0)));
}

int ViewerSession::RunToEnd() {
  while (!Ended()) {
    if (!fillDue_ && !HasTakeableEvent()) break;
    // Nobody watches these runs: a pause would only delay the result.
    if (fillDue_) fillDue_ = now_();
    Step();
  }
  return ctx_.run.exitCode.value_or(kExitFailed);
}

int ViewerSession::RunBatchLine(const std::string& line) {
  queue_.clear();
  fillDue_.reset();
  scrollDue_.reset();
  listenDue_.reset();
  ctx_.run.rawArguments = line;
  ctx_.run.commandLine = line;
  ParseCLO(ctx_);
  ctx_.run.batchLine = true;
  // Each line is the first command line of its game, as in a run of its own
  // (a re-parse would write "NF2" for a game with nothing to show).
  ctx_.run.reparsed = false;
  if (ctx_.run.quitRequested) return kExitDone;
  if (!Ended() && PlanWindows(ctx_.run).fill) ScheduleFill(milliseconds(0));
  return RunToEnd();
}

}  // namespace cabrivo
