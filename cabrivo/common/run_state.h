#pragma once
// The command-line results and run flags of the process.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace cabrivo {

struct RunState {
  std::string commandLine;   // trimmed and lower-cased; later a received line
  std::string rawArguments;  // the process arguments joined with single blanks
  std::string rom;
  std::string clone;
  std::string driver;  // without ".c"
  bool driverGiven = false;
  std::string emulator;  // empty means MAME
  std::string lofName;
  std::string clfName;
  std::string position;   // x,y or x,y,w,h in screen pixels
  std::string printFile;  // keeps the case the user typed
  bool justPrint = false;
  bool printMoves = false;  // "-moves": -justprint prints the move list instead of the panel
  bool batchLine = false;   // a line of "--batch": its status line is the only word on stdout
  // "--batch --skip-unchanged": a picture newer than every input the run read
  // is left as it is; outputUpToDate says it was.
  bool skipUnchanged = false;
  bool outputUpToDate = false;
  std::set<std::string> inputsRead;  // with skipUnchanged: every file the run read (NoteInput)
  bool justLight = false;
  bool explain = false;  // "--explain": each control's codes and their source as text, then end
  bool noLight = false;
  bool debugOn = false;
  bool listen = false;
  // clo.txt as it was when listening began (StartListening): a line written
  // before is stale, not the front end's request to this viewer.
  std::string commandFileBefore;
  int listenInterval = 0;  // ms; 0 until "-listen " gives one
  bool showOnStart = true;
  std::uint32_t focusWindow = 0;
  std::uint32_t previousFocusWindow = 0;
  std::uint32_t topmostWindow = 0;  // the front end's window kept above others, until the end
  bool ahkMode = false;
  std::int16_t ahkDelay = 1000;
  std::string version = "3.1 Beta";
  bool reparsed = false;
  std::string lastCommand;
  std::string receivedCommand;
  std::int16_t screenIndex = 0;
  double twipsPerPixel = 0;
  bool quitRequested = false;            // "-quit" was met; the caller ends the program
  std::string lastError;                 // the last error reported to the user (a batch's status line)
  std::set<std::string> reportedErrors;  // what ReportErrorOnce has already said
  // The emulator programs (each with its working folder) this run could not
  // start: its later questions get no answer at once, without another start
  // or another "could not start" line. A new run tries again.
  std::set<std::string> emulatorsNotStarted;
  // The programs whose "-help" this run asked: one that named no version is
  // not asked again.
  std::set<std::string> emulatorVersionsAsked;
  // Lamps of this game handed to a device, and those a device took: a lamp run
  // that could set none of them has failed.
  int lampsTried = 0;
  int lampsSet = 0;
  // Set by EndProgram: the run is over with this status. Nothing of the run
  // goes on after it, even where the host does not end the process at once.
  std::optional<int> exitCode;
};

}  // namespace cabrivo
