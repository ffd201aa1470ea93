// Draws the demo control panels and writes their layout files. Every panel
// is described once, as controls with a position and an input code; the
// picture and the labels both come from that description.
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kButtonRadius = 26;
constexpr int kSmallRadius = 17;
constexpr int kLabelHeight = 35;
constexpr int kButtonLabelWidth = 86;
constexpr int kDirectionLabelWidth = 62;
constexpr double kLayoutFontPoints = 9;
constexpr const char* kFontName = "Arial";
constexpr int kWhite = 16777215;
constexpr int kYellow = 65535;

struct Label {
  QRectF rect;  // pixels on the picture
  QString inputCode;
  int color = kWhite;
};

struct Panel {
  QString name;     // layout file name without .lof
  QString picture;  // file in layouts/images
  QImage image{kWidth, kHeight, QImage::Format_RGB32};
  std::vector<Label> labels;
};

// Players count from 1, since 0 would index before the array; the colours repeat after four, so
// player 5 would be red again.
QColor PlayerColor(int player) {
  static const QColor colors[] = {QColor(200, 30, 30), QColor(30, 80, 210), QColor(30, 160, 60),
                                  QColor(220, 190, 20)};
  return colors[(player - 1) % 4];
}

// Centres the label under a control with a gap of 4: centre (100, 420) and radius 26 give a
// rectangle from x 57, y 450, 86 wide and 35 high.
void AddLabelBelow(Panel& panel, QPointF centre, double radius, const QString& code) {
  panel.labels.push_back({QRectF(centre.x() - kButtonLabelWidth / 2.0, centre.y() + radius + 4,
                                 kButtonLabelWidth, kLabelHeight),
                          code});
}

// Painted from back to front: the shadow, a dark rim 4 pixels wider than the cap, then the cap.
// Painter settings are left changed, so whatever draws next must set the pen and brush it needs.
void DrawButton(QPainter& p, QPointF centre, double radius, QColor color) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 120));
  p.drawEllipse(centre + QPointF(3, 4), radius + 4, radius + 4);
  p.setBrush(QColor(55, 58, 64));
  p.drawEllipse(centre, radius + 4, radius + 4);
  QRadialGradient shine(centre - QPointF(radius / 3, radius / 3), radius * 1.3);
  shine.setColorAt(0, color.lighter(170));
  shine.setColorAt(0.5, color);
  shine.setColorAt(1, color.darker(160));
  p.setBrush(shine);
  p.drawEllipse(centre, radius, radius);
}

void DrawStick(QPainter& p, QPointF centre, QColor color) {
  p.setPen(QPen(QColor(70, 74, 80), 2));
  p.setBrush(QColor(28, 30, 34));
  QPolygonF gate;
  for (int i = 0; i < 8; ++i) {
    // The half step of 22.5 degrees gives the octagon flat sides at the top, bottom, left and
    // right instead of corners.
    const double angle = (i * 45 + 22.5) * M_PI / 180;
    gate << centre + QPointF(std::cos(angle) * 34, std::sin(angle) * 34);
  }
  p.drawPolygon(gate);
  p.setPen(QPen(QColor(150, 150, 155), 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, centre + QPointF(0, -14));
  p.setPen(Qt::NoPen);
  QRadialGradient ball(centre + QPointF(-8, -24), 30);
  ball.setColorAt(0, color.lighter(180));
  ball.setColorAt(0.6, color);
  ball.setColorAt(1, color.darker(180));
  p.setBrush(ball);
  p.drawEllipse(centre + QPointF(0, -14), 22, 22);
}

// A joystick with a label on each side, bound to the four directions.
void AddStick(Panel& panel, QPainter& p, QPointF centre, int player, const QStringList& codes) {
  DrawStick(p, centre, PlayerColor(player));
  const double w = kDirectionLabelWidth;
  const double h = kLabelHeight;
  // codes needs at least four entries in the order of PlayerCodes::directions, as the index
  // decides the side. The upper and lower labels keep 50 pixels from the centre and the side ones
  // 40, clear of the gate's radius of 34.
  panel.labels.push_back({QRectF(centre.x() - 70, centre.y() - 85, 140, h), codes[0]});
  panel.labels.push_back({QRectF(centre.x() - 70, centre.y() + 50, 140, h), codes[1]});
  panel.labels.push_back({QRectF(centre.x() - 40 - w, centre.y() - h / 2, w, h), codes[2]});
  panel.labels.push_back({QRectF(centre.x() + 40, centre.y() - h / 2, w, h), codes[3]});
}

void AddButton(Panel& panel, QPainter& p, QPointF centre, double radius, QColor color, const QString& code) {
  DrawButton(p, centre, radius, color);
  AddLabelBelow(panel, centre, radius, code);
}

void DrawTitle(QPainter& p, QPointF centre, const QString& text) {
  QFont font("Liberation Sans", 18, QFont::Bold);
  p.setFont(font);
  p.setPen(QColor(150, 155, 165));
  p.drawText(QRectF(centre.x() - 150, centre.y() - 20, 300, 40), Qt::AlignCenter, text);
}

void DrawCabinet(QPainter& p, double panelTop) {
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(27, 31, 42));
  sky.setColorAt(1, QColor(10, 11, 15));
  // Must cover the whole picture before anything else is drawn, because a QImage made from a size
  // starts with undefined pixels.
  p.fillRect(QRect(0, 0, kWidth, kHeight), sky);
  // The strip at the top holds the game's name.
  p.setPen(QPen(QColor(90, 96, 110), 2));
  p.setBrush(QColor(16, 18, 24));
  p.drawRoundedRect(QRectF(40, 14, kWidth - 80, 60), 10, 10);
  // The panel with its red edge.
  QLinearGradient laminate(0, panelTop, 0, kHeight);
  laminate.setColorAt(0, QColor(44, 47, 54));
  laminate.setColorAt(1, QColor(26, 28, 32));
  p.setPen(QPen(QColor(176, 24, 24), 8));
  p.setBrush(laminate);
  p.drawRoundedRect(QRectF(8, panelTop, kWidth - 16, kHeight - panelTop - 8), 18, 18);
}

struct PlayerCodes {
  QStringList directions;  // up, down, left, right
  QStringList buttons;     // button 1 upwards
  QString start;
  QString coin;
};

// Numbers other than 1 to 3 get the fourth set. Players 1 and 2 have six buttons and the others
// four, so AddSixButtonPlayer, which reads six, fits only players 1 and 2.
PlayerCodes CodesOf(int player) {
  switch (player) {
    case 1:
      return {
          {"KEYCODE_UP", "KEYCODE_DOWN", "KEYCODE_LEFT", "KEYCODE_RIGHT"},
          {"KEYCODE_LCONTROL", "KEYCODE_LALT", "KEYCODE_SPACE", "KEYCODE_LSHIFT", "KEYCODE_Z", "KEYCODE_X"},
          "KEYCODE_1",
          "KEYCODE_5"};
    case 2:
      return {{"KEYCODE_R", "KEYCODE_F", "KEYCODE_D", "KEYCODE_G"},
              {"KEYCODE_A", "KEYCODE_S", "KEYCODE_Q", "KEYCODE_W", "JOYCODE_2_BUTTON5", "JOYCODE_2_BUTTON6"},
              "KEYCODE_2",
              "KEYCODE_6"};
    case 3:
      return {{"KEYCODE_I", "KEYCODE_K", "KEYCODE_J", "KEYCODE_L"},
              {"KEYCODE_RCONTROL", "KEYCODE_RSHIFT", "KEYCODE_ENTER", "JOYCODE_3_BUTTON4"},
              "KEYCODE_3",
              "KEYCODE_7"};
    default:
      return {{"KEYCODE_8_PAD", "KEYCODE_2_PAD", "KEYCODE_4_PAD", "KEYCODE_6_PAD"},
              {"KEYCODE_0_PAD", "KEYCODE_DEL_PAD", "KEYCODE_ENTER_PAD", "JOYCODE_4_BUTTON4"},
              "KEYCODE_4",
              "KEYCODE_8"};
  }
}

// One player of a one- or two-player panel: a stick and two rows of three
// buttons in a block 500 pixels wide; `mirrored` puts the buttons left of the stick.
void AddSixButtonPlayer(Panel& panel, QPainter& p, double left, int player, bool mirrored) {
  const PlayerCodes codes = CodesOf(player);
  // Mirroring flips positions within the 500-pixel block: with left 524, the stick at local 110
  // moves from x 634 to 914 and the first button column from 794 to 754. Button 1 stays nearest
  // the stick, and the left and right codes are not swapped.
  auto x = [&](double local) { return mirrored ? left + 500 - local : left + local; };
  DrawTitle(p, QPointF(left + 250, 160), QString("PLAYER %1").arg(player));
  AddStick(panel, p, QPointF(x(110), 480), player, codes.directions);
  const double columns[] = {270, 358, 446};
  for (int i = 0; i < 6; ++i) {
    const QColor color = i < 3 ? PlayerColor(player) : PlayerColor(player).lighter(140);
    AddButton(panel, p, QPointF(x(columns[i % 3]), i < 3 ? 420 : 530), kButtonRadius, color,
              codes.buttons[i]);
  }
}

void AddStartAndCoin(Panel& panel, QPainter& p, double x, int player) {
  const PlayerCodes codes = CodesOf(player);
  // The start button's label runs from y 256 to 291 and the coin button's rim begins at 299, so
  // there is little room to move either.
  AddButton(panel, p, QPointF(x, 235), kSmallRadius, QColor(235, 235, 235), codes.start);
  AddButton(panel, p, QPointF(x, 320), kSmallRadius, QColor(240, 150, 20), codes.coin);
}

// A panel over the cabinet's background; `draw` adds the controls.
template <typename Draw>
Panel MakePanel(const QString& name, const QString& picture, Draw draw) {
  Panel panel{name, picture};
  QPainter p(&panel.image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawCabinet(p, 100);
  draw(panel, p);
  return panel;
}

Panel TwoPlayerPanel(const QString& name, const QString& picture, bool mirrored) {
  return MakePanel(name, picture, [&](Panel& panel, QPainter& p) {
    AddSixButtonPlayer(panel, p, 0, 1, false);
    // 524 plus the block's 500 pixels ends at the right edge, 1024. Only this player is mirrored;
    // player 1's stick stays on the left.
    AddSixButtonPlayer(panel, p, 524, 2, mirrored);
    // The two columns stand 60 pixels either side of the middle, 512; their 86-pixel labels end at
    // 495 and begin at 529, so they do not meet.
    AddStartAndCoin(panel, p, 452, 1);
    AddStartAndCoin(panel, p, 572, 2);
  });
}

Panel OnePlayerPanel() {
  return MakePanel("1PlayerDefault", "1player.jpg", [](Panel& panel, QPainter& p) {
    AddSixButtonPlayer(panel, p, 220, 1, false);
    AddStartAndCoin(panel, p, 860, 1);
  });
}

// Four players side by side, each with a stick over two rows of two buttons.
Panel FourPlayerPanel() {
  return MakePanel("4PlayerDefault", "4player.jpg", [](Panel& panel, QPainter& p) {
    for (int player = 1; player <= 4; ++player) {
      const PlayerCodes codes = CodesOf(player);
      // Each player gets a quarter of the 1024 pixels; within it the buttons stand 55 pixels
      // either side of the centre at 128, which leaves 24 pixels between their labels.
      const double left = (player - 1) * 256.0;
      DrawTitle(p, QPointF(left + 128, 150), QString("PLAYER %1").arg(player));
      AddStick(panel, p, QPointF(left + 128, 300), player, codes.directions);
      for (int i = 0; i < 4; ++i) {
        AddButton(panel, p, QPointF(left + (i % 2 ? 183 : 73), i < 2 ? 450 : 550), kButtonRadius,
                  PlayerColor(player), codes.buttons[i]);
      }
      AddButton(panel, p, QPointF(left + 73, 660), kSmallRadius, QColor(235, 235, 235), codes.start);
      AddButton(panel, p, QPointF(left + 183, 660), kSmallRadius, QColor(240, 150, 20), codes.coin);
    }
  });
}

QString Number(double value) { return value == 0 ? "0" : QString::number(value, 'g', 7); }

// The editor's measure: the height of "Testing" in twips, over 480.
QString RelativeFontSize() {
  QFont font(kFontName);
  font.setPointSizeF(kLayoutFontPoints);
  // Needs the QGuiApplication made in main, and the result depends on the font Qt finds for
  // kFontName. A pixel counts as 15 twips, as at 96 dots per inch: a height of 16 gives 240 twips
  // and 0.5.
  const double pixels = QFontMetricsF(font).size(Qt::TextSingleLine, "Testing").height();
  return Number(static_cast<float>(pixels * 15 / 480));
}

bool WriteLayout(const QString& folder, const Panel& panel) {
  // The game name goes in front and so becomes CLabel0; the panel's own labels start at 1.
  std::vector<Label> labels = {{QRectF(60, 20, kWidth - 120, 48), "*Display Game Name", kYellow}};
  labels.insert(labels.end(), panel.labels.begin(), panel.labels.end());
  // CLabel Ubound is the last index, not the count: a two-player panel has 12 labels for each
  // player plus the name, 25 in all, and writes 24.
  QStringList lines = {"",
                       "",
                       "[General]",
                       "BgImage=" + panel.picture,
                       "BgColor=",
                       "FontSize=" + RelativeFontSize(),
                       QString("TFontName=") + kFontName,
                       "FixFont=1",
                       "Scroll=1",
                       "VCenter=1",
                       "SmartFont=1",
                       QString("CLabel Ubound=%1").arg(labels.size() - 1)};
  for (size_t i = 0; i < labels.size(); ++i) {
    const Label& label = labels[i];
    // A top edge of 20 pixels becomes 20 / 768, written as 0.02604167.
    auto fraction = [](double pixels, int size) { return Number(static_cast<float>(pixels / size)); };
    lines << "" << QString("[CLabel%1]").arg(i) << "Caption=" + label.inputCode
          << QString("Color=%1").arg(label.color) << "Alignment=2"
          << "X=" + fraction(label.rect.left(), kWidth) << "Y=" + fraction(label.rect.top(), kHeight)
          << "Wid=" + fraction(label.rect.width(), kWidth) << "Hei=" + fraction(label.rect.height(), kHeight)
          << "InputCode=" + label.inputCode << "TreatCode=0"
          << "Behavior=0";
  }
  QFile file(folder + "/" + panel.name + ".lof");
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Declared after the file, so it is destroyed first and flushes its buffer while the file is
  // still open.
  QTextStream out(&file);
  // The file is opened without QIODevice::Text, so these line ends go out unchanged on each
  // platform.
  for (const QString& line : lines) out << line << "\r\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to exist before text is drawn or measured. It also takes the Qt options it knows out of
  // argc and argv, so these do not count in the check below.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_layouts <layouts folder>\n");
    return 2;
  }
  const QString folder = argv[1];
  QDir().mkpath(folder + "/images");
  std::vector<Panel> panels;
  panels.push_back(TwoPlayerPanel("Default", "2player.jpg", false));
  // Same picture file and same content as Default, so the second save replaces the first with an
  // equal one; only the layout file has a new name.
  panels.push_back(TwoPlayerPanel("2PlayerDefault", "2player.jpg", false));
  panels.push_back(TwoPlayerPanel("MirroredDefault", "mirrored.jpg", true));
  panels.push_back(OnePlayerPanel());
  panels.push_back(FourPlayerPanel());
  for (const Panel& panel : panels) {
    // The picture is saved first, and a failure there skips the layout. The first failure ends the
    // run with 1 and leaves the files already written in place.
    if (!panel.image.save(folder + "/images/" + panel.picture, "JPG", 90) || !WriteLayout(folder, panel)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(panel.name));
      return 1;
    }
  }
  return 0;
}
