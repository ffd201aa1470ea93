#pragma once
// The entry of the program: decides between the editor and the viewer and
// drives the start-up of a viewer run.
#include <string>

#include "startup/coordination.h"

namespace cabrivo {

struct Context;

// Runs the start-up steps for the process arguments (joined with blanks).
// With no arguments the editor is shown. Returns when the windows are set up;
// ctx.run.quitRequested tells the caller that "-quit" ended the run. A
// viewer that serves later starts hands their lines to `onLine`.
void Main(Context& ctx, const std::string& processArguments, CommandLineHandler onLine = {});

// Parses ctx.run.commandLine again in a running viewer and re-creates the
// viewer window for the new game.
void ParseCLO(Context& ctx);

}  // namespace cabrivo
