#pragma once
// `cabrivo --batch`: a front end that pre-renders a whole library hands over
// its command lines on standard input, one per line, and each runs in this
// process as a new command line would, without the start of a process each.
#include <iosfwd>
#include <string>

namespace cabrivo {

struct Context;

// Runs every line of `in` in turn through ParseCLO and a fresh fill, and
// writes one status line per command line to `out`: "ok <file>" ("ok <rom>"
// for -justlight) or "error <reason>". Empty lines are skipped; a line with
// "-quit" ends the batch. Returns 0 when every line succeeded, 1 otherwise.
int RunBatch(Context& ctx, std::istream& in, std::ostream& out);

// Forgets everything a command line left in the context: the next one sees
// no earlier game, options, layout, labels or lamps. The parsed ini files
// stay; they are read again when they change.
void StartFreshRun(Context& ctx);

}  // namespace cabrivo
