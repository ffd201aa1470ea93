/*
 * Answers the questions a user can put to the program without starting a viewer: it sorts the
 * argument list into a help, version or batch request or an ordinary run, and supplies the two
 * texts as strings. Nothing is printed here and no state is kept, so the functions can be called
 * in any order and before a Context exists.
 */
#include "startup/usage.h"

#include "common/run_state.h"

namespace cabrivo {

// The first test looks at the front argument alone, the later ones need it to be the sole
// argument. So "--batch --jobs 4" gives kBatch and "--help" gives kUsage, but "sf2 --help" gives
// kNone and stays a run.
InfoRequest InfoRequestOf(const std::vector<std::string>& arguments) {
  // "--batch" may be followed by its own options; BatchOptionsOf reads them.
  if (!arguments.empty() && arguments.front() == "--batch") return InfoRequest::kBatch;
  // An empty list leaves here as kNone, which keeps front() below valid; it is the start without
  // arguments that leads to the editor.
  if (arguments.size() != 1) return InfoRequest::kNone;
  const std::string& only = arguments.front();
  // Compared exactly, case included: "--HELP" matches nothing here and ends as kNone.
  if (only == "--help" || only == "-h" || only == "-?" || only == "--usage") return InfoRequest::kUsage;
  if (only == "--version") return InfoRequest::kVersion;
  if (only == "--batch") return InfoRequest::kBatch;
  return InfoRequest::kNone;
}

// The compiler joins the adjacent literals into one string, so each line carries its own "\n";
// leaving one out would run two lines of the output together. The exit statuses in the last line
// are typed by hand and have to be kept in step with the kExit constants.
std::string UsageText() {
  return "usage: cabrivo [ROM [OPTION]...]\n"
         "  Shows the control panel of the arcade game ROM with what every control does, and lights\n"
         "  the buttons it uses. Without arguments: the layout editor. Options, in any order and case:\n"
         "  -clone PARENT, -cloneof PARENT  the game's parent rom (-cloneof wins)\n"
         "  -driver NAME        the emulator's driver source name\n"
         "  -emu NAME           another emulator's settings (plugins/NAMEoptions.cfg)\n"
         "  -lof FILE, -clf FILE  a layout from layouts/, a light file from lights/\n"
         "  -justprint [FILE]   print the panel into FILE (.png .jpg .bmp .gif, or .json) and end\n"
         "  -moves              with -justprint: the game's first move-list page, not the panel\n"
         "  -justlight          only set the lamps, then end\n"
         "  --explain           print each control's codes and where they came from, then end\n"
         "  -nolight            light nothing for this game\n"
         "  -position X,Y[,W,H] place the viewer, in screen pixels\n"
         "  -setfocus WINDOW    hand the focus back to the front end's X11 window\n"
         "  -listen MS          keep running and take new command lines from clo.txt\n"
         "  -show 0             prepare the viewer but keep it hidden\n"
         "  -ahk [MS]           show at once and pause before loading\n"
         "  -debug              trace every step to the debug window and to standard error\n"
         "  -quit               end at once, and end the running viewer\n"
         "  --help, --version   this text; the version\n"
         "       cabrivo --batch [--jobs N] [--skip-unchanged]\n"
         "  Reads command lines from standard input, one per line (\"sf2 -justprint out/sf2.png\"),\n"
         "  runs each -justprint or -justlight line in turn as a run of its own would, and prints\n"
         "  one status line per line: \"ok FILE\" (\"ok ROM\" for -justlight) or \"error REASON\".\n"
         "  A line with -quit ends the batch. Exit status 1 when any line failed. N lines run at\n"
         "  once (default: the number of cores); the status lines keep the input's order. MAME is\n"
         "  asked once for all its machines (-listclones, -ls, -ll; -listxml from the 101st game\n"
         "  that needs it), not per game.\n"
         "  Standard error shows the progress on a terminal and ends with \"N written, N failed,\n"
         "  N skipped\". --skip-unchanged: a -justprint file newer than every input its run read\n"
         "  is left as it is (\"ok FILE\", counted as skipped). Inputs: options.cfg and the\n"
         "  emulator's options file, the files of \"data files/\" it reads (controls.ini, std.ini,\n"
         "  colors.ini, control maps), the layout and its pictures, the light file, MAME's\n"
         "  mame.ini, default.cfg, the game's .cfg and the controller file, command.dat (-moves),\n"
         "  and the emulator's program file (its answers); not cabrivo itself.\n"
         "While a viewer runs, a later start hands it its command line and ends (-next turns\n"
         "  the viewer one screen); -justprint and -justlight runs work on their own.\n"
         "Exit status: 0 shown, printed or lit; 1 could not do its job; 2 unusable command line.\n";
}

// Taken from the default of a newly made RunState, not from a running one: the value Main assigns
// to run.version has no effect on this text, so a new version has to be entered in both places.
std::string VersionText() { return "cabrivo " + RunState{}.version + "\n"; }

}  // namespace cabrivo
