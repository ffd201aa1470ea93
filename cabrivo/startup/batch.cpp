#include "startup/batch.h"

#include <charconv>
#include <condition_variable>
#include <deque>
#include <istream>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "common/trusted_files.h"
#include "picture/picture_output.h"
#include "startup/command_line.h"
#include "startup/coordination.h"
#include "startup/startup.h"
#include "startup/usage.h"
#include "startup/viewer_session.h"

namespace cabrivo {

namespace {

// Options are found anywhere in the lower-cased line, as the grammar finds them.
bool HasOption(const std::string& lowerLine, std::string_view option) {
  return lowerLine.find(option) != std::string::npos;
}

// Why the line cannot run in a batch, or "" when it can.
std::string RefusalOf(const std::string& line) {
  const std::string lower = ToLower(line);
  if (std::string why = WhyNotARom(lower); !why.empty()) return why;
  // A viewer would wait for its user, and the rest of the batch with it.
  if (!HasOption(lower, "-justprint") && !HasOption(lower, "-justlight") && !HasOption(lower, "-quit")) {
    return "only -justprint and -justlight lines run in a batch";
  }
  return "";
}

std::string RefuseLongLine(Context& ctx) {
  StartFreshRun(ctx);
  const std::string refusal =
      "a line longer than " + std::to_string(kMaxForwardedLength) + " characters is not run";
  ReportError(ctx, refusal);
  return refusal;
}

std::string Succeeded(const Context& ctx) {
  if (ctx.run.justPrint) return PrintFilePath(ctx).string();
  return ctx.run.justLight ? ctx.run.rom : "quit";
}

// One line of the input, read within the limit a viewer's socket takes: a
// runaway writer's endless line is passed over, never held whole.
struct BatchLine {
  std::string text;
  bool tooLong = false;
};

// Runs one command line and returns its status line.
std::string RunLine(Context& ctx, ViewerSession& session, const BatchLine& batchLine) {
  if (batchLine.tooLong) return "error " + RefuseLongLine(ctx);
  StartFreshRun(ctx);
  const std::string& line = batchLine.text;
  if (std::string refusal = RefusalOf(line); !refusal.empty()) {
    ReportError(ctx, refusal);
    return "error " + refusal;
  }
  const int status = session.RunBatchLine(line);
  if (status == kExitDone) return "ok " + Succeeded(ctx);
  // The status line repeats the error that standard error has already shown.
  if (ctx.run.lastError.empty()) ReportError(ctx, "the run ended with status " + std::to_string(status));
  return "error " + ctx.run.lastError;
}

// The next command line of the input, trimmed; nothing at its end.
std::optional<BatchLine> NextLine(std::istream& in) {
  for (BoundedLine raw = ReadBoundedLine(in, kMaxForwardedLength); raw.kind != BoundedLine::kEnd;
       raw = ReadBoundedLine(in, kMaxForwardedLength)) {
    if (raw.kind == BoundedLine::kTooLong) return BatchLine{"", true};
    std::string line = Trim(raw.text);
    if (!line.empty()) return BatchLine{std::move(line)};
  }
  return std::nullopt;
}

int RunInOrder(Context& ctx, std::istream& in, std::ostream& out) {
  // No viewer and no timer: every line's fill runs at once, to its end.
  ViewerSession session(ctx, nullptr);
  bool anyFailed = false;
  while (std::optional<BatchLine> line = NextLine(in)) {
    const std::string status = RunLine(ctx, session, *line);
    anyFailed = anyFailed || !status.starts_with("ok ");
    out << status << std::endl;
    if (ctx.run.quitRequested) break;
  }
  StartFreshRun(ctx);
  return anyFailed ? kExitFailed : kExitDone;
}

// A worker's window host: a batch line has no window; it only needs the
// screen size the pictures are placed on, which the process's host knows.
class NoWindows : public WindowHost {
 public:
  explicit NoWindows(ScreenPixels screen) : screen_(screen) {}
  void ShowEditor() override {}
  void ShowDebugWindow() override {}
  void CreateViewer() override {}
  void ShowViewer() override {}
  void CloseViewer() override {}
  void ShowBackdrop() override {}
  void HideViewerAndBackdrop() override {}
  void SetListenInterval(int /*milliseconds*/) override {}
  void EndProgram(int /*exitCode*/) override {}
  ScreenPixels PrimaryScreenSize() const override { return screen_; }

 private:
  ScreenPixels screen_;
};

// The lines between the reader and the workers, and the status lines on their
// way out in input order.
class LineQueue {
 public:
  LineQueue(std::ostream& out, size_t limit) : out_(out), limit_(limit) {}

  // Waits while the workers are this far behind, so a long input is never
  // held in memory; lamp lines go to the lamp worker (number 0) alone.
  void Push(BatchLine line) {
    std::unique_lock lock(mutex_);
    roomFree_.wait(lock, [this] { return shared_.size() + lamps_.size() < limit_; });
    const bool lamp = HasOption(ToLower(line.text), "-justlight");
    (lamp ? lamps_ : shared_).push_back({read_++, std::move(line)});
    lineReady_.notify_all();
  }

  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    lineReady_.notify_all();
  }

  struct Item {
    size_t index;
    BatchLine line;
  };
  // The next line for the worker; nothing once the input is over.
  std::optional<Item> Take(bool lampWorker) {
    std::unique_lock lock(mutex_);
    lineReady_.wait(lock, [&] { return closed_ || !shared_.empty() || (lampWorker && !lamps_.empty()); });
    std::deque<Item>& from = lampWorker && !lamps_.empty() ? lamps_ : shared_;
    if (from.empty()) return std::nullopt;
    Item item = std::move(from.front());
    from.pop_front();
    roomFree_.notify_one();
    return item;
  }

  // Keeps the line's status and writes every status now due, in input order.
  void Finish(size_t index, std::string status) {
    std::lock_guard lock(mutex_);
    anyFailed_ = anyFailed_ || !status.starts_with("ok ");
    done_.emplace(index, std::move(status));
    for (auto due = done_.find(written_); due != done_.end(); due = done_.find(written_)) {
      out_ << due->second << std::endl;
      done_.erase(due);
      ++written_;
    }
  }

  bool anyFailed() {
    std::lock_guard lock(mutex_);
    return anyFailed_;
  }

 private:
  std::ostream& out_;
  const size_t limit_;
  std::mutex mutex_;
  std::condition_variable lineReady_;
  std::condition_variable roomFree_;
  std::deque<Item> shared_;
  std::deque<Item> lamps_;
  bool closed_ = false;
  size_t read_ = 0;
  size_t written_ = 0;
  std::map<size_t, std::string> done_;
  bool anyFailed_ = false;
};

// One worker: a context of its own with the process's folders and, for the
// lamp worker, the process's lamp devices; the rest of its seams its own.
void Work(const Context& ctx, const BatchOptions& options, LineQueue& queue, bool lampWorker) {
  Context worker;
  worker.programFolder = ctx.programFolder;
  worker.mameIniPlaces = ctx.mameIniPlaces;
  worker.answerCache = ctx.answerCache;
  NoWindows windows(ctx.windows ? ctx.windows->PrimaryScreenSize() : ScreenPixels{});
  worker.windows = &windows;
  const std::unique_ptr<BatchWorkerSeams> seams = options.makeSeams();
  seams->Attach(worker);
  if (lampWorker) {
    worker.lampRequests = ctx.lampRequests;
    worker.lampController = ctx.lampController;
    worker.keyboardLeds = ctx.keyboardLeds;
    worker.parallelPorts = ctx.parallelPorts;
  }
  ViewerSession session(worker, nullptr);
  while (std::optional<LineQueue::Item> item = queue.Take(lampWorker)) {
    queue.Finish(item->index, RunLine(worker, session, item->line));
  }
  StartFreshRun(worker);
}

int RunInParallel(Context& ctx, std::istream& in, std::ostream& out, const BatchOptions& options) {
  LineQueue queue(out, static_cast<size_t>(options.jobs) * 4);
  std::vector<std::jthread> workers;
  for (int i = 0; i < options.jobs; ++i) {
    workers.emplace_back([&, lampWorker = i == 0] { Work(ctx, options, queue, lampWorker); });
  }
  // A "-quit" line is the last one run, as the grammar reads it.
  while (std::optional<BatchLine> line = NextLine(in)) {
    const bool quit = HasOption(ToLower(line->text), "-quit");
    queue.Push(std::move(*line));
    if (quit) break;
  }
  queue.Close();
  workers.clear();  // joins them
  return queue.anyFailed() ? kExitFailed : kExitDone;
}

}  // namespace

std::optional<BatchOptions> BatchOptionsOf(const std::vector<std::string>& arguments, std::string& error) {
  if (arguments.empty() || arguments.front() != "--batch") return std::nullopt;
  BatchOptions options;
  options.jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  if (arguments.size() == 1) return options;
  const std::string count = arguments.size() == 3 && arguments[1] == "--jobs" ? arguments[2] : "";
  const auto [end, failure] = std::from_chars(count.data(), count.data() + count.size(), options.jobs);
  if (count.empty() || failure != std::errc() || end != count.data() + count.size() || options.jobs < 1) {
    error = "--batch takes only \"--jobs N\" with N a number from 1";
    return std::nullopt;
  }
  return options;
}

void StartFreshRun(Context& ctx) {
  static_cast<RunRecords&>(ctx) = RunRecords{};
  static_cast<GameRecords&>(ctx) = GameRecords{};
}

int RunBatch(Context& ctx, std::istream& in, std::ostream& out, const BatchOptions& options) {
  if (ctx.windows) ctx.windows->StartBatch();
  if (options.jobs <= 1 || !options.makeSeams) return RunInOrder(ctx, in, out);
  return RunInParallel(ctx, in, out, options);
}

}  // namespace cabrivo
