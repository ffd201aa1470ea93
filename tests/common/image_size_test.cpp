/*
 * Builds small PNG, GIF, BMP and JPEG headers in memory and checks the path from a picture's bytes
 * to its place on a panel. ReadImageSize turns a header into "width|height" text, ImageAspect
 * turns such text into a ratio, FitImageInBox centres a picture of a given ratio in a box, and
 * ShowImageInBox puts the placement of a picture file into a PanelPicture.
 */
#include "common/image_size.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// Taking ints lets callers write values above 127 without a narrowing error; zero bytes survive
// because the string carries its own length.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string Png(unsigned width, unsigned height, int colourType) {
  std::string png = Bytes({137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13}) + "IHDR";
  // PNG stores both numbers in four bytes, high byte first: 640 becomes 0, 0, 2, 128.
  for (unsigned v : {width, height})
    png += Bytes({int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)});
  return png + Bytes({8, colourType, 0, 0, 0});
}

std::string Bmp(int width, int height) {
  // Sixteen zero bytes after "BM" put the width at offset 18 and the height at 22, both low byte
  // first.
  std::string bmp = "BM" + std::string(16, '\0');
  for (int v : {width, height}) bmp += Bytes({v & 255, v >> 8 & 255, v >> 16 & 255, v >> 24 & 255});
  return bmp + std::string(30, '\0');
}

std::string Segment(int marker, const std::string& body) {
  // The length counts its own two bytes but not the marker, so a 10-byte body is stored as 12.
  const size_t length = body.size() + 2;
  return Bytes({0xFF, marker, int(length >> 8), int(length & 255)}) + body;
}

// The frame body holds height before width, the reverse of the arguments. Extra segments in before
// push the frame further back, so a reader has to step over them.
std::string Jpeg(int startOfFrame, int width, int height, const std::string& before = "") {
  return Bytes({0xFF, 0xD8}) + Segment(0xE0, "JFIF" + std::string(10, '\0')) + before +
         Segment(startOfFrame,
                 Bytes({8, height >> 8, height & 255, width >> 8, width & 255, 3}) + std::string(9, '\1')) +
         Bytes({0xFF, 0xD9});
}

// Sizes keep their low 16 bits: 70000 - 65536 = 4464, and -100 reads as 65536 - 100 = 65436. With
// the 65530-byte segment the frame starts at 2 + 18 + 65534 = 65554, past 65536, and the size is
// empty.
TEST(ReadImageSize, ReadsTheSizeFromEachHeaderKind) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    const char* size;
  } cases[] = {
      {"true colour png", Png(640, 480, 2), "640|480"},
      {"palette png", Png(3, 70, 3), "3|70"},
      {"png with alpha", Png(200, 100, 6), "200|100"},
      {"png of an unknown colour type", Png(200, 100, 5), ""},
      {"png wider than 16 bits", Png(70000, 2, 2), "4464|2"},
      {"gif", "GIF89a" + Bytes({0x40, 0x01, 0xF0, 0x00}) + std::string(20, '\0'), "320|240"},
      {"bmp", Bmp(1024, 768), "1024|768"},
      {"bmp wider than 16 bits, stored top-down", Bmp(70000, -100), "4464|65436"},
      {"baseline jpeg", Jpeg(0xC0, 1920, 1080), "1920|1080"},
      {"progressive jpeg", Jpeg(0xC2, 300, 200), "300|200"},
      {"arithmetic jpeg", Jpeg(0xC9, 17, 9), "17|9"},
      {"jpeg after a comment and a huffman table",
       Jpeg(0xC1, 64, 48, Segment(0xFE, "made by us") + Segment(0xC4, std::string(40, '\0'))), "64|48"},
      {"jpeg behind stray bytes", "junk" + Jpeg(0xC0, 5, 6), "5|6"},
      {"jpeg whose frame lies past 64 KiB", Jpeg(0xC0, 5, 6, Segment(0xE1, std::string(65530, 'x'))), ""},
      {"jpeg without a frame", Bytes({0xFF, 0xD8, 0xFF, 0xD9}), ""},
      {"text", "hello", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    // Each case reuses one name without an extension, so only the bytes can tell the format.
    EXPECT_EQ(ReadImageSize(folder.Write("picture", c.bytes)), c.size) << c.name;
  }
  EXPECT_EQ(ReadImageSize(folder.path() / "missing.png"), "");
}

TEST(ReadImageSize, AspectOfTheSizeText) {
  EXPECT_DOUBLE_EQ(ImageAspect("200|100"), 2.0);
  EXPECT_DOUBLE_EQ(ImageAspect("100|200"), 0.5);
  // A zero height or a missing part gives 0.0, the ratio FitImageInBox is given below for an
  // unknown size.
  for (const char* text : {"", "200|0", "200", "0|0"}) EXPECT_EQ(ImageAspect(text), 0.0) << text;
}

TEST(FitImageInBox, KeepsTheAspectAndCentres) {
  struct Case {
    double aspect, boxHeight, boxWidth, boxTop, boxLeft;
    double left, top, width, height;
  } cases[] = {
      {2.0, 400, 400, 0, 0, 0, 100, 400, 200},          // wide picture: full width, centred vertically
      {0.5, 400, 400, 0, 0, 100, 0, 200, 400},          // tall picture: full height, centred across
      {2.0, 400, 400, 10, 20, 20, 110, 400, 200},       // the box's own offset is kept
      {4.0 / 3, 1080, 1920, 0, 0, 240, 0, 1440, 1080},  // a 4:3 card on a wide screen
      {0.0, 400, 400, 0, 0, 200, 0, 0, 400},            // unknown size: no width, nothing shows
      {2.0, 0, 400, 0, 0, 200, 0, 0, 0},                // an empty box
  };
  for (const Case& c : cases) {
    // Height goes before width and top before left. For the 4:3 card, 1080 * 4 / 3 = 1440 wide,
    // and (1920 - 1440) / 2 = 240 from the left.
    const ImageBox box = FitImageInBox(c.aspect, c.boxHeight, c.boxWidth, c.boxTop, c.boxLeft);
    EXPECT_DOUBLE_EQ(box.left, c.left) << c.aspect << " in " << c.boxWidth << "x" << c.boxHeight;
    EXPECT_DOUBLE_EQ(box.top, c.top) << c.aspect;
    EXPECT_DOUBLE_EQ(box.width, c.width) << c.aspect;
    EXPECT_DOUBLE_EQ(box.height, c.height) << c.aspect;
  }
}

TEST(ShowImageInBox, PlacesAnExistingPictureOnWholePixelsAndLeavesTheBoxForAMissingOne) {
  TempFolder folder;
  folder.Write("square.png", Png(10, 10, 2));
  folder.Write("odd.png", Png(3, 1, 2));
  // One picture goes through all three calls, so the last check sees what the second call left.
  PanelPicture picture;
  EXPECT_EQ(ShowImageInBox(folder.path() / "square.png", picture, 50, 100, 20, 10, true),
            (folder.path() / "square.png").string());
  EXPECT_EQ(picture.file.filename(), "square.png");
  EXPECT_TRUE(picture.pngLoader);
  // The box is 50 high and 100 wide at top 20, left 10: the square becomes 50 x 50, at 10 + (100 -
  // 50) / 2 = 35 from the left.
  EXPECT_EQ((std::vector<double>{picture.left, picture.top, picture.width, picture.height}),
            (std::vector<double>{35, 20, 50, 50}));

  // 3:1 in 10 x 10 is 3.33 high at 3.33 from the top: rounded as a window places it.
  ShowImageInBox(folder.path() / "odd.png", picture, 10, 10, 0, 0, false);
  EXPECT_EQ((std::vector<double>{picture.left, picture.top, picture.width, picture.height}),
            (std::vector<double>{0, 3, 10, 3}));
  EXPECT_FALSE(picture.pngLoader);

  EXPECT_EQ(ShowImageInBox(folder.path() / "gone.png", picture, 10, 10, 0, 0, true), "");
  EXPECT_EQ(picture.file.filename(), "odd.png") << "a missing file leaves the picture as it was";
}

}  // namespace
}  // namespace cabrivo
