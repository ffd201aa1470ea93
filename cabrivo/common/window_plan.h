#pragma once
// Which windows a run has, decided in one place from the run state, and the
// end of the program.
#include "common/run_state.h"

namespace cabrivo {

struct Context;

struct WindowPlan {
  bool editor = false;         // no command line: the layout editor
  bool fill = false;           // a game's panel is filled (shown, printed or lit)
  bool viewer = false;         // a viewer window shows it
  bool showViewer = false;     // ... and is shown as soon as it is created
  bool showAfterFill = false;  // ... and is shown once its labels are finished
  bool backdrop = false;       // the black window behind a re-created viewer
  bool needsDisplay = false;   // without a display the run cannot do its job
  // The viewer is never seen: its fill need not wait for it to paint, nor
  // its panel be drawn on it.
  bool neverShown = false;
};

// A run that prints a picture or only lights lamps has no viewer at all (a
// front end calling it sees no flash) and needs no display; "-show 0"
// keeps the viewer hidden until its labels are finished.
WindowPlan PlanWindows(const RunState& run);

// Gives the keyboard focus back to the front end's window named by
// "-setfocus " (traced), leaving its size and states as they are.
void FocusFrontEnd(Context& ctx);

// Ends the process through the window host, with the exit code.
void EndProgram(Context& ctx, int exitCode);

}  // namespace cabrivo
