/*
 * Draws a finished panel with a caption widget and a picture widget per label over a painted
 * background. ShowPanel drives it: it refreshes the background, matches the number of widgets to
 * the labels, fills each pair by index and puts the card widget on top last. Decoded label and
 * card pictures are kept by file and loader, so repeated draws reuse them. Key presses and closing
 * leave through the events pointer, and the window registers itself in the context while it
 * exists.
 */
#include "viewer/qt/layout_view.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "common/context.h"
#include "common/files.h"
#include "common/units.h"
#include "common/window_plan.h"
#include "picture/qt/pictures.h"
#include "picture/qt/qt_text_measurer.h"
#include "startup/viewer_session.h"
#include "viewer/fill.h"
#include "viewer/layout_file.h"
#include "viewer/placement.h"
#include "viewer/qt/qt_keys.h"
#include "viewer/viewer_keys.h"

namespace cabrivo {

namespace {

QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

Qt::Alignment HorizontalAlignment(LabelAlignment alignment) {
  switch (alignment) {
    case LabelAlignment::kRight: return Qt::AlignRight;
    case LabelAlignment::kCentred: return Qt::AlignHCenter;
    // Any value other than right or centred lands here and reads as left.
    default: return Qt::AlignLeft;
  }
}

// Each value is rounded by itself, so the far edge can differ by a pixel from the rounded sum:
// left 10.4 and width 20.4 give 10 + 20 = 30, although 30.8 would round to 31.
QRect WholePixels(double left, double top, double width, double height) {
  return QRect(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
               static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

QLabel* NewCaption(QWidget* parent) {
  auto* label = new QLabel(parent);
  // Without this Qt guesses the format, and a caption that looks like markup would be drawn as
  // rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

QLabel* NewPictureBox(QWidget* parent) {
  auto* image = new QLabel(parent);
  image->setScaledContents(true);
  image->hide();
  return image;
}

// Text, font, colours, alignment, rectangle and visibility of one caption.
void DrawCaption(QLabel* label, const PanelLabel& entry) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ToQColor(ColorFromNumber(entry.color)));
  // With no back colour the label does not fill itself, so the window's background shows through
  // behind the text.
  label->setAutoFillBackground(!entry.backColor.empty());
  if (!entry.backColor.empty())
    palette.setColor(QPalette::Window, ToQColor(ColorFromNumber(entry.backColor)));
  label->setPalette(palette);
  label->setFont(ToQFont({entry.fontName, entry.fontSize, entry.bold, entry.italic}));
  label->setAlignment(HorizontalAlignment(entry.alignment) | Qt::AlignTop);
  label->setGeometry(WholePixels(entry.left, entry.top, entry.width, entry.height));
  label->setText(ToDisplayText(entry.text));
  label->setVisible(entry.visible);
}

}  // namespace

void MakeBlackBorderless(QWidget* window) {
  // A tool window stays out of the task bar.
  window->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, Qt::black);
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  if (QScreen* screen = QGuiApplication::primaryScreen()) window->setGeometry(screen->geometry());
}

LayoutView::LayoutView(Context& ctx, ViewerEvents* events)
    : PicCard(new QLabel(this)), ctx_(ctx), events_(events) {
  setObjectName(QStringLiteral("LayoutView"));
  setWindowTitle(QStringLiteral("CB Layout"));
  MakeBlackBorderless(this);
  PicCard->setObjectName(QStringLiteral("PicCard"));
  PicCard->setScaledContents(true);
  PicCard->hide();

  ctx_.viewer = this;
  Load();
}

LayoutView::~LayoutView() {
  // Cleared only while it still points here, so a newer viewer that has registered itself in the
  // meantime stays registered.
  if (ctx_.viewer == this) ctx_.viewer = nullptr;
}

void LayoutView::Load() {
  PlaceViewerWindow(PositionArguments(ctx_.run.position));
  // A hidden window gets its resize event only when it is shown, so the card is sized here
  // directly.
  PicCard->setGeometry(rect());
}

std::string LayoutView::PlaceViewerWindow(const std::vector<std::string>& arguments) {
  // The size used when Qt reports no primary screen.
  QSize screen(640, 480);
  if (QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->geometry().size();
  const WindowPlacement placement = ViewerPlacement(arguments, screen.width(), screen.height());
  setGeometry(placement.x, placement.y, placement.width, placement.height);
  // Showing is the start-up's choice: a hidden or lamp-only run stays hidden.
  if (isVisible()) raise();
  // These are the values asked for, not read back from the window.
  return PlacementText(placement);
}

int LayoutView::ClientWidth() const { return width(); }
int LayoutView::ClientHeight() const { return height(); }

// Grows or shrinks both lists together at their ends, so index i means the same label in each and
// existing widgets are reused: going from 3 labels to 5 creates only pairs 3 and 4.
void LayoutView::MatchLabelCount(size_t count) {
  while (CLabel.size() > count) {
    // Deleting a child widget also takes it off its parent, so the window will not delete it a
    // second time.
    delete CLabel.back();
    delete labelImages.back();
    CLabel.pop_back();
    labelImages.pop_back();
  }
  // Later labels lie above earlier ones, and each picture above its label.
  while (CLabel.size() < count) {
    CLabel.push_back(NewCaption(this));
    labelImages.push_back(NewPictureBox(this));
    CLabel.back()->raise();
    labelImages.back()->raise();
  }
}

void LayoutView::ShowBackground(const std::filesystem::path& file) {
  // Only the path is compared, so a redraw with the same background decodes nothing; new content
  // under an unchanged path is not picked up.
  if (file == backgroundFile_) return;
  backgroundFile_ = file;
  background_ = LoadPicture(file, false);
  update();
}

const QPixmap& LayoutView::Picture(const PanelPicture& picture) {
  // One file can be decoded in two ways, so the loader is part of the key.
  const QString key = QString::fromStdString(picture.file.string()) + (picture.pngLoader ? "|png" : "");
  auto at = pictures_.find(key);
  if (at == pictures_.end())
    at = pictures_.insert(key, QPixmap::fromImage(LoadPicture(picture.file, picture.pngLoader)));
  // A failed decode is kept too, as a null pixmap. The reference points into the hash, so use it
  // before another picture is inserted.
  return *at;
}

void LayoutView::ShowPicture(QLabel* box, const PanelPicture& picture) {
  if (picture.file.empty()) {
    box->clear();
    box->hide();
    return;
  }
  // The box stretches its pixmap to its own geometry, so the panel's rectangle alone decides the
  // shape on screen.
  box->setPixmap(Picture(picture));
  box->setGeometry(WholePixels(picture.left, picture.top, picture.width, picture.height));
  box->show();
}

void LayoutView::ShowPanel(const Panel& panel) {
  ShowBackground(panel.background);
  MatchLabelCount(panel.labels.size());
  for (size_t i = 0; i < panel.labels.size(); ++i) {
    DrawCaption(CLabel[i], panel.labels[i]);
    ShowPicture(labelImages[i], panel.labels[i].picture);
  }
  if (panel.cardShown) {
    if (panel.card.file.empty()) {
      PicCard->setGeometry(rect());
    } else {
      ShowPicture(PicCard, panel.card);
    }
    PicCard->show();
    // MatchLabelCount raises new labels to the top, so the card has to be raised again on each
    // draw to cover them.
    PicCard->raise();
  } else {
    PicCard->hide();
  }
}

void LayoutView::ShowFirstRunWarning() {
  // Without a display nobody could close a message box, so the warning goes
  // to standard error.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
    ReportError(ctx_, std::string(kFirstRunTitle) + " " + kFirstRunMessage);
    return;
  }
  QMessageBox::warning(nullptr, QString::fromUtf8(kFirstRunTitle), QString::fromUtf8(kFirstRunMessage));
}

void LayoutView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Qt has already filled the window with its black palette colour here, so without a picture the
  // window stays black.
  if (background_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), background_);
}

void LayoutView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // This also widens a card that was fitted into a smaller rectangle; the next ShowPanel puts it
  // back.
  PicCard->setGeometry(rect());
}

void LayoutView::keyPressEvent(QKeyEvent* event) {
  // The base handler is not called, so the event stays accepted and goes no further. A key without
  // a code is reported as 0.
  if (events_) events_->KeyDown(VirtualKeyCode(KeyPressOf(*event)));
}

void LayoutView::closeEvent(QCloseEvent* event) {
  event->accept();
  if (events_) events_->Closed();
}

Blanker::Blanker() {
  setObjectName(QStringLiteral("blanker"));
  MakeBlackBorderless(this);
  // Only a backdrop: the keyboard stays where it is.
  setAttribute(Qt::WA_ShowWithoutActivating);
}

}  // namespace cabrivo
