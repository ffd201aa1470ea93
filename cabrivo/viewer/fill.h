#pragma once
// The viewer's fill, run once by its 50 ms timer after the window is created.
namespace cabrivo {

struct Context;

// Loads the layout named by "-lof" when that file exists, otherwise
// "Default". A run that only prints or only lights ends here for now.
void FillViewer(Context& ctx);

}  // namespace cabrivo
