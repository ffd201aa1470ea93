// Pictures read through FreeImage into QImage.
#include "picture/qt/freeimage_io.h"

#include <gtest/gtest.h>

#include <QImageWriter>
#include <cstring>

#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// A failed write marks the test as failed but doesn't stop it; the path is returned either way.
std::filesystem::path SavePng(const TempFolder& folder, const std::string& name, const QImage& image) {
  const std::filesystem::path file = folder.path() / name;
  EXPECT_TRUE(QImageWriter(QString::fromStdString(file.string()), "png").write(image)) << name;
  return file;
}

// Top half `top`, bottom half `bottom`, so flipped rows show.
QImage Halves(QImage::Format format, QColor top, QColor bottom) {
  // FreeImage keeps the bottom row first and QImage the top row, so a forgotten flip swaps rows 0
  // and 1 with rows 2 and 3.
  QImage image(6, 4, format);
  image.fill(top);
  for (int y = 2; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) image.setPixelColor(x, y, bottom);
  }
  return image;
}

TEST(LoadLabelPicture, GivesTheAskedFormatWithTheSamePixels) {
  TempFolder folder;
  const std::filesystem::path file =
      SavePng(folder, "halves.png", Halves(QImage::Format_ARGB32, QColor(10, 20, 30), QColor(0, 255, 0, 0)));
  // Without a third argument the result is RGB32; transparency has to be asked for with ARGB32.
  const QImage opaque = LoadLabelPicture(file, LabelPictureFormat::kPng);
  const QImage transparent = LoadLabelPicture(file, LabelPictureFormat::kPng, QImage::Format_ARGB32);
  ASSERT_EQ(opaque.format(), QImage::Format_RGB32);
  ASSERT_EQ(transparent.format(), QImage::Format_ARGB32);
  EXPECT_EQ(transparent.pixelColor(1, 0), QColor(10, 20, 30));
  EXPECT_EQ(transparent.pixelColor(1, 3).alpha(), 0);
  EXPECT_EQ(opaque.pixelColor(1, 0), QColor(10, 20, 30));
  // Both carry the very bytes FreeImage decoded.
  for (int y = 0; y < 4; ++y) {
    // Six pixels of four bytes fill a row without padding. The comparison includes the fourth
    // byte, which RGB32 ignores, so the opaque picture must carry the decoded alpha there too, not
    // a fixed 255.
    EXPECT_EQ(std::memcmp(opaque.constScanLine(y), transparent.constScanLine(y), 6 * 4), 0) << y;
  }
}

TEST(LoadLabelPicture, ScalesSixteenBitPicturesToEightBits) {
  TempFolder folder;
  struct Case {
    const char* name;
    QImage::Format format;
  } cases[] = {{"grey16.png", QImage::Format_Grayscale16}, {"rgba64.png", QImage::Format_RGBA64}};
  for (const Case& c : cases) {
    // Black and white are the ends of the range: 0 must stay 0 and 65535 must become 255. The two
    // corners checked below lie in different halves, so a flip would show as well.
    const std::filesystem::path file = SavePng(folder, c.name, Halves(c.format, Qt::black, Qt::white));
    for (QImage::Format wanted : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
      const QImage image = LoadLabelPicture(file, LabelPictureFormat::kPng, wanted);
      ASSERT_FALSE(image.isNull()) << c.name;
      EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << c.name;
      EXPECT_EQ(image.pixelColor(5, 3), QColor(Qt::white)) << c.name;
    }
  }
}

TEST(LoadLabelPicture, AFileThatIsNoSuchPictureGivesANullImage) {
  TempFolder folder;
  // The ending and the asked format are right here and only the content is wrong. This and a
  // missing file both come back as a null image, not as an exception.
  const std::filesystem::path text = folder.Write("text.png", "no picture");
  EXPECT_TRUE(LoadLabelPicture(text, LabelPictureFormat::kPng).isNull());
  EXPECT_TRUE(LoadLabelPicture(folder.path() / "missing.gif", LabelPictureFormat::kGif).isNull());
}

}  // namespace
}  // namespace cabrivo
