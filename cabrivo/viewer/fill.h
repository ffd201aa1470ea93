#pragma once
// The viewer's fill, run once by Timer1 for each viewer window: choose and
// load the layout and the light file, resolve the game's controls onto the
// labels, then scroll, print, listen, or report that nothing was found.
#include "viewer/panel.h"

namespace cabrivo {

struct Context;

inline constexpr char kFirstRunMessage[] =
    "This is your first time running Cabrivo.  You need to configure it before use.  "
    "Please run the Exe again without any command line options.";
inline constexpr char kFirstRunTitle[] = "Configuration Eror!";

void FillViewer(Context& ctx);

// Something was found when the first label with text shows a caption rather
// than a picture's file name.
bool FoundSomething(const Panel& panel);

}  // namespace cabrivo
