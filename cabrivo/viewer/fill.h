#pragma once
// The fill of one game, run once by the session for each command line: choose
// and load the layout and the light file, resolve the game's controls onto the
// labels, then show, print or light them, or report that nothing was found.
// It runs to its end without letting any other work in.
#include "common/panel.h"

namespace cabrivo {

struct Context;

inline constexpr char kFirstRunMessage[] =
    "This is your first time running Cabrivo.  You need to configure it before use.  "
    "Please run the Exe again without any command line options.";
inline constexpr char kFirstRunTitle[] = "Configuration Eror!";

void FillViewer(Context& ctx);

// The labels of a game with an entry are finished: the text fitted in one
// common size, pictures put in place of captions that name them, the labels
// centred; then the viewer draws them and is shown, and the parallel ports
// are written.
void FinishLabels(Context& ctx);

// Something was found when the first label with text shows a caption rather
// than a picture's file name.
bool FoundSomething(const Panel& panel);

}  // namespace cabrivo
