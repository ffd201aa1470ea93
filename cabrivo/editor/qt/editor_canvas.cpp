/*
 * Draws the editor's labels over a cached background and turns mouse events into calls on the
 * editing rules. Label geometry is in twips while Qt works in pixels, so positions are converted
 * on the way in and rectangles on the way out. A press records the label in pressed_, moves then
 * go to that label while a drag mode is active, and the release ends it. The label state itself
 * lives in ctx.editor, which painting reads afresh.
 */
#include "editor/qt/editor_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/context.h"
#include "common/text.h"
#include "common/units.h"
#include "editor/layout_editor.h"
#include "picture/qt/pictures.h"
#include "picture/qt/print_preview.h"
#include "picture/qt/qt_text_measurer.h"
#include "viewer/layout_file.h"

namespace cabrivo {

namespace {

double Twips(double pixels) { return PixelsToTwips(pixels); }
double Pixels(double twips) { return twips / kTwipsPerPixel; }

// The label as the picture output draws one: its rectangle in pixels.
PanelLabel InPixels(const PanelLabel& look) {
  // Works on a copy, because the stored look must stay in twips.
  PanelLabel label = look;
  label.left = Pixels(look.left);
  label.top = Pixels(look.top);
  label.width = Pixels(look.width);
  label.height = Pixels(look.height);
  return label;
}

Qt::CursorShape CursorFor(PointerShape shape) {
  switch (shape) {
    case PointerShape::kVerticalResize: return Qt::SizeVerCursor;
    case PointerShape::kHorizontalResize: return Qt::SizeHorCursor;
    case PointerShape::kDefault: break;
  }
  return Qt::ArrowCursor;
}

// Decoded as the viewer decodes it: PNG through FreeImage, the rest through Qt.
QImage LoadBackground(const std::filesystem::path& file) {
  // The extension is lowercased first, so "MAP.PNG" takes the same route as "map.png".
  return LoadPicture(file, ToLower(file.extension().string()) == ".png");
}

}  // namespace

EditorCanvas::EditorCanvas(Context& ctx, EditorPrompts& prompts, QWidget* parent)
    : QWidget(parent), ctx_(ctx), prompts_(prompts) {
  setObjectName(QStringLiteral("editorArea"));
  // Without tracking, Qt sends move events only while a button is held, and the hover title and
  // resize cursors would not follow the pointer.
  setMouseTracking(true);
  setAutoFillBackground(true);
}

void EditorCanvas::PaintBackground(bool clearFirst) {
  // A null image differs in size from the widget, so the next step builds a fresh, plain backing.
  if (clearFirst) backing_ = QImage();
  if (backing_.size() != size()) {
    // The old content is copied to the top-left corner, so growing from 400 to 500 pixels wide
    // adds a 100-pixel strip in the window colour. At an unchanged size this step is skipped and
    // the earlier picture stays.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(palette().color(QPalette::Window));
    QPainter copy(&grown);
    copy.drawImage(0, 0, backing_);
    backing_ = grown;
  }
  const std::filesystem::path file = EditorBackground(ctx_);
  // Requested before the early returns, so a cleared or resized backing shows even when no picture
  // can be drawn.
  update();
  if (file.empty()) return;
  const QImage picture = LoadBackground(file);
  if (picture.isNull()) {
    // Labels placed over a grey area would be placed blind: say so.
    if (onStatus)
      onStatus(QStringLiteral("The background %1 cannot be shown: it is missing or not a picture")
                   .arg(QString::fromStdString(file.string())));
    return;
  }
  // An empty text removes an earlier warning once a picture has loaded.
  if (onStatus) onStatus(QString());
  // Drawn over what is there, without clearing first.
  QPainter painter(&backing_);
  // The picture is stretched to the label area, without keeping its proportions.
  painter.drawImage(QRectF(0, 0, Pixels(AreaWidth(ctx_.editor)), Pixels(AreaHeight(ctx_.editor))), picture);
  update();
}

void EditorCanvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, backing_);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QtTextMeasurer measurer(this);
  // Later entries paint over earlier ones, so the order of stacking decides which label appears in
  // front.
  for (const int number : ctx_.editor.stacking) {
    const EditorLabel* label = EditorLabelAt(ctx_.editor, number);
    if (!label || !label->look.visible) continue;
    const PanelLabel look = InPixels(label->look);
    const QRectF box(look.left, look.top, look.width, look.height);
    // An empty colour means transparent: the fill is skipped and the backing shows through.
    if (!look.backColor.empty()) {
      const Rgb rgb = ColorFromNumber(look.backColor);
      painter.fillRect(box, QColor(rgb.red, rgb.green, rgb.blue));
    }
    // The clip keeps long text inside its label; restoring removes it before the border and the
    // next label are drawn.
    painter.save();
    painter.setClipRect(box);
    PrintLabelText(painter, look, measurer);
    painter.restore();
    if (label->border) {
      painter.setPen(Qt::black);
      // A one-pixel outline covers one pixel more than the rectangle's width and height, so a 100
      // x 40 label is outlined as 99 x 39 to stay inside its box.
      painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
  }
}

void EditorCanvas::mouseMoveEvent(QMouseEvent* event) {
  const double x = Twips(event->position().x());
  const double y = Twips(event->position().y());
  EditorState& editor = ctx_.editor;
  // The drag stays with the pressed label even when the pointer is over another one. With no drag
  // mode active, the move is handled as hovering.
  if (pressed_ >= 0 && editor.drag != DragMode::kNone) {
    const EditorLabel* label = EditorLabelAt(editor, pressed_);
    if (!label) return;
    // The rules expect offsets from the label's corner: x 1000 over a label whose left is 400
    // becomes 600. The corner is read anew for each move, since dragging can shift it.
    DragOverLabel(ctx_, pressed_, x - label->look.left, y - label->look.top);
    if (onTitle) onTitle(QString::fromStdString(TitleOver(pressed_)));
    // In other drag modes the cursor chosen while hovering stays.
    if (editor.drag == DragMode::kMoving) setCursor(Qt::ArrowCursor);
    update();
    return;
  }
  const int over = LabelAtPoint(editor, x, y);
  if (onTitle) onTitle(QString::fromStdString(TitleOver(over)));
  if (over < 0) {
    setCursor(Qt::ArrowCursor);
    return;
  }
  const EditorLabel* label = EditorLabelAt(editor, over);
  setCursor(CursorFor(PointerOver(editor, over, x - label->look.left, y - label->look.top)));
}

void EditorCanvas::mousePressEvent(QMouseEvent* event) {
  const double x = Twips(event->position().x());
  const double y = Twips(event->position().y());
  const int over = LabelAtPoint(ctx_.editor, x, y);
  // A press on the bare area starts nothing and leaves pressed_ unchanged.
  if (over < 0) return;
  const EditorLabel* label = EditorLabelAt(ctx_.editor, over);
  const bool right = event->button() == Qt::RightButton;
  // Either button's release runs the release step (it takes the border away).
  pressed_ = over;
  PressLabel(ctx_, prompts_, over, x - label->look.left, y - label->look.top, right);
  update();
}

void EditorCanvas::mouseReleaseEvent(QMouseEvent* /*event*/) {
  // Ignores a release whose press hit no label.
  if (pressed_ < 0) return;
  ReleaseLabel(ctx_, pressed_);
  pressed_ = -1;
  setCursor(Qt::ArrowCursor);
  update();
}

void EditorCanvas::leaveEvent(QEvent* /*event*/) {
  // During a press the title keeps naming the label being held.
  if (onTitle && pressed_ < 0) onTitle(QString::fromStdString(TitleOver(-1)));
}

}  // namespace cabrivo
