// The fill's order of steps and its endings, against recording fakes.
#include "viewer/fill.h"

#include <gtest/gtest.h>

#include "common/context.h"
#include "common/files.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RecordingWindows;
using test::TempFolder;

class RecordingSteps : public FillSteps {
 public:
  std::vector<std::string> calls;
  Panel shown;  // what ParseCtrlr puts on the labels
  Panel current;
  FillChoice printed;

  void StopTimers() override { calls.push_back("StopTimers"); }
  void RefuseFirstRun() override { calls.push_back("RefuseFirstRun"); }
  void LoadLayout(const std::string& name) override { calls.push_back("LoadLayout " + name); }
  void LoadLights(const std::string& name) override { calls.push_back("LoadLights " + name); }
  void ParseCtrlr() override {
    calls.push_back("ParseCtrlr");
    current = shown;
  }
  Panel& panel() override { return current; }
  void StartScrolling() override { calls.push_back("StartScrolling"); }
  void PrintPicture(const FillChoice& choice) override {
    calls.push_back("PrintPicture");
    printed = choice;
  }
  void StartListening() override { calls.push_back("StartListening"); }
  void ClearDrawing() override { calls.push_back("ClearDrawing"); }
  void NextScreen() override { calls.push_back("NextScreen"); }
};

class RecordingDesktop : public DesktopWindows {
 public:
  std::vector<std::string> calls;
  void GiveFocus(std::uint32_t w) override { calls.push_back("GiveFocus " + std::to_string(w)); }
  void MaximizeWindow(std::uint32_t w) override { calls.push_back("Maximize " + std::to_string(w)); }
  void MakeTopmost(std::uint32_t w) override { calls.push_back("MakeTopmost " + std::to_string(w)); }
};

Panel PanelWith(const std::vector<std::string>& texts) {
  Panel panel;
  for (const std::string& text : texts) {
    PanelLabel label;
    label.text = text;
    panel.labels.push_back(label);
  }
  return panel;
}

struct FillFixture {
  TempFolder folder;
  Context ctx;
  RecordingSteps steps;
  RecordingWindows windows;
  RecordingDesktop desktop;

  FillFixture() {
    folder.Write("layouts/Default.lof", "");
    folder.Write("layouts/sf2.lof", "");
    folder.Write("lights/Default.clf", "");
    ctx.programFolder = folder.path();
    ctx.windows = &windows;
    ctx.desktop = &desktop;
    ctx.run.rom = "sf2";
    ctx.layout.labels.assign(2, LayoutLabel{});
    steps.shown = PanelWith({"", "Jab"});
  }
  void Run() { RunFill(ctx, steps); }
  std::optional<std::vector<std::string>> Found() const {
    return ReadLines(folder.path() / "found.txt");
  }
};

TEST(RunFill, LoadsTheChosenFilesResolvesAndStartsScrolling) {
  FillFixture f;
  f.Run();
  EXPECT_EQ(f.steps.calls, (std::vector<std::string>{"StopTimers", "LoadLayout sf2", "LoadLights Default",
                                                     "ParseCtrlr", "StartScrolling"}));
  EXPECT_EQ(f.ctx.layout.labels[1].Caption, "Jab") << "the scroller restarts from the shown caption";
  EXPECT_FALSE(f.Found());
  EXPECT_TRUE(f.windows.calls.empty());
}

TEST(RunFill, RefusesAnUnconfiguredInstallation) {
  FillFixture f;
  f.ctx.options.FirstRun = true;
  f.Run();
  EXPECT_EQ(f.steps.calls, (std::vector<std::string>{"StopTimers", "RefuseFirstRun"}));
}

TEST(RunFill, EndsEachKindOfRunInItsWay) {
  struct Case {
    const char* name;
    bool justPrint, justLight, listen;
    std::uint32_t focus;
    std::vector<std::string> tail;  // the calls after ParseCtrlr
    std::vector<std::string> windows;
  };
  const std::vector<Case> cases = {
      {"-justprint prints and goes no further", true, false, true, 0,
       {"StartScrolling", "PrintPicture"}, {}},
      {"-justlight ends after the resolution", false, true, false, 0, {}, {"EndProgram 0"}},
      {"-listen starts polling", false, false, true, 0, {"StartScrolling", "StartListening"}, {}},
      {"-setfocus keeps the front end on top", false, false, false, 77, {"StartScrolling"}, {}},
  };
  for (const Case& c : cases) {
    FillFixture f;
    f.ctx.run.justPrint = c.justPrint;
    f.ctx.run.justLight = c.justLight;
    f.ctx.run.listen = c.listen;
    f.ctx.run.focusWindow = c.focus;
    f.Run();
    std::vector<std::string> expected = {"StopTimers", "LoadLayout sf2", "LoadLights Default", "ParseCtrlr"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(f.steps.calls, expected) << c.name;
    EXPECT_EQ(f.windows.calls, c.windows) << c.name;
    EXPECT_EQ(f.desktop.calls, c.focus ? std::vector<std::string>{"MakeTopmost 77"}
                                       : std::vector<std::string>{})
        << c.name;
  }
}

TEST(RunFill, ANoEntryJustLightRunEndsToo) {
  FillFixture f;
  f.ctx.run.justLight = true;
  f.steps.shown = PanelWith({"No Entry Found"});
  f.Run();
  EXPECT_EQ(f.windows.calls, std::vector<std::string>{"EndProgram 0"});
}

TEST(RunFill, NothingFoundWritesFoundTxtAndMovesToTheNextScreen) {
  for (bool reparsed : {false, true}) {
    FillFixture f;
    f.ctx.run.reparsed = reparsed;
    f.steps.shown = PanelWith({"", "", "cpanel.png"});
    f.Run();
    EXPECT_EQ(std::vector<std::string>(f.steps.calls.end() - 3, f.steps.calls.end()),
              (std::vector<std::string>{"StartScrolling", "ClearDrawing", "NextScreen"}));
    EXPECT_EQ(f.Found(), std::vector<std::string>{reparsed ? "NF2" : "NF"});
  }
}

TEST(FoundSomething, TheFirstLabelWithTextDecides) {
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{}, false},
      {{"", ""}, false},
      {{"", "Jab"}, true},
      {{"sf2.png", "Jab"}, false},
      {{"Jab", "sf2.jpg"}, true},
      {{"card.jpg"}, false},
  };
  for (const auto& [texts, found] : cases) {
    EXPECT_EQ(FoundSomething(PanelWith(texts)), found) << testing::PrintToString(texts);
  }
}

TEST(RunFill, AMissingDefaultFileIsReportedAndDefaultStillLoads) {
  FillFixture f;
  std::filesystem::remove(f.folder.path() / "layouts/Default.lof");
  std::filesystem::remove(f.folder.path() / "layouts/sf2.lof");
  testing::internal::CaptureStderr();
  f.Run();
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.steps.calls[1], "LoadLayout Default");
  EXPECT_NE(message.find("layouts/Default.lof is missing"), std::string::npos) << message;
  EXPECT_EQ(message.find("lights/Default.clf"), std::string::npos) << message;
}

}  // namespace
}  // namespace cabrivo
