#pragma once
// `cabrivo --batch`: a front end that pre-renders a whole library hands over
// its command lines on standard input, one per line, and each runs in this
// process as a new command line would, without the start of a process each.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cabrivo {

struct Context;

// The seams one worker thread of a batch needs of its own (text measuring,
// the printers, the process runner); the program makes them, on the worker's
// thread, and attaches them to the worker's context. They live as long as
// the worker.
class BatchWorkerSeams {
 public:
  virtual ~BatchWorkerSeams() = default;
  virtual void Attach(Context& worker) = 0;
};
using MakeBatchWorkerSeams = std::function<std::unique_ptr<BatchWorkerSeams>()>;

struct BatchOptions {
  // Lines run at the same time, each on a thread and a context of its own.
  // 1 runs every line on the caller's context, in its thread.
  int jobs = 1;
  MakeBatchWorkerSeams makeSeams;  // needed when jobs > 1
  // "--skip-unchanged": a -justprint line whose file is newer than every
  // input its run read is not printed again; it counts as skipped.
  bool skipUnchanged = false;
  // Where "done/total, games per second, time left" is redrawn as lines end
  // (a terminal; nothing when there is none), and where the summary
  // ("N written, N failed, N skipped") goes at the end.
  std::ostream* progress = nullptr;
  std::ostream* summary = nullptr;
  std::optional<size_t> totalLines;  // the input's command lines, when known
};

// "--batch" and what follows it on the command line: "--jobs N" (N from 1,
// default the number of cores) and "--skip-unchanged", in any order. Nothing when the arguments are not a
// batch's; `error` says why when they name a batch but cannot be used.
std::optional<BatchOptions> BatchOptionsOf(const std::vector<std::string>& arguments, std::string& error);

// The command lines (lines not blank) of a batch's input read to its end;
// for an input that is a file, read a second time, so the progress knows the
// total. Nothing when the input cannot be read.
std::optional<size_t> CountCommandLines(std::istream& in);

// Runs every line of `in` through ParseCLO and a fresh fill, and writes one
// status line per command line to `out`, in the order of the lines whatever
// order they end in: "ok <file>" ("ok <rom>" for -justlight) or
// "error <reason>". Empty lines are skipped; a line with "-quit" ends the
// batch. -justlight lines run one after the other, on one context, since
// they share the lamps. Returns 0 when every line succeeded, 1 otherwise.
int RunBatch(Context& ctx, std::istream& in, std::ostream& out, const BatchOptions& options = {});

// Forgets everything a command line left in the context: the next one sees
// no earlier game, options, layout, labels or lamps. The parsed ini files
// stay; they are read again when they change.
void StartFreshRun(Context& ctx);

}  // namespace cabrivo
