#pragma once
// What the viewer's keys and its closing do to the program. They decide the
// life of the process (ending it, withdrawing the service for later starts),
// so they live with the start-up; the window only reports them.
namespace cabrivo {

struct Context;

// A key went down on the viewer (a Windows virtual-key code): Escape ends the
// program, an exit key of the options ends it after the service is withdrawn,
// the toggle key steps to the next screen, and afterwards the front end gets
// the focus back.
void ViewerKeyDown(Context& ctx, int virtualKey);

// The viewer window was closed: the program ends unless it is listening for
// further games.
void ViewerClosed(Context& ctx);

}  // namespace cabrivo
