// The encoder choices behind the picture output, measured in one process on
// one picture: FreeImage's defaults against libpng at each zlib level and row
// filter, Qt's own PNG writer, and the other formats as FreeImage saves them.
// Each row is the median of `runs` encodes into a temporary file.
//   picture_encode PICTURE [runs]     (a -justprint picture is a fair one)
#include <FreeImage.h>
#include <png.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "picture/qt/png_writer.h"

namespace {

// Copies the picture into a 32-bit bitmap and lets FreeImage reduce that to 24 bits. The picture
// must be Format_RGB32, four bytes a pixel, or the row copy would misread it. The 32-bit bitmap is
// released here; the returned one belongs to the caller, who unloads it.
FIBITMAP* ToFreeImage24(const QImage& picture) {
  FIBITMAP* full = FreeImage_Allocate(picture.width(), picture.height(), 32, FI_RGBA_RED_MASK,
                                      FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
  for (int y = 0; y < picture.height(); ++y) {
    std::memcpy(FreeImage_GetScanLine(full, picture.height() - 1 - y), picture.constScanLine(y),
                static_cast<size_t>(picture.width()) * 4);
  }
  FIBITMAP* rgb = FreeImage_ConvertTo24Bits(full);
  FreeImage_Unload(full);
  return rgb;
}

// `encode` must write to `file`, as the size printed is that of the last run's output. The first
// failed run ends the row and drops the times taken so far.
void Measure(const char* name, int runs, const std::filesystem::path& file,
             const std::function<bool()>& encode) {
  std::vector<qint64> times;
  QElapsedTimer timer;
  for (int i = 0; i < runs; ++i) {
    timer.start();
    if (!encode()) {
      std::printf("%-34s failed\n", name);
      return;
    }
    times.push_back(timer.nsecsElapsed());
  }
  std::sort(times.begin(), times.end());
  // With 7 runs this is index 3, the middle time; with 4 it is index 2, the slower of the middle
  // two. `runs` must be at least 1, or there would be no time to index.
  std::printf("%-34s %8.1f ms %9ju bytes\n", name, static_cast<double>(times[times.size() / 2]) / 1e6,
              static_cast<uintmax_t>(std::filesystem::file_size(file)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  // atoi gives 0 for text that is no number, and max lifts that and negative counts to 1, which
  // keeps Measure's median index valid.
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  // Qt picks its platform while the application object is built, so this has to come first; no
  // display is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // A file that cannot be loaded gives a null image, which stays null through the conversion and
  // is caught below.
  const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) return 1;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path png = folder / "picture_encode.png";
  std::printf("%dx%d, median of %d encodes\n", picture.width(), picture.height(), runs);

  // The bitmap is built inside the timed call, so FreeImage's rows include the copy and the 24-bit
  // conversion, while the Qt and libpng rows start from the QImage itself.
  Measure("FreeImage PNG, default flags", runs, png, [&] {
    FIBITMAP* rgb = ToFreeImage24(picture);
    const bool saved = FreeImage_Save(FIF_PNG, rgb, png.c_str(), PNG_DEFAULT);
    FreeImage_Unload(rgb);
    return saved;
  });
  Measure("FreeImage PNG, Z_BEST_SPEED", runs, png, [&] {
    FIBITMAP* rgb = ToFreeImage24(picture);
    const bool saved = FreeImage_Save(FIF_PNG, rgb, png.c_str(), PNG_Z_BEST_SPEED);
    FreeImage_Unload(rgb);
    return saved;
  });
  // For PNG, Qt turns a low quality into strong compression: 0 is the small, slow end and 80 a
  // fast one. The pixels are the same either way.
  for (const int quality : {0, 80}) {
    const std::string name = "Qt QImageWriter PNG, quality " + std::to_string(quality);
    Measure(name.c_str(), runs, png, [&] {
      QImageWriter writer(QString::fromStdString(png.string()), "png");
      writer.setQuality(quality);
      return writer.write(picture);
    });
  }
  // The masks name the row filters libpng may use; with all of them allowed it chooses one for
  // each row.
  const std::pair<const char*, int> filters[] = {{"none", PNG_FILTER_NONE},
                                                 {"sub", PNG_FILTER_SUB},
                                                 {"up", PNG_FILTER_UP},
                                                 {"paeth", PNG_FILTER_PAETH},
                                                 {"all", PNG_ALL_FILTERS}};
  // Four levels by five filters give 20 rows, all written over the same temporary file.
  for (const int level : {1, 2, 3, 6}) {
    for (const auto& [filterName, mask] : filters) {
      const std::string name = "libpng level " + std::to_string(level) + ", filter " + filterName;
      std::string error;
      // Debian 12's clang cannot capture a structured binding; copy it.
      Measure(name.c_str(), runs, png, [&, filterMask = mask] {
        return cabrivo::WritePng(picture, png, error, {level, filterMask});
      });
    }
  }
  const std::pair<const char*, FREE_IMAGE_FORMAT> others[] = {{"FreeImage JPEG, default", FIF_JPEG},
                                                              {"FreeImage BMP", FIF_BMP},
                                                              {"FreeImage GIF (Wu palette)", FIF_GIF}};
  for (const auto& [name, format] : others) {
    // The neutral extension does no harm, since FreeImage_Save is told the format.
    const std::filesystem::path file = folder / "picture_encode.out";
    Measure(name, runs, file, [&, format = format] {
      FIBITMAP* rgb = ToFreeImage24(picture);
      // GIF holds at most 256 colours, so the 24-bit bitmap is quantized first, within the
      // measured time. The old bitmap is unloaded before the pointer moves to the new one, which
      // leaves one bitmap for the unload below.
      if (format == FIF_GIF) {
        FIBITMAP* palette = FreeImage_ColorQuantize(rgb, FIQ_WUQUANT);
        FreeImage_Unload(rgb);
        rgb = palette;
      }
      const bool saved = FreeImage_Save(format, rgb, file.c_str(), 0);
      FreeImage_Unload(rgb);
      return saved;
    });
    std::filesystem::remove(file);
  }
  std::filesystem::remove(png);
  return 0;
}
