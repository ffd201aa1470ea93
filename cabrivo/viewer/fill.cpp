#include "viewer/fill.h"

#include <cstdio>
#include <filesystem>

#include "common/context.h"
#include "common/files.h"
#include "common/window_plan.h"
#include "gamedata/controls_database.h"
#include "gamedata/explanation.h"
#include "gamedata/label_images.h"
#include "lights/light_files.h"
#include "lights/light_output.h"
#include "viewer/label_fitting.h"
#include "viewer/layout_choice.h"
#include "viewer/layout_file.h"
#include "viewer/screens.h"

namespace cabrivo {

namespace {

// The pictures the printer draws are the run's inputs too.
void NotePanelPictures(Context& ctx) {
  NoteInput(ctx, ctx.panel.background);
  if (ctx.panel.cardShown) NoteInput(ctx, ctx.panel.card.file);
  for (const PanelLabel& label : ctx.panel.labels) NoteInput(ctx, label.picture.file);
}

// "-justprint" writes the panel, or with "-moves" the game's move list; with
// "--skip-unchanged" a file newer than everything the run read stays as it is.
int Print(Context& ctx, const FillChoice& choice) {
  if (ctx.run.skipUnchanged) {
    NotePanelPictures(ctx);
    ctx.run.outputUpToDate = PrintFileIsUpToDate(ctx);
    if (ctx.run.outputUpToDate) return 0;
  }
  if (ctx.run.printMoves) return ctx.moveListPrinter ? ctx.moveListPrinter->PrintMoveList(ctx) : 1;
  return ctx.printer ? ctx.printer->PrintPanel(ctx, choice) : 1;
}

// "Default" stands in when no file fits; without it the panel stays empty,
// so the user is told which file to put back.
std::string ChoiceOrDefault(Context& ctx, const std::string& choice, const char* folder,
                            const char* extension) {
  if (!choice.empty()) return choice;
  std::error_code error;
  if (!fs::is_directory(ResolveNoCase(ctx.programFolder, folder), error)) {
    ReportError(ctx, "the folder " + (ctx.programFolder / folder).string() +
                         " is missing; nothing is loaded from it.");
  } else if (!IsFile(ResolveNoCase(ctx.programFolder, std::string(folder) + "/Default" + extension))) {
    ReportError(ctx, std::string("no file fits this game and ") + folder + "/Default" + extension +
                         " is missing; nothing is loaded from it.");
  }
  return "Default";
}

void CopyCaptionsToRecords(Context& ctx, const Panel& panel) {
  for (size_t i = 0; i < panel.labels.size() && i < ctx.layout.labels.size(); ++i) {
    ctx.layout.labels[i].Caption = panel.labels[i].text;
  }
}

// Lamps named but none set: every device refused, and it said why on standard error.
int LampRunStatus(Context& ctx) {
  if (ctx.run.lampsTried == 0 || ctx.run.lampsSet > 0) return 0;
  ReportError(ctx, "no lamp of " + ctx.run.rom + " could be set");
  return 1;
}

void ReportNothingFound(Context& ctx) {
  const std::filesystem::path file = ctx.programFolder / "found.txt";
  // Replaced in one step: a front end may read it while another run writes it.
  if (!ReplaceFileContents(file, ctx.run.reparsed ? "NF2\r\n" : "NF\r\n")) {
    ReportError(ctx, "cannot write " + file.string());
  }
}

// The front end's window named by "-setfocus " lies above others while the
// viewer runs; a window named before by another game gives the state up.
void KeepFrontEndOnTop(Context& ctx) {
  RunState& run = ctx.run;
  if (run.focusWindow == 0 || !ctx.desktop) return;
  if (run.topmostWindow != 0 && run.topmostWindow != run.focusWindow)
    ctx.desktop->DropTopmost(run.topmostWindow);
  ctx.desktop->MakeTopmost(run.focusWindow);
  run.topmostWindow = run.focusWindow;
  // The viewer shown at the fill's end must not keep the keyboard from the front end.
  FocusFrontEnd(ctx);
}

// A misspelt or unknown rom otherwise shows an empty panel with no word why;
// whether the emulator was asked as well tells a typo from a gap in the database.
void ReportUnknownGame(Context& ctx) {
  std::string message = "no entry for " + ctx.run.rom + " in the controls database";
  switch (ctx.game.Listing) {
    case EmulatorListing::kUnknown: message += ", and the emulator does not know the game either"; break;
    case EmulatorListing::kNoAnswer: message += ", and the emulator gave no answer about it"; break;
    case EmulatorListing::kNotAsked:
    case EmulatorListing::kListed: break;
  }
  if (ctx.run.justPrint) message += "; the picture says \"No Entry Found\"";
  ReportError(ctx, message);
}

}  // namespace

void FinishLabels(Context& ctx) {
  FitLabels(ctx);
  CheckForImages(ctx);
  CenterLabels(ctx);
  ShowPanel(ctx);
  if (PlanWindows(ctx.run).showAfterFill && ctx.windows) ctx.windows->ShowViewer();
  WritePorts(ctx);
}

bool FoundSomething(const Panel& panel) {
  for (const PanelLabel& label : panel.labels) {
    if (label.text.empty()) continue;
    return label.text.find(".jpg") == std::string::npos && label.text.find(".png") == std::string::npos;
  }
  return false;
}

void FillViewer(Context& ctx) {
  Trace(ctx, "FillViewer");
  const FileChecksOfFill checks(ctx);
  if (ctx.options.FirstRun) {
    // A picture or lamp run has nobody to close a message box: a front end
    // waiting on it would hang.
    if (ctx.viewer && !ctx.run.justPrint && !ctx.run.justLight) {
      ctx.viewer->ShowFirstRunWarning();
    } else {
      ReportError(ctx, std::string(kFirstRunTitle) + " " + kFirstRunMessage);
    }
    // Nothing was shown, printed or lit: a front end must not take this for success.
    return EndProgram(ctx, 1);
  }

  FillChoice choice;
  choice.layout = ChoiceOrDefault(ctx, ChooseLayout(ctx), "layouts", ".lof");
  LoadLayout(ctx, choice.layout, LoadTarget::kViewer);
  choice.lights = ChoiceOrDefault(ctx, ChooseLightFile(ctx), "lights", ".clf");
  ctx.run.lampsTried = ctx.run.lampsSet = 0;
  LoadLights(ctx, choice.lights, LoadTarget::kViewer);

  const bool hasEntry = ParseCtrlr(ctx);
  if (hasEntry) FinishLabels(ctx);
  if (!hasEntry && !ctx.run.printMoves) ReportUnknownGame(ctx);
  // A -justlight run ends here whether or not the game has an entry: its
  // lamps are set, and nothing could end a hidden viewer later.
  if (ctx.run.justLight) return EndProgram(ctx, LampRunStatus(ctx));
  if (ctx.run.explain) {
    std::fputs(ExplainControls(ctx.game).c_str(), stdout);
    return EndProgram(ctx, hasEntry ? 0 : 1);
  }

  const bool found = FoundSomething(ctx.panel);
  CopyCaptionsToRecords(ctx, ctx.panel);
  KeepFrontEndOnTop(ctx);
  if (ctx.run.justPrint) {
    return EndProgram(ctx, Print(ctx, choice));
  }
  if (!found) {
    ctx.panel.background.clear();
    ShowPanel(ctx);
    ReportNothingFound(ctx);
    NextScreen(ctx);
  }
  Trace(ctx, "FillViewer ...Exiting");
}

}  // namespace cabrivo
