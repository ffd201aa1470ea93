// "-justprint" runs of the built program without a display, each in its own
// copy of the program folder (the program finds its files beside itself).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <map>
#include <set>

#include "common/files.h"
#include "common/text.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::RunProgram;
using test::TempFolder;

struct Installation {
  TempFolder folder;
  Installation() { test::CopyInstallation(folder.path()); }
  test::ProgramResult Run(const std::string& arguments) const {
    return RunProgram((folder.path() / "cabrivo").string() + " " + arguments, "", 60);
  }
  QString Path(const std::string& name) const {
    return QString::fromStdString((folder.path() / name).string());
  }
  // Line 4 of options.cfg names the emulator; a program that does not exist
  // keeps the run to what the demo's own files say.
  void WithoutEmulator() const {
    auto lines = ReadLines(folder.path() / "options.cfg");
    ASSERT_TRUE(lines && lines->size() >= 4);
    (*lines)[3] = "/nonexistent/mame";
    ASSERT_TRUE(WriteLinesCrLf(folder.path() / "options.cfg", *lines));
  }
  QJsonObject Report(const std::string& arguments) const {
    const auto result = Run(arguments + " -justprint " + Path("panel.json").toStdString());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    QFile file(Path("panel.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
  }
};

TEST(JustPrint, WithoutAFileNameWritesControlsPngBesideTheProgram) {
  Installation install;
  const auto result = install.Run("sf2 -justprint");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_FALSE(QImage(install.Path("controls.png")).isNull()) << result.output;
}

TEST(JustPrint, WritesThePictureAtThePositionsSizeUnderTheNameAsTyped) {
  Installation install;
  const auto result =
      install.Run("sf2 -JustPrint " + install.Path("Panel.PNG").toStdString() + " -position 0,0,800,600");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(QImage(install.Path("Panel.PNG")).size(), QSize(800, 600)) << result.output;
}

TEST(JustPrint, AJsonNameWritesThePanelReport) {
  Installation install;
  const auto result =
      install.Run("sf2 -justprint " + install.Path("panel.json").toStdString() + " -position 0,0,640,480");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  QFile file(install.Path("panel.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << result.output;
  const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(report["game"].toObject()["rom"].toString(), "sf2");
  EXPECT_EQ(report["placement"].toObject()["height"].toInt(), 480);
  EXPECT_FALSE(report["layout"].toString().isEmpty());
  // The demo's light file for sf2; loading it puts every lamp in its default state.
  EXPECT_EQ(report["lightFile"].toString(), "sf2");
  const QJsonArray lamps = report["lamps"].toArray();
  ASSERT_FALSE(lamps.isEmpty());
  for (const QJsonValue& lamp : lamps) {
    EXPECT_FALSE(lamp.toObject()["state"].isNull()) << lamp.toObject()["number"].toInt();
  }
}

TEST(JustPrint, AFileThatCannotBeWrittenIsReportedAndTheRunEnds) {
  Installation install;
  const auto result = install.Run("sf2 -justprint " + install.Path("missing/panel.png").toStdString());
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("cannot write"), std::string::npos) << result.output;
}

// Whatever the user named or the installation lacks, the run says on
// standard error what was not found and still writes its picture; an
// options.cfg that is there but cannot be read (a named pipe, not waited on)
// ends the run with status 1 and no picture.
TEST(JustPrint, WhatIsNotFoundIsNamedAndTheRunGoesOn) {
  struct Case {
    const char* name;
    std::function<void(const Installation&)> prepare;
    std::string arguments;
    const char* message;
    int exitCode = 0;
  };
  const auto setOption = [](const Installation& install, size_t line, const std::string& value) {
    auto lines = ReadLines(install.folder.path() / "options.cfg");
    ASSERT_TRUE(lines && lines->size() > line);
    (*lines)[line] = value;
    ASSERT_TRUE(WriteLinesCrLf(install.folder.path() / "options.cfg", *lines));
  };
  const std::vector<Case> cases = {
      {"-lof names no file", {}, "-lof nothing.lof", "the named file nothing.lof is not in "},
      {"-clf names no file", {}, "-clf nothing.clf", "the named file nothing.clf is not in "},
      {"-emu names an emulator without options", {}, "-emu zinc", "no options for the emulator \"zinc\""},
      {"no options.cfg", [](const Installation& i) { fs::remove(i.folder.path() / "options.cfg"); }, "",
       "options.cfg: no such file"},
      {"options.cfg is a named pipe",
       [](const Installation& i) {
         fs::remove(i.folder.path() / "options.cfg");
         ASSERT_EQ(mkfifo((i.folder.path() / "options.cfg").c_str(), 0600), 0);
       },
       "", "options.cfg: it is not a regular file", 1},
      {"no layouts folder", [](const Installation& i) { fs::remove_all(i.folder.path() / "layouts"); }, "",
       "layouts is missing"},
      {"MamePath does not exist", [&](const Installation& i) { setOption(i, 2, "/nonexistent/mame/"); }, "",
       "MamePath /nonexistent/mame/ does not exist"},
  };
  for (const Case& c : cases) {
    Installation install;
    install.WithoutEmulator();
    if (c.prepare) c.prepare(install);
    const auto result =
        install.Run("sf2 " + c.arguments + " -justprint " + install.Path("panel.png").toStdString());
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.output;
    EXPECT_NE(result.output.find("Cabrivo: "), std::string::npos) << c.name << ": " << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << c.name << ": " << result.output;
    EXPECT_EQ(QImage(install.Path("panel.png")).isNull(), c.exitCode != 0)
        << c.name << ": " << result.output;
  }
}

TEST(JustPrint, EachDemoGamesCaptionsSitOnItsLayoutsButtons) {
  struct Case {
    const char* rom;
    const char* layout;
    std::map<std::string, std::string> captions;  // input code -> caption shown
  };
  const std::vector<Case> cases = {
      {"sf2",
       "2PlayerDefault",
       {{"KEYCODE_LCONTROL", "Jab Punch"},
        {"KEYCODE_X", "Roundhouse Kick"},
        {"KEYCODE_UP", "Jump"},
        {"KEYCODE_Q", "Fierce Punch"}}},
      // Alternating and mirrored: the mirrored default is the later rule and wins.
      {"pacman", "MirroredDefault", {{"KEYCODE_UP", "Up"}, {"KEYCODE_LEFT", "Left"}}},
      {"bublbobl", "MirroredDefault", {{"KEYCODE_LCONTROL", "Blow Bubble"}, {"KEYCODE_S", "Jump"}}},
      {"gauntlet",
       "4PlayerDefault",
       {{"KEYCODE_LCONTROL", "Fire"}, {"KEYCODE_0_PAD", "Fire"}, {"KEYCODE_DEL_PAD", "Magic"}}},
      {"outrun", "1PlayerDefault", {{"KEYCODE_LEFT", "Steer Left"}, {"KEYCODE_LCONTROL", "Gear Shift"}}},
  };
  for (const Case& c : cases) {
    Installation install;
    install.WithoutEmulator();
    const QJsonObject report = install.Report(c.rom);
    EXPECT_EQ(report["layout"].toString().toStdString(), c.layout) << c.rom;
    std::map<std::string, std::string> shown;
    for (const QJsonValue& value : report["labels"].toArray()) {
      const QJsonObject label = value.toObject();
      const std::string code = label["inputCode"].toString().toStdString();
      if (c.captions.count(code)) shown[code] = label["caption"].toString().toStdString();
      EXPECT_EQ(label["rect"].toObject()["width"].toDouble() > 0, true) << c.rom << " " << code;
    }
    EXPECT_EQ(shown, c.captions) << c.rom;
  }
}

// A remap made in today's MAME menu for one game: MAME 0.251 writes the port's
// tag before its type and the sequence on lines of its own. The caption moves
// to the remapped key, as it does for the same file written type first.
TEST(JustPrint, AGameCfgRemapInEitherAttributeOrderMovesTheCaption) {
  for (const char* port : {"<port tag=\":IN1\" type=\"P1_BUTTON3\" mask=\"64\" defvalue=\"64\">",
                           "<port type=\"P1_BUTTON3\" tag=\":IN1\" mask=\"64\" defvalue=\"64\">"}) {
    Installation install;
    install.WithoutEmulator();
    TempFolder scratch;
    scratch.Write(
        "sf2.cfg",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<mameconfig version=\"10\">\n    <system name=\"sf2\">\n"
        "        <input>\n            " +
            std::string(port) +
            "\n                <newseq type=\"standard\">\n                    KEYCODE_1\n"
            "                </newseq>\n            </port>\n        </input>\n    </system>\n"
            "</mameconfig>\n");
    fs::copy_file(scratch.path() / "sf2.cfg", install.folder.path() / "mame/cfg/sf2.cfg",
                  fs::copy_options::overwrite_existing);
    const QJsonObject report = install.Report("sf2");
    std::map<std::string, std::string> shown;
    for (const QJsonValue& value : report["labels"].toArray()) {
      const QJsonObject label = value.toObject();
      shown[label["inputCode"].toString().toStdString()] = label["caption"].toString().toStdString();
    }
    EXPECT_EQ(shown["KEYCODE_1"], "Fierce Punch") << port;
    EXPECT_EQ(shown["KEYCODE_SPACE"], "") << port;  // its default key
  }
}

}  // namespace
}  // namespace cabrivo

namespace cabrivo {
namespace {

// Without a display, --explain names each of sf2's controls with its codes
// and the file that set them, lists the files read and missing once each,
// and prints no picture.
TEST(Explain, NamesEachOfSf2sControlsItsCodesAndTheirSource) {
  test::TempFolder folder;
  test::CopyInstallation(folder.path());
  const test::ProgramResult result =
      test::RunProgram((folder.path() / "cabrivo").string() + " sf2 --explain", "DISPLAY=", 60);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  for (const char* line : {"P1_BUTTON1 \"Jab Punch\": KEYCODE_LCONTROL", "P2_BUTTON6 \"Roundhouse Kick\": ",
                           "MAME's default (std.ini): ", "Files read:\n"}) {
    EXPECT_TRUE(Contains(result.output, line)) << line << "\n" << result.output;
  }
  // The files read, then those looked for in vain, each named once however
  // many inputs looked for it.
  const std::string files = result.output.substr(result.output.find("Files read:\n"));
  std::set<std::string> named;
  size_t listed = 0;
  for (const std::string& line : Split(files, '\n')) {
    if (!StartsWith(line, "    ")) continue;
    ++listed;
    EXPECT_TRUE(named.insert(line).second) << "named twice: " << line << "\n" << files;
  }
  EXPECT_GT(listed, 2U) << files;
}

}  // namespace
}  // namespace cabrivo
