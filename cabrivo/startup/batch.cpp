#include "startup/batch.h"

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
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
#include "gamedata/library_answers.h"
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

// A line's status line, and whether its picture was already up to date.
struct LineOutcome {
  std::string status;
  bool skipped = false;
};

// Runs one command line and returns its status line.
LineOutcome RunLine(Context& ctx, ViewerSession& session, const BatchLine& batchLine, bool skipUnchanged) {
  if (batchLine.tooLong) return {"error " + RefuseLongLine(ctx)};
  StartFreshRun(ctx);
  const std::string& line = batchLine.text;
  if (std::string refusal = RefusalOf(line); !refusal.empty()) {
    ReportError(ctx, refusal);
    return {"error " + refusal};
  }
  ctx.run.skipUnchanged = skipUnchanged;
  const int status = session.RunBatchLine(line);
  if (status == kExitDone) return {"ok " + Succeeded(ctx), ctx.run.outputUpToDate};
  // The status line repeats the error that standard error has already shown.
  if (ctx.run.lastError.empty()) ReportError(ctx, "the run ended with status " + std::to_string(status));
  return {"error " + ctx.run.lastError};
}

// The count of lines done, for the progress line on a terminal and the summary.
class BatchProgress {
 public:
  explicit BatchProgress(const BatchOptions& options)
      : progress_(options.progress), summary_(options.summary), total_(options.totalLines) {}

  void Count(const LineOutcome& outcome) {
    if (outcome.skipped) {
      ++skipped_;
    } else if (outcome.status.starts_with("ok ")) {
      ++written_;
    } else {
      ++failed_;
    }
    const auto now = std::chrono::steady_clock::now();
    // A terminal redrawn for every one of 45,000 lines would slow the batch.
    if (!progress_ || now - shown_ < std::chrono::milliseconds(200)) return;
    shown_ = now;
    *progress_ << '\r' << ProgressText(now) << "\x1b[K" << std::flush;
  }

  void End() {
    if (progress_ && shown_ != std::chrono::steady_clock::time_point{}) *progress_ << "\r\x1b[K";
    if (summary_) {
      *summary_ << "Cabrivo: " << written_ << " written, " << failed_ << " failed, " << skipped_
                << " skipped" << std::endl;
    }
  }

 private:
  std::string ProgressText(std::chrono::steady_clock::time_point now) const {
    const size_t done = written_ + failed_ + skipped_;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    std::string text = std::to_string(done);
    if (total_) text += "/" + std::to_string(*total_);
    char figures[64];
    std::snprintf(figures, sizeof figures, " games, %.1f games/s", rate);
    text += figures;
    if (total_ && rate > 0 && *total_ >= done) {
      const auto left = static_cast<long>(static_cast<double>(*total_ - done) / rate);
      std::snprintf(figures, sizeof figures, ", %ld:%02ld left", left / 60, left % 60);
      text += figures;
    }
    return text;
  }

  std::ostream* progress_;
  std::ostream* summary_;
  std::optional<size_t> total_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown_{};
  size_t written_ = 0;
  size_t failed_ = 0;
  size_t skipped_ = 0;
};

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

int RunInOrder(Context& ctx, std::istream& in, std::ostream& out, const BatchOptions& options) {
  // No viewer and no timer: every line's fill runs at once, to its end.
  ViewerSession session(ctx, nullptr);
  BatchProgress progress(options);
  bool anyFailed = false;
  while (std::optional<BatchLine> line = NextLine(in)) {
    const LineOutcome outcome = RunLine(ctx, session, *line, options.skipUnchanged);
    anyFailed = anyFailed || !outcome.status.starts_with("ok ");
    out << outcome.status << std::endl;
    progress.Count(outcome);
    if (ctx.run.quitRequested) break;
  }
  StartFreshRun(ctx);
  progress.End();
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
  LineQueue(std::ostream& out, size_t limit, BatchProgress& progress)
      : out_(out), limit_(limit), progress_(progress) {}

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
  void Finish(size_t index, const LineOutcome& outcome) {
    std::lock_guard lock(mutex_);
    anyFailed_ = anyFailed_ || !outcome.status.starts_with("ok ");
    progress_.Count(outcome);
    done_.emplace(index, outcome.status);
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
  BatchProgress& progress_;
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
  worker.libraryAnswers = ctx.libraryAnswers;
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
    queue.Finish(item->index, RunLine(worker, session, item->line, options.skipUnchanged));
  }
  StartFreshRun(worker);
}

int RunInParallel(Context& ctx, std::istream& in, std::ostream& out, const BatchOptions& options) {
  BatchProgress progress(options);
  LineQueue queue(out, static_cast<size_t>(options.jobs) * 4, progress);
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
  progress.End();
  return queue.anyFailed() ? kExitFailed : kExitDone;
}

}  // namespace

std::optional<BatchOptions> BatchOptionsOf(const std::vector<std::string>& arguments, std::string& error) {
  if (arguments.empty() || arguments.front() != "--batch") return std::nullopt;
  BatchOptions options;
  options.jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--skip-unchanged" && !options.skipUnchanged) {
      options.skipUnchanged = true;
      continue;
    }
    const std::string count = arguments[i] == "--jobs" && i + 1 < arguments.size() ? arguments[++i] : "";
    const auto [end, failure] = std::from_chars(count.data(), count.data() + count.size(), options.jobs);
    if (count.empty() || failure != std::errc() || end != count.data() + count.size() || options.jobs < 1) {
      error = "--batch takes only \"--jobs N\" with N a number from 1 and \"--skip-unchanged\"";
      return std::nullopt;
    }
  }
  return options;
}

std::optional<size_t> CountCommandLines(std::istream& in) {
  // Line by line as the batch reads them, so the total counts what it runs.
  size_t count = 0;
  while (NextLine(in)) ++count;
  return in.bad() ? std::nullopt : std::optional(count);
}

void StartFreshRun(Context& ctx) {
  static_cast<RunRecords&>(ctx) = RunRecords{};
  // Every game reads the same cabinet's lamps again, up to thousands of
  // records: the memory the last game's records took is kept for them.
  std::vector<LightDef> lampRecords = std::move(ctx.lights.defs);
  static_cast<GameRecords&>(ctx) = GameRecords{};
  lampRecords.assign(ctx.lights.defs.size(), LightDef{});
  ctx.lights.defs = std::move(lampRecords);
}

int RunBatch(Context& ctx, std::istream& in, std::ostream& out, const BatchOptions& options) {
  if (ctx.windows) ctx.windows->StartBatch();
  // Many games: the emulator lists every machine once rather than each game's.
  ctx.libraryAnswers = std::make_shared<LibraryAnswers>();
  if (options.jobs <= 1 || !options.makeSeams) return RunInOrder(ctx, in, out, options);
  return RunInParallel(ctx, in, out, options);
}

}  // namespace cabrivo
