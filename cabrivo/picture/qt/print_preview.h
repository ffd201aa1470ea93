#pragma once
// "-justprint": the prepared panel drawn offscreen and written to a file.
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/panel.h"
#include "common/viewer_window.h"
#include "picture/picture_output.h"
#include "picture/qt/panel_report.h"

namespace cabrivo {

struct Context;
class TextMeasurer;

// The panel drawn over the background, at the background's size: every
// label's picture when it has one, its caption otherwise.
QImage PrintPreview(const Context& ctx, const Panel& panel, const QImage& background);

// The same, painted into `picture` itself.
void PaintLabels(const Context& ctx, const Panel& panel, QImage& picture);

// Draws a picture file stretched into the box; white areas of a GIF let the
// drawing beneath show through.
void PrintLabelImage(QPainter& painter, const std::filesystem::path& path, const QRectF& box);

// Draws a caption word-wrapped and aligned in its label, in the label's
// font and colour.
void PrintLabelText(QPainter& painter, const PanelLabel& label, TextMeasurer& measurer);

// The whole print step: the placement from "-position ", the file from
// "-justprint", a picture or the JSON report by the file's ending. The
// background picture (null for none) is stretched over black, as the viewer
// draws it. Returns
// the exit code: 0 when the file was written, 1 with a message on standard
// error when it was not.
int PrintPanel(Context& ctx, const Panel& panel, const QImage& background, const PanelReportInfo& info);

// The primary screen's size (800 x 600 without one): a picture's size unless
// "-position " gives one.
QSize ScreenSize();

// Writes a JSON report, indented; false with the reason in `error`.
bool WriteReport(const QJsonDocument& report, const std::filesystem::path& path, std::string& error);

class PictureCanvas;

// What a printer keeps from one picture to the next (a batch): the canvas,
// so no fresh picture-sized memory is cleared for each, and the background
// as last drawn at the picture's size.
struct PrintMemory {
  PrintMemory();
  ~PrintMemory();
  std::unique_ptr<PictureCanvas> canvas;
  std::string baseKey;  // the background file as it was, and the picture's size
  QImage base;
};

// PrintPanel with the memory of earlier pictures: the background is loaded
// and drawn only when `backgroundKey` (empty: never the same) differs from
// the last one's.
int PrintPanel(Context& ctx, const Panel& panel, const PanelReportInfo& info, PrintMemory& memory,
               const std::function<QImage()>& loadBackground, const std::string& backgroundKey);

// The printer of a "-justprint" run: ctx.panel over its background.
class QtPanelPrinter : public PanelPrinter {
 public:
  int PrintPanel(Context& ctx, const FillChoice& choice) override;

 private:
  PrintMemory memory_;
};

}  // namespace cabrivo
