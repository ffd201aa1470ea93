// The editor's label area paints every picture format the viewer shows as its
// background (PNG in 8 and 24 bits among them), and says on its status line
// when a background cannot be shown instead of leaving a silent grey area.
#include "editor/qt/editor_canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <cstdlib>

#include "common/context.h"
#include "editor/layout_editor.h"
#include "support/recording_prompts.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

// Four colours in quadrants, so a stretched or missing picture shows.
QImage Quadrants(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  const QColor colors[] = {QColor(32, 96, 192), QColor(192, 48, 48), QColor(48, 160, 64),
                           QColor(224, 208, 32)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.setPixelColor(x, y, colors[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    }
  }
  return picture;
}

bool Near(const QColor& a, const QColor& b) {
  constexpr int kJpegSlack = 24;
  return std::abs(a.red() - b.red()) <= kJpegSlack && std::abs(a.green() - b.green()) <= kJpegSlack &&
         std::abs(a.blue() - b.blue()) <= kJpegSlack;
}

class EditorCanvasTest : public ::testing::Test {
 protected:
  EditorCanvasTest() {
    ctx.programFolder = program.path();
    fs::create_directories(program.path() / "layouts/images");
    // The label area of a new editor, 640 x 427 pixels, with no label over the picture.
    canvas.setFixedSize(640, 427);
    ctx.editor.labels.front().look.visible = false;
    canvas.onStatus = [this](const QString& text) { status = text; };
  }
  QImage Painted(const std::string& background) {
    ctx.layout.settings.BgImage = background;
    status = QStringLiteral("unchanged");
    canvas.PaintBackground(true);
    return canvas.grab().toImage();
  }

  test::TempFolder program;
  Context ctx;
  test::RecordingPrompts prompts;
  EditorCanvas canvas{ctx, prompts, nullptr};
  QString status;
};

TEST_F(EditorCanvasTest, PaintsEveryFormatTheViewerShows) {
  const QImage picture = Quadrants(80, 60);
  const fs::path images = program.path() / "layouts/images";
  struct Case {
    const char* name;
    QImage image;
  } cases[] = {
      {"panel24.png", picture},
      {"panel8.png", picture.convertToFormat(QImage::Format_Indexed8)},
      {"panel.jpg", picture},
      {"panel.bmp", picture},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.image.save(QString::fromStdString((images / c.name).string()))) << c.name;
    const QImage shown = Painted(c.name);
    EXPECT_TRUE(status.isEmpty()) << c.name << ": " << status.toStdString();
    // The picture covers the label area: each quadrant's middle has its colour.
    const double sx = canvas.width() / 80.0;
    const double sy = canvas.height() / 60.0;
    for (const QPoint at : {QPoint(20, 15), QPoint(60, 15), QPoint(20, 45), QPoint(60, 45)}) {
      const QColor want = picture.pixelColor(at);
      const QColor got = shown.pixelColor(static_cast<int>(at.x() * sx), static_cast<int>(at.y() * sy));
      EXPECT_TRUE(Near(got, want)) << c.name << " at " << at.x() << "," << at.y() << ": "
                                   << got.name().toStdString() << " not " << want.name().toStdString();
    }
  }
}

TEST_F(EditorCanvasTest, SaysWhenTheBackgroundCannotBeShown) {
  program.Write("layouts/images/broken.png", "not a picture");
  for (const char* background : {"broken.png", "missing.jpg"}) {
    Painted(background);
    EXPECT_TRUE(status.contains(QStringLiteral("cannot be shown")))
        << background << ": " << status.toStdString();
    EXPECT_TRUE(status.contains(QString::fromLatin1(background))) << status.toStdString();
  }
}

// Highlight mode draws a border round every label; a press takes it as the
// label's own and its release gives it up, whichever button it was (the right
// one also opens the label's options).
TEST_F(EditorCanvasTest, EitherButtonsReleaseRunsTheReleaseStep) {
  ctx.editor.labels.front().look.visible = true;  // 8..38 x 8..22 pixels
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    ToggleHighlight(ctx);
    ASSERT_TRUE(ctx.editor.labels.front().border);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const QPointF at(20, 15);
      QMouseEvent event(type, at, canvas.mapToGlobal(at), button,
                        type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&canvas, &event);
    }
    EXPECT_FALSE(ctx.editor.labels.front().border) << "button " << button;
    EXPECT_EQ(ctx.editor.drag, DragMode::kNone);
    ToggleHighlight(ctx);
  }
}

}  // namespace
}  // namespace cabrivo
