#include "movelist/qt/move_list_printer.h"

#include <QJsonArray>
#include <QJsonObject>

#include "common/context.h"
#include "movelist/move_list_page.h"
#include "movelist/move_list_screen.h"
#include "movelist/qt/frm_command.h"
#include "picture/picture_output.h"
#include "picture/qt/freeimage_io.h"
#include "picture/qt/print_preview.h"
#include "picture/qt/qt_text_measurer.h"

namespace cabrivo {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QJsonDocument MoveListJson(const Context& ctx) {
  QJsonArray lines;
  for (const MoveListLineReport& line : MoveListPageReport(ctx)) {
    QJsonArray symbols;
    for (const auto& [symbol, file] : line.symbols) {
      symbols.append(QJsonObject{{"symbol", Text(symbol)}, {"file", Text(file.string())}});
    }
    lines.append(QJsonObject{{"text", Text(line.text)}, {"symbols", symbols}});
  }
  return QJsonDocument(QJsonObject{
      {"game", QJsonObject{{"rom", Text(ctx.run.rom)}, {"description", Text(ctx.game.GameName)}}},
      {"font", QJsonObject{{"face", Text(ctx.moveList.font.face)}, {"size", ctx.moveList.font.pointSize}}},
      {"lines", lines},
  });
}

}  // namespace

int QtMoveListPrinter::PrintMoveList(Context& ctx) {
  Trace(ctx, "PrintMoveList");
  const QSize screen = ScreenSize();
  const WindowPlacement placement = PicturePlacement(ctx.run.position, screen.width(), screen.height());
  QImage surface(QSize(placement.width, placement.height), QImage::Format_RGB32);
  surface.fill(Qt::black);
  // Measured on the picture itself, so the text fits as it is drawn.
  QtTextMeasurer measurer(&surface);
  if (!PrepareMoveListPrint(ctx, measurer, placement.width, placement.height)) return 1;

  const std::filesystem::path file = PrintFilePath(ctx);
  const OutputFormat format = OutputFormatFor(file.string());
  std::string error;
  bool written = false;
  if (format == OutputFormat::kJson) {
    written = WriteReport(MoveListJson(ctx), file, error);
  } else {
    const MoveListPage page = LayoutPage(ctx, measurer, ctx.moveList);
    {
      QPainter painter(&surface);
      painter.translate(placement.width * kMoveListAreaLeft, 0);
      PaintMoveListPage(painter, page, LoadPagePictures(page));
    }
    written = WritePictureFile(surface, file, format, error);
  }
  if (!written) {
    ReportError(ctx, "cannot write the picture " + file.string() + ": " + error);
    return 1;
  }
  return 0;
}

}  // namespace cabrivo
