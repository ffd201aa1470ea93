#include "viewer/fill.h"

#include <filesystem>
#include <system_error>

#include "common/context.h"
#include "common/files.h"
#include "viewer/layout_choice.h"

namespace cabrivo {

namespace {

// "Default" stands in when no file fits; without it the panel stays empty,
// so the user is told which file to put back.
std::string ChoiceOrDefault(Context& ctx, const std::string& choice, const char* folder,
                            const char* extension) {
  if (!choice.empty()) return choice;
  std::error_code error;
  const std::filesystem::path file =
      ResolveNoCase(ctx.programFolder, std::string(folder) + "/Default" + extension);
  if (!std::filesystem::is_regular_file(file, error)) {
    DebugLine(ctx, std::string("Cabrivo: no file fits this game and ") + folder + "/Default" +
                       extension + " is missing; nothing is loaded from it.");
  }
  return "Default";
}

void CopyCaptionsToRecords(Context& ctx, const Panel& panel) {
  for (size_t i = 0; i < panel.labels.size() && i < ctx.layout.labels.size(); ++i) {
    ctx.layout.labels[i].Caption = panel.labels[i].text;
  }
}

void ReportNothingFound(Context& ctx) {
  const std::filesystem::path file = ctx.programFolder / "found.txt";
  if (!WriteLinesCrLf(file, {ctx.run.reparsed ? "NF2" : "NF"})) {
    DebugLine(ctx, "Cabrivo: cannot write " + file.string());
  }
}

}  // namespace

bool FoundSomething(const Panel& panel) {
  for (const PanelLabel& label : panel.labels) {
    if (label.text.empty()) continue;
    return label.text.find(".jpg") == std::string::npos && label.text.find(".png") == std::string::npos;
  }
  return false;
}

void RunFill(Context& ctx, FillSteps& steps) {
  Trace(ctx, "Timer1");
  steps.StopTimers();
  if (ctx.options.FirstRun) {
    steps.RefuseFirstRun();
    return;
  }

  FillChoice choice;
  choice.layout = ChoiceOrDefault(ctx, ChooseLayout(ctx), "layouts", ".lof");
  Trace(ctx, "Layout " + choice.layout);
  steps.LoadLayout(choice.layout);
  choice.lights = ChoiceOrDefault(ctx, ChooseLightFile(ctx), "lights", ".clf");
  Trace(ctx, "Light file " + choice.lights);
  steps.LoadLights(choice.lights);

  steps.ParseCtrlr();
  // A game without an entry comes back from ParseCtrlr without ending a
  // -justlight run; its lamps are set, so the run ends here too.
  if (ctx.run.justLight) {
    if (ctx.windows) ctx.windows->EndProgram(0);
    return;
  }

  Panel& panel = steps.panel();
  const bool found = FoundSomething(panel);
  CopyCaptionsToRecords(ctx, panel);
  steps.StartScrolling();
  if (ctx.run.focusWindow != 0 && ctx.desktop) ctx.desktop->MakeTopmost(ctx.run.focusWindow);
  if (ctx.run.justPrint) {
    steps.PrintPicture(choice);
    return;
  }
  if (ctx.run.listen) steps.StartListening();
  if (!found) {
    steps.ClearDrawing();
    ReportNothingFound(ctx);
    steps.NextScreen();
  }
  Trace(ctx, "Timer1 ...Exiting");
}

}  // namespace cabrivo
