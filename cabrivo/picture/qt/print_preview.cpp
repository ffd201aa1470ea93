/*
 * Carries out the print step: it works out the placement, file and format, then either writes the
 * JSON report or draws the panel offscreen and saves it. For a picture, PreparedCanvas lays the
 * background on a canvas, PaintLabels draws the labels over it in panel order, and the canvas
 * writes itself to the file. PrintMemory carries the canvas and the drawn background to the next
 * picture, so a batch with the same background and size skips loading and stretching it again.
 * PrintPreview draws the same labels into a QImage and writes no file.
 */
#include "picture/qt/print_preview.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <cstring>

#include "common/context.h"
#include "picture/qt/freeimage_io.h"
#include "picture/qt/pictures.h"
#include "picture/qt/qt_text_measurer.h"
#include "viewer/layout_file.h"

namespace cabrivo {

namespace {

// Cuts toward zero and does not round: left 10.9 becomes 10, width 20.9 becomes 20.
QRect WholePixels(double left, double top, double width, double height) {
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
               static_cast<int>(height));
}

QRectF PictureBox(const PanelLabel& label) {
  const PanelPicture& picture = label.picture;
  // A width of zero or less means the picture has no box of its own, and the label's rectangle is
  // used.
  if (picture.width > 0) return WholePixels(picture.left, picture.top, picture.width, picture.height);
  return WholePixels(label.left, label.top, label.width, label.height);
}

std::filesystem::path PicturePath(const Context& ctx, const std::filesystem::path& path) {
  return path.is_absolute() ? path : ctx.programFolder / path;
}

}  // namespace

// Offscreen as on a display, the picture has the primary screen's size unless
// "-position " gives one.
QSize ScreenSize() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
  return {800, 600};
}

bool WriteReport(const QJsonDocument& report, const std::filesystem::path& path, std::string& error) {
  QFile file(QString::fromStdString(path.string()));
  // The flush forces buffered bytes out while a failure can still be reported with its reason.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(report.toJson(QJsonDocument::Indented)) < 0 || !file.flush()) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

void PrintLabelImage(QPainter& painter, const std::filesystem::path& path, const QRectF& box) {
  const LabelPictureFormat format = LabelPictureFormatFor(path.string());
  const QImage picture = LoadLabelPicture(path, format);
  if (picture.isNull()) return;
  painter.save();
  // Stretched pixel for pixel, without smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (format == LabelPictureFormat::kGif) {
    const QImage mask = InverseWhiteMask(path);
    if (!mask.isNull()) {
      // Over a drawing of 123456, a red pixel FF0000 has a white mask: OR gives FFFFFF, then AND
      // gives FF0000. A white pixel has a black mask: OR keeps 123456, and AND with FFFFFF keeps
      // it again. Without a mask the picture is drawn plainly, white areas included.
      painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
      painter.drawImage(box, mask);
      painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    }
  }
  painter.drawImage(box, picture);
  painter.restore();
}

void PrintLabelText(QPainter& painter, const PanelLabel& label, TextMeasurer& measurer) {
  const Rgb rgb = ColorFromNumber(label.color);
  painter.save();
  painter.setFont(ToQFont({label.fontName, label.fontSize, label.bold, label.italic}));
  painter.setPen(QColor(rgb.red, rgb.green, rgb.blue));
  // A line that holds a SmartFont break keeps the label's alignment on each part.
  Qt::Alignment alignment = Qt::AlignLeft;
  if (label.alignment == LabelAlignment::kRight) alignment = Qt::AlignRight;
  if (label.alignment == LabelAlignment::kCentred) alignment = Qt::AlignHCenter;
  for (const CaptionLine& line : CaptionLines(label, measurer)) {
    const QRectF box(line.x, line.y, line.width, label.height);
    // The box has the line's own width and the label's height; TextDontClip lets text beyond it
    // show in full, such as lines that run below the label's edge.
    painter.drawText(box, static_cast<int>(alignment | Qt::AlignTop) | Qt::TextDontClip,
                     ToDisplayText(line.text));
  }
  painter.restore();
}

QImage PrintPreview(const Context& ctx, const Panel& panel, const QImage& background) {
  // If the format already matches, the pixels are shared until PaintLabels writes, when Qt makes a
  // copy; the caller's background stays unchanged.
  QImage picture = background.convertToFormat(QImage::Format_RGB32);
  PaintLabels(ctx, panel, picture);
  return picture;
}

void PaintLabels(const Context& ctx, const Panel& panel, QImage& picture) {
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QtTextMeasurer measurer(&picture);
  for (const PanelLabel& label : panel.labels) {
    if (!label.picture.file.empty()) {
      PrintLabelImage(painter, PicturePath(ctx, label.picture.file), PictureBox(label));
    } else {
      PrintLabelText(painter, label, measurer);
    }
  }
}

PrintMemory::PrintMemory() = default;
PrintMemory::~PrintMemory() = default;

namespace {

// The background file as it is now: a rewritten file is loaded again.
std::string BackgroundKey(const std::filesystem::path& file) {
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) return "";
  const auto size = std::filesystem::file_size(file, error);
  const auto time = std::filesystem::last_write_time(file, error);
  if (error) return "";
  // A new size or time gives a new key. The zero bytes keep the parts apart, since a path cannot
  // contain one.
  return file.string() + '\0' + std::to_string(size) + '\0' +
         std::to_string(time.time_since_epoch().count());
}

// The background stretched over black, as the viewer draws it.
void DrawBackground(QImage& surface, const QImage& background) {
  surface.fill(Qt::black);
  if (background.isNull()) return;
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(QPoint(0, 0), surface.size()), background);
}

// The canvas for a picture of `size` with the background on it.
PictureCanvas& PreparedCanvas(PrintMemory& memory, QSize size, const std::function<QImage()>& loadBackground,
                              const std::string& backgroundKey) {
  if (!memory.canvas || memory.canvas->image().size() != size) {
    memory.canvas = std::make_unique<PictureCanvas>(size);
  }
  // This has to be a reference: a QImage copy would detach on the first write, and the canvas's
  // own memory would stay unpainted.
  QImage& surface = memory.canvas->image();
  if (surface.isNull()) return *memory.canvas;
  const std::string key = backgroundKey.empty() ? ""
                                                : backgroundKey + '\0' + std::to_string(size.width()) + 'x' +
                                                      std::to_string(size.height());
  // The empty key needs its own test because baseKey also starts empty and would count as equal.
  if (key.empty() || key != memory.baseKey || memory.base.size() != size) {
    memory.base = QImage(size, QImage::Format_RGB32);
    DrawBackground(memory.base, loadBackground());
    memory.baseKey = key;
  }
  // The base stays without labels; they are painted on the canvas alone. Copying all rows also
  // wipes the previous picture and whatever row order Write left behind. Rows go one by one
  // because the two images may pad theirs differently; 800 pixels take 3200 bytes.
  const auto rowBytes = static_cast<size_t>(size.width()) * 4;
  for (int y = 0; y < size.height(); ++y)
    std::memcpy(surface.scanLine(y), memory.base.constScanLine(y), rowBytes);
  return *memory.canvas;
}

}  // namespace

int QtPanelPrinter::PrintPanel(Context& ctx, const FillChoice& choice) {
  // The background is read as the viewer reads it; a report has no picture.
  const std::filesystem::path background = ctx.panel.background;
  // The qualified name is needed, as the member PrintPanel hides the free functions.
  return cabrivo::PrintPanel(
      ctx, ctx.panel, {choice.layout, choice.lights}, memory_,
      [&] { return LoadPicture(background, false); }, BackgroundKey(background));
}

int PrintPanel(Context& ctx, const Panel& panel, const QImage& background, const PanelReportInfo& info) {
  // The memory lasts for one call and the empty key rules out reuse, so the background is drawn
  // afresh.
  PrintMemory memory;
  return PrintPanel(
      ctx, panel, info, memory, [&] { return background; }, "");
}

int PrintPanel(Context& ctx, const Panel& panel, const PanelReportInfo& info, PrintMemory& memory,
               const std::function<QImage()>& loadBackground, const std::string& backgroundKey) {
  Trace(ctx, "PrintPanel");
  const QSize screen = ScreenSize();
  const WindowPlacement placement = PicturePlacement(ctx.run.position, screen.width(), screen.height());
  const std::filesystem::path file = PrintFilePath(ctx);
  const OutputFormat format = OutputFormatFor(file.string());
  std::string error;
  bool written = false;
  if (format == OutputFormat::kJson) {
    written = WriteReport(PanelReport(ctx, panel, placement, info), file, error);
  } else {
    // Drawn once, into the memory FreeImage saves from.
    PictureCanvas& canvas =
        PreparedCanvas(memory, QSize(placement.width, placement.height), loadBackground, backgroundKey);
    // When the canvas has no memory, painting is skipped and Write supplies the error. An unknown
    // ending also comes this way and is turned down by Write.
    if (!canvas.image().isNull()) PaintLabels(ctx, panel, canvas.image());
    written = canvas.Write(file, format, error);
  }
  if (!written) {
    ReportError(ctx, "cannot write the picture " + file.string() + ": " + error);
    return 1;
  }
  Trace(ctx, "PrintPanel ...Exiting");
  return 0;
}

}  // namespace cabrivo
