#pragma once
// The viewer's fill, run once by Timer1 for each viewer window: choose and
// load the layout and the light file, resolve the game's controls onto the
// labels, then scroll, print, listen, or report that nothing was found.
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
