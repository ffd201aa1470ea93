#pragma once
// The viewer's fill, run once by Timer1 for each viewer window: choose and
// load the layout and the light file, resolve the game's controls onto the
// labels, then scroll, print, listen, or report that nothing was found.
#include <cstdint>
#include <string>

#include "viewer/panel.h"

namespace cabrivo {

struct Context;

// The layout and light file the fill loaded (with "Default" when no file fit).
struct FillChoice {
  std::string layout;
  std::string lights;
};

// What the fill drives: the loading and resolving procedures and the viewer
// window that holds the labels.
class FillSteps {
 public:
  virtual ~FillSteps() = default;
  // Timer1 and timlisten.
  virtual void StopTimers() = 0;
  // The "Configuration Eror!" warning; the program ends when it is closed.
  virtual void RefuseFirstRun() = 0;
  virtual void LoadLayout(const std::string& name) = 0;
  virtual void LoadLights(const std::string& name) = 0;
  // Resolves every control onto the labels, lights the lamps, fits the text
  // and shows the viewer; ends a -justlight run of a game with an entry.
  virtual void ParseCtrlr() = 0;
  // The labels as ParseCtrlr left them.
  virtual Panel& panel() = 0;
  virtual void StartScrolling() = 0;
  // Renders the panel into the -justprint file and ends the program.
  virtual void PrintPicture(const FillChoice& choice) = 0;
  virtual void StartListening() = 0;
  // Clears what is drawn on the viewer (the background).
  virtual void ClearDrawing() = 0;
  virtual void NextScreen() = 0;
};

inline constexpr char kFirstRunMessage[] =
    "This is your first time running Cabrivo.  You need to configure it before use.  "
    "Please run the Exe again without any command line options.";
inline constexpr char kFirstRunTitle[] = "Configuration Eror!";

void RunFill(Context& ctx, FillSteps& steps);

// Something was found when the first label with text shows a caption rather
// than a picture's file name.
bool FoundSomething(const Panel& panel);

}  // namespace cabrivo
