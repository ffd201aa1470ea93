/*
 * Writes the whole move list to files without opening a window. PrintMoveList has the list
 * prepared for the picture's size, collects the first line of every page, and then writes either
 * one JSON report or one picture per page. Both ways step through the pages by setting
 * ctx.moveList.CurrentLine, which the report and the layout read, so the list is left at the last
 * page handled. The exit value is 0 on success and 1 on failure.
 */
#include "movelist/qt/move_list_printer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cstdio>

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

// One page as an array, taken from the page at CurrentLine; the caller must set that first. A
// symbol without a picture gets an empty file string.
QJsonArray PageJson(const Context& ctx) {
  QJsonArray lines;
  for (const MoveListLineReport& line : MoveListPageReport(ctx)) {
    QJsonArray symbols;
    for (const auto& [symbol, file] : line.symbols) {
      symbols.append(QJsonObject{{"symbol", Text(symbol)}, {"file", Text(file.string())}});
    }
    lines.append(QJsonObject{{"text", Text(line.text)}, {"symbols", symbols}});
  }
  return lines;
}

// Every page's lines: "lines" all of them in order, "pages" each page's.
QJsonDocument MoveListJson(Context& ctx, const std::vector<int>& starts) {
  QJsonArray lines;
  QJsonArray pages;
  for (const int start : starts) {
    ctx.moveList.CurrentLine = start;
    const QJsonArray page = PageJson(ctx);
    // Each line goes in twice, once into the flat list and once inside its page's array.
    for (const QJsonValue& line : page) lines.append(line);
    pages.append(page);
  }
  return QJsonDocument(QJsonObject{
      {"game", QJsonObject{{"rom", Text(ctx.run.rom)}, {"description", Text(ctx.game.GameName)}}},
      {"font", QJsonObject{{"face", Text(ctx.moveList.font.face)}, {"size", ctx.moveList.font.pointSize}}},
      {"lines", lines},
      {"pages", pages},
  });
}

// One picture per page; the number written, or 0 with the reason in `error`.
int WritePages(Context& ctx, const std::vector<int>& starts, QImage& surface,
               const std::filesystem::path& file, OutputFormat format, std::string& error) {
  QtTextMeasurer measurer(&surface);
  int written = 0;
  for (const int start : starts) {
    ctx.moveList.CurrentLine = start;
    // One image serves every page, so the page before must be wiped; a new QImage also starts with
    // undefined pixels.
    surface.fill(Qt::black);
    const MoveListPage page = LayoutPage(ctx, measurer, ctx.moveList);
    {
      // The inner block ends the painter before the image is written and before the next page
      // fills it.
      QPainter painter(&surface);
      // The same left margin as the window's output area; for a width of 1000 it is 50 pixels.
      painter.translate(surface.width() * kMoveListAreaLeft, 0);
      PaintMoveListPage(painter, page, LoadPagePictures(page));
    }
    // The count so far plus one is the page number: the first page gets the plain file name, the
    // second "-2".
    const std::filesystem::path pageFile = PageFilePath(file, written + 1);
    if (!WritePictureFile(surface, pageFile, format, error)) {
      error = pageFile.string() + ": " + error;
      // Stops at the first failure. Pages written before it stay on disk, although the result is
      // 0.
      return 0;
    }
    ++written;
  }
  return written;
}

}  // namespace

int QtMoveListPrinter::PrintMoveList(Context& ctx) {
  Trace(ctx, "PrintMoveList");
  const QSize screen = ScreenSize();
  const WindowPlacement placement = PicturePlacement(ctx.run.position, screen.width(), screen.height());
  // The surface has the full placement size; PrepareMoveListPrint narrows the text area to its
  // fraction of that width.
  QImage surface(QSize(placement.width, placement.height), QImage::Format_RGB32);
  // Measured on the picture itself, so the text fits as it is drawn.
  QtTextMeasurer measurer(&surface);
  // The missing move list has already been reported there, so only the exit value is left to give.
  if (!PrepareMoveListPrint(ctx, measurer, placement.width, placement.height)) return 1;
  // Found once, before anything is written, so the JSON report and the pictures split the list at
  // the same lines.
  const std::vector<int> starts = PageStarts(ctx.moveList);
  const std::filesystem::path file = PrintFilePath(ctx);
  // The file name alone decides between the JSON report and pictures.
  const OutputFormat format = OutputFormatFor(file.string());
  std::string error;
  if (format == OutputFormat::kJson) {
    if (!WriteReport(MoveListJson(ctx, starts), file, error)) {
      ReportError(ctx, "cannot write the picture " + file.string() + ": " + error);
      return 1;
    }
    return 0;
  }
  const int pages = WritePages(ctx, starts, surface, file, format, error);
  // PageStarts gives at least one page, so 0 can only mean a failed write.
  if (pages == 0) {
    ReportError(ctx, "cannot write the picture " + error);
    return 1;
  }
  // A front end learns how many pictures to show; a batch's stdout is its status lines.
  if (!ctx.run.batchLine) std::printf("%d\n", pages);
  return 0;
}

}  // namespace cabrivo
