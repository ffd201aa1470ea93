#include "viewer/qt/layout_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <cstdio>

#include "common/context.h"
#include "common/files.h"
#include "common/units.h"
#include "picture/qt/print_preview.h"
#include "viewer/fill.h"
#include "viewer/label_fitting.h"
#include "viewer/layout_file.h"
#include "viewer/placement.h"
#include "viewer/qt/pictures.h"
#include "viewer/viewer_keys.h"

namespace cabrivo {

namespace {

static_assert(qt_key::kEscape == Qt::Key_Escape && qt_key::kTab == Qt::Key_Tab &&
              qt_key::kBacktab == Qt::Key_Backtab && qt_key::kBackspace == Qt::Key_Backspace &&
              qt_key::kReturn == Qt::Key_Return && qt_key::kEnter == Qt::Key_Enter &&
              qt_key::kInsert == Qt::Key_Insert && qt_key::kDelete == Qt::Key_Delete &&
              qt_key::kPause == Qt::Key_Pause && qt_key::kPrint == Qt::Key_Print &&
              qt_key::kSysReq == Qt::Key_SysReq && qt_key::kClear == Qt::Key_Clear &&
              qt_key::kHome == Qt::Key_Home && qt_key::kEnd == Qt::Key_End &&
              qt_key::kLeft == Qt::Key_Left && qt_key::kUp == Qt::Key_Up &&
              qt_key::kRight == Qt::Key_Right && qt_key::kDown == Qt::Key_Down &&
              qt_key::kPageUp == Qt::Key_PageUp && qt_key::kPageDown == Qt::Key_PageDown &&
              qt_key::kShift == Qt::Key_Shift && qt_key::kControl == Qt::Key_Control &&
              qt_key::kMeta == Qt::Key_Meta && qt_key::kAlt == Qt::Key_Alt &&
              qt_key::kCapsLock == Qt::Key_CapsLock && qt_key::kNumLock == Qt::Key_NumLock &&
              qt_key::kScrollLock == Qt::Key_ScrollLock && qt_key::kF1 == Qt::Key_F1 &&
              qt_key::kF24 == Qt::Key_F24 && qt_key::kSuperL == Qt::Key_Super_L &&
              qt_key::kSuperR == Qt::Key_Super_R && qt_key::kMenu == Qt::Key_Menu &&
              qt_key::kAltGr == Qt::Key_AltGr && qt_key::kSpace == Qt::Key_Space,
              "the key mapping uses Qt's key numbers");

constexpr int kFillDelayMs = 50;
constexpr int kScrollIntervalMs = 400;

void MakeBlackBorderless(QWidget* window) {
  // A tool window stays out of the task bar.
  window->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, Qt::black);
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  if (QScreen* screen = QGuiApplication::primaryScreen()) window->setGeometry(screen->geometry());
}

QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

Qt::Alignment HorizontalAlignment(std::int16_t alignment) {
  switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

QString DisplayText(const std::string& bytes) { return QString::fromStdString(DecodeForDisplay(bytes)); }

// Text colour, background, alignment, rectangle and text of one label.
void DressLabel(QLabel* label, const LayoutLabel& record, const std::string& bgColor, QSize area) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ToQColor(ColorFromNumber(record.Color)));
  label->setAutoFillBackground(!bgColor.empty());
  if (!bgColor.empty()) palette.setColor(QPalette::Window, ToQColor(ColorFromNumber(bgColor)));
  label->setPalette(palette);
  label->setAlignment(HorizontalAlignment(record.Alignment) | Qt::AlignTop);
  const PixelRect rect = LabelRect(record, area.width(), area.height());
  label->setGeometry(rect.left, rect.top, rect.width, rect.height);
  label->setText(DisplayText(record.InputCode));
}

void PlaceOver(QLabel* image, const QLabel* label) { image->setGeometry(label->geometry()); }

}  // namespace

LayoutView::LayoutView(Context& ctx)
    : PicCard(new QLabel(this)),
      calibration(new QLabel(this)),
      Timer1(new QTimer(this)),
      timSCroll(new QTimer(this)),
      timlisten(new QTimer(this)),
      ctx_(ctx),
      measurer_(this) {
  setObjectName(QStringLiteral("LayoutView"));
  setWindowTitle(QStringLiteral("CB Layout"));
  MakeBlackBorderless(this);
  CLabel.push_back(NewLabel());
  labelImages.push_back(NewLabelImage());
  PicCard->setObjectName(QStringLiteral("PicCard"));
  PicCard->setScaledContents(true);
  PicCard->hide();
  calibration->setObjectName(QStringLiteral("calibration"));
  calibration->hide();

  Timer1->setSingleShot(true);
  Timer1->setInterval(kFillDelayMs);
  connect(Timer1, &QTimer::timeout, this, [this] { FillViewer(ctx_); });
  // Scrolling and listening start at the end of the fill.
  timSCroll->setInterval(kScrollIntervalMs);
  connect(timSCroll, &QTimer::timeout, this, [this] {
    Panel panel = LabelPanel();
    ScrollLabelsTick(ctx_, panel);
    ShowPanel(panel);
  });
  if (ctx_.run.listenInterval > 0) timlisten->setInterval(ctx_.run.listenInterval);

  ctx_.viewer = this;
  ctx_.panel = this;
  Load();
}

LayoutView::~LayoutView() {
  if (ctx_.viewer == this) ctx_.viewer = nullptr;
  if (ctx_.panel == this) ctx_.panel = nullptr;
}

void LayoutView::Load() {
  RunState& run = ctx_.run;
  Timer1->stop();
  if (run.ahkMode) {
    // A front-end script waits for the window before it goes on.
    show();
    QCoreApplication::processEvents();
    if (run.ahkDelay > 0) QThread::msleep(static_cast<unsigned long>(run.ahkDelay));
  }
  // A run that only lights lamps is never shown, so it is not placed.
  if (!run.justLight) PlaceViewerWindow(PositionArguments(run.position));
  run.twipsPerPixel = kTwipsPerPixel;
  PicCard->setGeometry(rect());
  run.screenIndex = 0;
  Timer1->start();
}

std::string LayoutView::PlaceViewerWindow(const std::vector<std::string>& arguments) {
  QSize screen(640, 480);
  if (QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry().size();
  const WindowPlacement placement = ViewerPlacement(arguments, screen.width(), screen.height());
  setGeometry(placement.x, placement.y, placement.width, placement.height);
  // Showing is the start-up's choice: a hidden or lamp-only run stays hidden.
  if (isVisible()) raise();
  return PlacementText(placement);
}

double LayoutView::TextHeight(const std::string& face, double pointSize, const std::string& text) {
  QFont font(QString::fromStdString(face));
  font.setPointSizeF(pointSize);
  return QFontMetricsF(font, this).size(Qt::TextSingleLine, DisplayText(text)).height();
}

int LayoutView::ClientHeight() const { return height(); }

QLabel* LayoutView::NewLabel() {
  auto* label = new QLabel(this);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setAutoFillBackground(false);
  if (!CLabel.empty()) {
    label->setFont(CLabel.front()->font());
    label->setAutoFillBackground(CLabel.front()->autoFillBackground());
  }
  return label;
}

QLabel* LayoutView::NewLabelImage() {
  auto* image = new QLabel(this);
  image->setScaledContents(true);
  image->hide();
  return image;
}

void LayoutView::RemoveLabelsAfterFirst() {
  for (size_t i = 1; i < CLabel.size(); ++i) delete CLabel[i];
  for (size_t i = 1; i < labelImages.size(); ++i) delete labelImages[i];
  CLabel.resize(1);
  labelImages.resize(1);
}

void LayoutView::ShowLayout(const Layout& layout, const std::filesystem::path& background) {
  RemoveLabelsAfterFirst();
  background_ = LoadPicture(background, false);
  update();

  const LayoutSettings& settings = layout.settings;
  QFont font(QString::fromStdString(settings.TFontName));
  font.setPointSizeF(ParseLayoutNumber(settings.FontSize) > 0 ? ParseLayoutNumber(settings.FontSize) : 12);
  QLabel* first = CLabel.front();
  first->setFont(font);
  // The fill shows label 0 once it has a caption.
  first->hide();
  DressLabel(first, layout.labels.front(), settings.BgColor, size());
  PlaceOver(labelImages.front(), first);

  // Later labels lie above earlier ones, and each picture above its label.
  for (size_t i = 1; i < layout.labels.size(); ++i) {
    QLabel* label = NewLabel();
    QLabel* image = NewLabelImage();
    CLabel.push_back(label);
    labelImages.push_back(image);
    label->raise();
    image->raise();
    DressLabel(label, layout.labels[i], settings.BgColor, size());
    label->show();
    PlaceOver(image, label);
  }
  if (PicCard->isVisible()) PicCard->raise();
}

void LayoutView::SetLabelText(std::size_t index, const std::string& text) {
  if (index < CLabel.size()) CLabel[index]->setText(DisplayText(text));
}

void LayoutView::ClearLabelTexts() {
  for (QLabel* label : CLabel) label->clear();
}

void LayoutView::ShowPicCard() {
  PicCard->show();
  PicCard->raise();
}

void LayoutView::HidePicCard() { PicCard->hide(); }

Panel LayoutView::LabelPanel() {
  Panel panel{static_cast<double>(width()), static_cast<double>(height()), {}};
  for (size_t i = 0; i < CLabel.size(); ++i) {
    const QLabel* label = CLabel[i];
    const QFont font = label->font();
    const Qt::Alignment alignment = label->alignment();
    PanelLabel entry;
    entry.text = label->text().toStdString();
    entry.fontName = font.family().toStdString();
    entry.fontSize = font.pointSizeF();
    entry.bold = font.bold();
    entry.italic = font.italic();
    entry.alignment = alignment.testFlag(Qt::AlignRight) ? 1 : alignment.testFlag(Qt::AlignHCenter) ? 2 : 0;
    // The window itself may be hidden (a printing run); what counts is the label's own state.
    entry.visible = !label->isHidden();
    const QRect box = label->geometry();
    entry.left = box.left();
    entry.top = box.top();
    entry.width = box.width();
    entry.height = box.height();
    if (i < labelImages.size()) {
      const QRect image = labelImages[i]->geometry();
      entry.imageLeft = image.left();
      entry.imageTop = image.top();
      entry.imageWidth = image.width();
      entry.imageHeight = image.height();
    }
    panel.labels.push_back(entry);
  }
  return panel;
}

void LayoutView::ShowPanel(const Panel& panel) {
  for (size_t i = 0; i < panel.labels.size() && i < CLabel.size(); ++i) {
    const PanelLabel& entry = panel.labels[i];
    QLabel* label = CLabel[i];
    label->setText(ToDisplayText(entry.text));
    label->setFont(ToQFont({entry.fontName, entry.fontSize, entry.bold, entry.italic}));
    label->setAlignment(HorizontalAlignment(entry.alignment) | Qt::AlignTop);
    label->setGeometry(static_cast<int>(std::lround(entry.left)), static_cast<int>(std::lround(entry.top)),
                       static_cast<int>(std::lround(entry.width)), static_cast<int>(std::lround(entry.height)));
    label->setVisible(entry.visible);
  }
}

void LayoutView::StopFillTimers() {
  Timer1->stop();
  timlisten->stop();
}

void LayoutView::ShowFirstRunWarning() {
  // Without a display nobody could close a message box, so the warning goes
  // to standard error.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    std::fprintf(stderr, "Cabrivo: %s %s\n", kFirstRunTitle, kFirstRunMessage);
    return;
  }
  QMessageBox::warning(nullptr, QString::fromUtf8(kFirstRunTitle), QString::fromUtf8(kFirstRunMessage));
}

void LayoutView::StartScrolling() { timSCroll->start(); }

void LayoutView::StartListening() {
  if (timlisten->interval() > 0) timlisten->start();
}

void LayoutView::ClearDrawing() {
  background_ = QImage();
  update();
}

int LayoutView::PrintPicture(const FillChoice& choice) {
  timSCroll->stop();
  return PrintPanel(ctx_, LabelPanel(), background_, {choice.layout, choice.lights});
}

std::string LayoutView::Text(int label) const {
  return HasLabel(label) ? CLabel[label]->text().toStdString() : std::string();
}

void LayoutView::SetText(int label, const std::string& text) {
  if (HasLabel(label)) SetLabelText(static_cast<size_t>(label), text);
}

void LayoutView::SetAutoSize(int label, bool on) {
  // A label keeps its layout rectangle unless it is asked to follow its text.
  if (HasLabel(label) && on) CLabel[label]->adjustSize();
}

void LayoutView::SetTextVisible(int label, bool visible) {
  if (HasLabel(label)) CLabel[label]->setVisible(visible);
}

void LayoutView::ClearImage(int label) {
  if (!HasLabel(label)) return;
  labelImages[label]->clear();
  labelImages[label]->hide();
}

void LayoutView::ShowImage(int label, const std::filesystem::path& file, bool pngLoader) {
  if (!HasLabel(label)) return;
  QLabel* box = labelImages[label];
  const QRect area = CLabel[label]->geometry();
  box->setScaledContents(true);
  box->show();
  box->raise();
  ShowImageInBox(file, box, area.height(), area.width(), area.top(), area.left(), pngLoader);
}

void LayoutView::ShowCard(const std::filesystem::path& file, bool pngLoader) {
  ShowImageInBox(file, PicCard, height(), width(), 0, 0, pngLoader);
}

void LayoutView::FitLabels() { cabrivo::FitLabels(ctx_); }
void LayoutView::CenterLabels() { cabrivo::CenterLabels(ctx_); }

void LayoutView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (background_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), background_);
}

void LayoutView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PicCard->setGeometry(rect());
}

void LayoutView::keyPressEvent(QKeyEvent* event) {
  const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
  ViewerKeyDown(ctx_, VirtualKeyCode(event->key(), keypad));
}

void LayoutView::closeEvent(QCloseEvent* event) {
  event->accept();
  ViewerClosed(ctx_);
}

void LayoutView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A printing or lamp-only run has nothing to show.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      (ctx_.run.justPrint || ctx_.run.justLight)) {
    hide();
  }
}

Blanker::Blanker() {
  setObjectName(QStringLiteral("blanker"));
  MakeBlackBorderless(this);
}

}  // namespace cabrivo
