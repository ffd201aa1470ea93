/*
 * Follows picture files from disk to their place on the panel: the size read from the file, the
 * decoded pixels and the fit into a box. Quarters paints a known image and Save encodes it with
 * Qt, which gives the expected values a source apart from the code under test. ShowImageInBox
 * fills a PanelPicture, and the file and loader choice stored there are what LoadPicture needs to
 * decode that picture later.
 */
#include "picture/qt/pictures.h"

#include <gtest/gtest.h>

#include <QImageWriter>

#include "common/image_size.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// A picture with four coloured quarters, so a decoder that swaps channels,
// flips rows or drops transparency shows it.
QImage Quarters(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 0));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The upper half keeps its red fill. Halves round down: 37 x 23 splits at column 18 and row
      // 11, and in a 1 x 1 picture the only pixel counts as lower right and becomes transparent.
      if (y >= height / 2)
        image.setPixelColor(x, y, x < width / 2 ? QColor(0, 0, 255) : QColor(0, 255, 0, 0));
    }
  }
  return image;
}

std::filesystem::path Save(const TempFolder& folder, const std::string& name, const QImage& image,
                           const char* format, bool progressive = false) {
  const std::filesystem::path file = folder.path() / name;
  // The format given here decides the content whatever the name ends in, which lets a test put a
  // BMP into a file called .png.
  QImageWriter writer(QString::fromStdString(file.string()), format);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image)) << name;
  return file;
}

TEST(ReadImageSize, AgreesWithPicturesQtWrites) {
  TempFolder folder;
  for (QSize size : {QSize(1, 1), QSize(37, 23), QSize(300, 200), QSize(200, 640)}) {
    const QImage image = Quarters(size.width(), size.height());
    const std::string expected = std::to_string(size.width()) + "|" + std::to_string(size.height());
    EXPECT_EQ(ReadImageSize(Save(folder, "a.png", image, "png")), expected);
    EXPECT_EQ(ReadImageSize(Save(folder, "a.bmp", image, "bmp")), expected);
    // JPEG has no transparency, so the alpha channel is dropped before writing.
    EXPECT_EQ(ReadImageSize(Save(folder, "a.jpg", image.convertToFormat(QImage::Format_RGB32), "jpeg")),
              expected);
    // A progressive JPEG keeps its size under a different frame marker from a baseline one, so the
    // reader has to know both.
    EXPECT_EQ(
        ReadImageSize(Save(folder, "p.jpg", image.convertToFormat(QImage::Format_RGB32), "jpeg", true)),
        expected);
  }
}

TEST(LoadPicture, DecodesPngWithFreeImageLikeQtDoes) {
  TempFolder folder;
  const QImage image = Quarters(40, 30);
  const std::filesystem::path file = Save(folder, "quarters.png", image, "png");
  const QImage decoded = LoadPicture(file, true);
  ASSERT_EQ(decoded.size(), image.size());
  // One point in each quarter; the image splits at column 20 and row 15. The last point must come
  // back fully transparent.
  for (QPoint at : {QPoint(2, 2), QPoint(30, 3), QPoint(3, 25), QPoint(35, 25)}) {
    EXPECT_EQ(decoded.pixelColor(at), image.pixelColor(at)) << at.x() << "," << at.y();
  }
  // The PNG loader must refuse BMP content in spite of the name.
  EXPECT_TRUE(LoadPicture(Save(folder, "not.png", image, "bmp"), true).isNull());
  EXPECT_FALSE(LoadPicture(folder.path() / "not.png", false).isNull());  // Qt reads it by its content
  EXPECT_TRUE(LoadPicture(folder.path() / "missing.png", true).isNull());
}

TEST(ShowImageInBox, FitsThePictureIntoTheBoxCentred) {
  TempFolder folder;
  struct Case {
    const char* name;
    QSize picture;
    const char* format;
    bool png;
    QRect shown;
  } cases[] = {
      {"wide.png", QSize(200, 100), "png", true, QRect(0, 100, 400, 200)},
      {"tall.jpg", QSize(100, 200), "jpeg", false, QRect(100, 0, 200, 400)},
      {"wide.bmp", QSize(200, 100), "bmp", false, QRect(0, 100, 400, 200)},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = Save(
        folder, c.name,
        Quarters(c.picture.width(), c.picture.height()).convertToFormat(QImage::Format_RGB32), c.format);
    PanelPicture box;
    EXPECT_EQ(ShowImageInBox(file, box, 400, 400, 0, 0, c.png), file.string()) << c.name;
    // The picture grows or shrinks to the tighter side: 200 x 100 doubles to 400 x 200, and the
    // 200 rows left over are shared, 100 above and 100 below.
    EXPECT_EQ(QRect(box.left, box.top, box.width, box.height), c.shown) << c.name;
    EXPECT_EQ(box.pngLoader, c.png) << c.name;
    // Only the box holds the scaled size; the file still decodes to its own size.
    EXPECT_EQ(LoadPicture(box.file, box.pngLoader).size(), c.picture) << c.name;
  }
}

TEST(ShowImageInBox, AMissingOrUnreadablePictureShowsNothing) {
  TempFolder folder;
  PanelPicture box;
  EXPECT_EQ(ShowImageInBox(folder.path() / "missing.jpg", box, 400, 400, 0, 0, false), "");
  EXPECT_TRUE(box.file.empty());

  // A file whose size cannot be read gets no width.
  const std::filesystem::path garbage = folder.Write("garbage.jpg", "not a picture");
  // A returned name means that the file is there, not that it can be shown; the width of 0 tells
  // the two apart.
  EXPECT_EQ(ShowImageInBox(garbage, box, 400, 400, 0, 0, false), garbage.string());
  EXPECT_EQ(box.width, 0);
}

}  // namespace
}  // namespace cabrivo
