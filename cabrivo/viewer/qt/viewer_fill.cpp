#include "viewer/qt/viewer_fill.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

#include "common/context.h"
#include "lights/light_files.h"
#include "picture/qt/print_preview.h"
#include "viewer/label_fitting.h"

namespace cabrivo {

namespace {

constexpr int kScrollIntervalMs = 400;

bool Offscreen() { return QGuiApplication::platformName() == QStringLiteral("offscreen"); }

void EndProgram(Context& ctx, int code) {
  if (ctx.windows) ctx.windows->EndProgram(code);
}

}  // namespace

ViewerFill::ViewerFill(Context& ctx, QWidget& viewer, QTimer& timer1, QTimer& scrollTimer)
    : ctx_(ctx), viewer_(viewer), timer1_(timer1), scrollTimer_(scrollTimer) {}

void ViewerFill::StopTimers() { timer1_.stop(); }

void ViewerFill::RefuseFirstRun() {
  // Without a display nobody could close the message box, so it goes to
  // standard error instead.
  if (Offscreen()) {
    std::fprintf(stderr, "Cabrivo: %s: %s\n", kFirstRunTitle, kFirstRunMessage);
  } else {
    QMessageBox::warning(nullptr, QString::fromUtf8(kFirstRunTitle), QString::fromUtf8(kFirstRunMessage));
  }
  EndProgram(ctx_, 0);
}

void ViewerFill::LoadLayout(const std::string& name) {
  // The layout file's labels arrive with the layout reader.
  Trace(ctx_, "LoadLayout " + name);
  panel_.width = viewer_.width();
  panel_.height = viewer_.height();
}

void ViewerFill::LoadLights(const std::string& name) { cabrivo::LoadLights(ctx_, name, "viewer"); }

void ViewerFill::ParseCtrlr() { Trace(ctx_, "ParseCtrlr"); }

void ViewerFill::StartScrolling() {
  scrollTimer_.setInterval(kScrollIntervalMs);
  scrollTimer_.start();
}

void ViewerFill::Scroll() {
  ScrollLabelsTick(ctx_, panel_);
  viewer_.update();
}

void ViewerFill::PrintPicture(const FillChoice& choice) {
  scrollTimer_.stop();
  const QImage background = DrawLayoutBackground(ctx_, viewer_.size());
  PanelReportInfo info{choice.layout, choice.lights};
  EndProgram(ctx_, PrintPanel(ctx_, panel_, background, info));
}

void ViewerFill::StartListening() {
  // The poll of clo.txt arrives with listen mode.
}

void ViewerFill::ClearDrawing() { viewer_.update(); }

void ViewerFill::NextScreen() {
  // The picture screens and the move list arrive with the viewer's screen cycle.
  Trace(ctx_, "NextScreen");
}

}  // namespace cabrivo
