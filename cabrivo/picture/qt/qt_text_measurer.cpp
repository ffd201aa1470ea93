/*
 * Measures label text through Qt's font metrics. The three measuring methods convert the font with
 * ToQFont and the UTF-8 text with ToDisplayText, then ask metrics built anew on each call for
 * device_, or for the screen when it is null. A device passed in must therefore still exist at
 * every call.
 */
#include "picture/qt/qt_text_measurer.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

namespace cabrivo {

namespace {

// Taller than any label; the height of the wrapped text is what is asked.
constexpr double kUnboundedHeight = 1e6;

QFontMetricsF Metrics(const QFont& font, QPaintDevice* device) {
  return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

}  // namespace

QFont ToQFont(const FontSpec& font) {
  QFont result(QString::fromStdString(font.face));
  // Qt accepts only sizes above zero, so zero or less keeps QFont's default size.
  if (font.pointSize > 0) result.setPointSizeF(font.pointSize);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  return result;
}

QString ToDisplayText(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

double QtTextMeasurer::LineWidth(const FontSpec& font, std::string_view text) {
  const QFontMetricsF metrics = Metrics(ToQFont(font), device_);
  double widest = 0;
  for (const QString& line : ToDisplayText(text).split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  return widest;
}

double QtTextMeasurer::WrappedHeight(const FontSpec& font, std::string_view text, double width) {
  const QFontMetricsF metrics = Metrics(ToQFont(font), device_);
  const QString shown = ToDisplayText(text);
  // An empty label still holds one line, as the label that draws it does.
  if (shown.isEmpty()) return metrics.height();
  // A width of zero or less turns wrapping off: only "\n" starts a new line then, in a box of
  // practically unlimited width.
  const int flags = width > 0 ? Qt::TextWordWrap : 0;
  const double boxWidth = width > 0 ? width : kUnboundedHeight;
  return metrics.boundingRect(QRectF(0, 0, boxWidth, kUnboundedHeight), flags, shown).height();
}

double QtTextMeasurer::LineHeight(const FontSpec& font, std::string_view text) {
  // TextSingleLine treats line breaks as blanks, so a caption of three lines still gives the
  // height of one.
  return Metrics(ToQFont(font), device_).size(Qt::TextSingleLine, ToDisplayText(text)).height();
}

}  // namespace cabrivo
