// Printing a prepared panel offscreen: pictures, captions, files and the report.
#include "picture/qt/print_preview.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include "common/context.h"
#include "common/files.h"
#include "picture/qt/freeimage_io.h"
#include "picture/qt/qt_text_measurer.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// A 4 x 4 palette GIF: the left half pure white, the right half red.
void WriteHalfWhiteGif(const std::filesystem::path& path) {
  FIBITMAP* bitmap = FreeImage_Allocate(4, 4, 8);
  RGBQUAD* palette = FreeImage_GetPalette(bitmap);
  palette[0] = RGBQUAD{255, 255, 255, 0};
  palette[1] = RGBQUAD{0, 0, 255, 0};  // blue, green, red order: red
  // Every row is the same, so FreeImage's bottom-up row order makes no difference.
  for (unsigned y = 0; y < 4; ++y) {
    for (unsigned x = 0; x < 4; ++x) {
      BYTE index = x < 2 ? 0 : 1;
      FreeImage_SetPixelIndex(bitmap, x, y, &index);
    }
  }
  // ASSERT_TRUE leaves only this helper, and needs it to return void; the calling test would go
  // on.
  ASSERT_TRUE(FreeImage_Save(FIF_GIF, bitmap, path.c_str(), 0));
  FreeImage_Unload(bitmap);
}

// The same pixels as the GIF above, so a difference between the two printed pictures comes from
// the file format alone.
QImage HalfWhiteImage() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  }
  return image;
}

QImage Filled(QSize size, Qt::GlobalColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

PanelLabel Label(double left, double top, double width, double height, const std::string& text) {
  PanelLabel label;
  label.text = text;
  label.fontName = "Arial";
  label.fontSize = 12;
  label.bold = true;
  label.visible = true;
  label.left = left;
  label.top = top;
  label.width = width;
  label.height = height;
  return label;
}

struct PrintFixture {
  TempFolder folder;
  Context ctx;
  Panel panel;

  PrintFixture() {
    panel.width = 800;
    panel.height = 600;
    ctx.programFolder = folder.path();
    // Both label lists must start empty, so that the first Add gets number 0 in each.
    ctx.layout.labels.clear();
  }
  // Adds one entry to the layout's records and one to the panel's labels, so that the same index
  // means the same control in both. The input code is stored only in the record and the caption
  // only in the label; pushing to one list alone would pair the wrong ones.
  void Add(const PanelLabel& label, const std::string& inputCode, const std::string& color = "16777215",
           const std::string& imagePath = "") {
    LayoutLabel record;
    record.InputCode = inputCode;
    record.Color = color;
    record.Alignment = label.alignment;
    ctx.layout.labels.push_back(record);
    PanelLabel shown = label;
    shown.color = color;
    shown.picture.file = imagePath;
    panel.labels.push_back(shown);
  }
};

TEST(PrintLabelImage, WhiteAreasOfAGifShowTheBackgroundAndOtherPicturesCoverTheirBox) {
  TempFolder folder;
  WriteHalfWhiteGif(folder.path() / "half.gif");
  std::string error;
  ASSERT_TRUE(WritePictureFile(HalfWhiteImage(), folder.path() / "half.png", OutputFormat::kPng, error));

  for (const char* name : {"half.gif", "half.png"}) {
    QImage picture = Filled({100, 100}, Qt::blue);
    {
      // The inner block ends the painter, and with it the drawing, before the pixels are read.
      QPainter painter(&picture);
      PrintLabelImage(painter, folder.path() / name, QRectF(10, 10, 40, 40));
    }
    const bool gif = std::string(name) == "half.gif";
    // The 4 pixel wide picture is stretched tenfold over columns 10 to 49, so its white half
    // covers 10 to 29 and its red half 30 to 49. Column 15 therefore shows the blue background for
    // the GIF and white for the PNG.
    EXPECT_EQ(picture.pixel(15, 30), gif ? qRgb(0, 0, 255) : qRgb(255, 255, 255)) << name;
    EXPECT_EQ(picture.pixel(45, 30), qRgb(255, 0, 0)) << name;
    EXPECT_EQ(picture.pixel(60, 30), qRgb(0, 0, 255)) << name << ": nothing outside the box";
  }
}

TEST(PrintLabelImage, APictureThatCannotBeLoadedIsNotDrawn) {
  TempFolder folder;
  folder.Write("broken.png", "not a picture");
  QImage picture = Filled({20, 20}, Qt::blue);
  QPainter painter(&picture);
  PrintLabelImage(painter, folder.path() / "broken.png", QRectF(0, 0, 20, 20));
  PrintLabelImage(painter, folder.path() / "missing.gif", QRectF(0, 0, 20, 20));
  // The painter is still in scope here, so it is ended by hand before the image is compared.
  painter.end();
  EXPECT_EQ(picture, Filled({20, 20}, Qt::blue));
}

// The rightmost lit column within the rows [top, bottom).
int RightmostLit(const QImage& picture, int top, int bottom) {
  // Stays -1 if nothing in the rows is lit, which fails the lower bounds in the callers.
  int rightmost = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // The threshold passes over the faintest smoothed edges of the letters.
      if (qGray(picture.pixel(x, y)) > 100) rightmost = std::max(rightmost, x);
    }
  }
  return rightmost;
}

TEST(PrintLabelText, RightAlignedLinesAllEndAtTheLabelsRightEdge) {
  QImage picture = Filled({400, 300}, Qt::black);
  PanelLabel label = Label(100, 20, 120, 40, "Fierce Punch Roundhouse Kick Jab");
  label.alignment = LabelAlignment::kRight;
  // The same measurer serves CaptionLines and PrintLabelText, so the lines expected here break
  // where the drawn ones do.
  QtTextMeasurer measurer(&picture);
  const std::vector<CaptionLine> lines = CaptionLines(label, measurer);
  ASSERT_GE(lines.size(), 3u);
  {
    QPainter painter(&picture);
    label.color = "16777215";
    PrintLabelText(painter, label, measurer);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = static_cast<int>(lines[i].y);
    // A line's strip ends where the next line begins; the last line has no next one and gets 20
    // rows.
    const int bottom = i + 1 < lines.size() ? static_cast<int>(lines[i + 1].y) : top + 20;
    const int right = RightmostLit(picture, top, bottom);
    // The right edge is 100 + 120 = 220. The 5 pixels of play below allow for the space a font
    // leaves beside a letter and for faint edges.
    EXPECT_LE(right, 220) << lines[i].text;
    EXPECT_GE(right, 215) << lines[i].text;
  }
  // The label covers rows 20 to 59, so light from row 60 down can only come from lines that ran
  // past it.
  EXPECT_GT(RightmostLit(picture, 60, 300), 0) << "lines run on below the label, unclipped";
}

TEST(PrintLabelText, DrawsInTheLabelsColour) {
  QImage picture = Filled({200, 100}, Qt::black);
  QtTextMeasurer measurer(&picture);
  {
    QPainter painter(&picture);
    PanelLabel label = Label(10, 10, 150, 40, "Punch");
    label.color = "65280";
    PrintLabelText(painter, label, measurer);
  }
  bool green = false;
  for (int y = 0; y < 100 && !green; ++y) {
    // One pure green pixel is enough, since smoothing mixes the letters' edges with the black
    // background.
    for (int x = 0; x < 200; ++x) green = green || picture.pixel(x, y) == qRgb(0, 255, 0);
  }
  EXPECT_TRUE(green);
}

TEST(PrintPanel, WritesControlsPngAtThePositionsSizeWithoutAFileName) {
  PrintFixture f;
  f.ctx.run.position = "0,0,800,600";
  f.Add(Label(10, 10, 100, 30, "Jab"), "KEYCODE_A");
  EXPECT_EQ(PrintPanel(f.ctx, f.panel, Filled({800, 600}, Qt::blue), {}), 0);
  const QImage written = QImage(QString::fromStdString((f.folder.path() / "controls.png").string()));
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.size(), QSize(800, 600));
  // The label ends at 110 across and 40 down, so this point is well clear of it.
  EXPECT_EQ(written.pixel(700, 500), qRgb(0, 0, 255)) << "the background";
}

TEST(PrintPanel, WritesEachPictureFormatByItsEnding) {
  // Each format is recognised by its first bytes, not by its name. The \x89 escape ends at the P
  // because that is no hex digit; a letter from A to F there would be taken into the number.
  const std::vector<std::pair<std::string, std::string>> formats = {
      {"panel.png", "\x89PNG"}, {"panel.JPG", "\xFF\xD8"}, {"panel.bmp", "BM"}, {"panel.gif", "GIF8"}};
  for (const auto& [name, signature] : formats) {
    PrintFixture f;
    f.ctx.run.position = "0,0,320,200";
    f.ctx.run.printFile = (f.folder.path() / name).string();
    f.Add(Label(10, 10, 100, 30, "Jab"), "KEYCODE_A");
    ASSERT_EQ(PrintPanel(f.ctx, f.panel, Filled({320, 200}, Qt::darkBlue), {}), 0) << name;
    const auto bytes = ReadFileBytes(f.folder.path() / name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(bytes->substr(0, signature.size()), signature) << name;
    // Decoding the whole file again catches one that has the right signature but is cut short or
    // has the wrong size.
    EXPECT_EQ(QImage(QString::fromStdString((f.folder.path() / name).string())).size(), QSize(320, 200))
        << name;
  }
}

TEST(PrintPanel, AFileThatCannotBeWrittenIsReportedAndTheRunStillEnds) {
  // Three ways to fail: the folder is missing, the ending stands for no format, and a closing
  // slash makes the name a folder's.
  for (const char* name : {"no such folder/panel.png", "panel.txt", "panel.json/"}) {
    PrintFixture f;
    f.ctx.run.position = "0,0,100,100";
    f.ctx.run.printFile = (f.folder.path() / name).string();
    // Standard error is captured around this one call and handed back before the checks.
    testing::internal::CaptureStderr();
    const int code = PrintPanel(f.ctx, f.panel, Filled({100, 100}, Qt::black), {});
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << name;
    EXPECT_NE(message.find("cannot write"), std::string::npos) << name;
    EXPECT_FALSE(std::filesystem::exists(f.folder.path() / name)) << name;
  }
}

TEST(PrintPanel, TheJsonReportListsLabelsLampsAndUnmappedControls) {
  PrintFixture f;
  f.ctx.run.rom = "sf2";
  f.ctx.run.position = "0,0,640,480";
  f.ctx.run.printFile = (f.folder.path() / "panel.json").string();
  f.ctx.game.Section = "sf2";
  f.ctx.game.GameName = "Street Fighter II";
  // The list begins with a line end, and the report must not turn that into an empty first entry.
  f.ctx.game.UnmappedList = "\r\nTaunt=KEYCODE_T\r\nCoin=KEYCODE_5";
  PanelLabel jab = Label(10, 20, 100, 30, "Jab");
  jab.alignment = LabelAlignment::kCentred;
  f.Add(jab, "KEYCODE_LCONTROL", "255");
  PanelLabel logo = Label(200, 20, 50, 50, "");
  // A hidden label still belongs in the report; it is only marked as not visible.
  logo.visible = false;
  f.Add(logo, "*Logo", "0", "/pics/logo.png");
  // Entry 0 isn't a lamp: three entries give two lamps in the report, the first of them from
  // defs[1].
  f.ctx.lights.defs.resize(3);
  f.ctx.lights.defs[1].Device = "LB1";
  f.ctx.lights.defs[1].InputCode = "KEYCODE_LCONTROL";
  f.ctx.lights.defs[2].Device = "KBD";
  // Only the first lamp is marked as set. The other has a device but no state, which the report
  // must give as null and not as 0, since 0 could pass for a lamp that was switched off.
  f.ctx.lights.defs[1].WasSet = true;
  f.ctx.lights.defs[1].SetState = 1;
  f.ctx.lights.defs[1].SetColor = "255,0,0";
  // The first name becomes the report's "layout" and the second its "lightFile".
  PanelReportInfo info{"2PlayerDefault", "Default"};

  ASSERT_EQ(PrintPanel(f.ctx, f.panel, Filled({640, 480}, Qt::black), info), 0);
  QFile file(QString::fromStdString((f.folder.path() / "panel.json").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();

  EXPECT_EQ(report["placement"].toObject()["width"].toInt(), 640);
  EXPECT_EQ(report["layout"].toString(), "2PlayerDefault");
  EXPECT_EQ(report["lightFile"].toString(), "Default");
  EXPECT_EQ(report["game"].toObject()["description"].toString(), "Street Fighter II");
  EXPECT_EQ(report["game"].toObject()["section"].toString(), "sf2");

  const QJsonArray labels = report["labels"].toArray();
  // The size is asserted first, because the checks below index into the array.
  ASSERT_EQ(labels.size(), 2);
  const QJsonObject first = labels[0].toObject();
  EXPECT_EQ(first["number"].toInt(), 0);
  EXPECT_EQ(first["inputCode"].toString(), "KEYCODE_LCONTROL");
  EXPECT_EQ(first["caption"].toString(), "Jab");
  EXPECT_EQ(first["rect"].toObject()["left"].toDouble(), 10);
  EXPECT_EQ(first["font"].toObject()["face"].toString(), "Arial");
  EXPECT_EQ(first["font"].toObject()["size"].toDouble(), 12);
  EXPECT_TRUE(first["font"].toObject()["bold"].toBool());
  // A label's colour number is split into parts, red being the lowest byte, so 255 gives 255, 0,
  // 0. A lamp's colour stays the text it was set with.
  EXPECT_EQ(first["color"].toArray(), (QJsonArray{255, 0, 0}));
  EXPECT_EQ(first["alignment"].toString(), "center");
  EXPECT_TRUE(first["visible"].toBool());
  EXPECT_EQ(labels[1].toObject()["picture"].toString(), "/pics/logo.png");
  EXPECT_FALSE(labels[1].toObject()["visible"].toBool());

  const QJsonArray lamps = report["lamps"].toArray();
  ASSERT_EQ(lamps.size(), 2);
  EXPECT_EQ(lamps[0].toObject()["device"].toString(), "LB1");
  EXPECT_EQ(lamps[0].toObject()["color"].toString(), "255,0,0");
  EXPECT_EQ(lamps[0].toObject()["state"].toInt(), 1);
  EXPECT_TRUE(lamps[1].toObject()["state"].isNull()) << "a lamp nothing set";
  EXPECT_EQ(report["unmapped"].toArray(), (QJsonArray{"Taunt=KEYCODE_T", "Coin=KEYCODE_5"}));
  // A report takes the picture's place: with a json name, the default controls.png must not appear
  // beside it.
  EXPECT_FALSE(std::filesystem::exists(f.folder.path() / "controls.png"));
}

}  // namespace
}  // namespace cabrivo
