/*
 * Moves pictures between files, FreeImage bitmaps and QImage. Reading goes from Load through
 * ToQImage to a QImage with its own pixels, and a failure on the way comes out as a null image.
 * Writing has two entrances: WritePictureFile for a finished QImage and PictureCanvas for a
 * picture painted in FreeImage's memory. Both send PNG to WritePng and the other formats as 24-bit
 * bitmaps through Save. The two libraries order rows differently, so the rows are reversed once on
 * each path except the PNG one.
 */
#include "picture/qt/freeimage_io.h"

#include <FreeImage.h>

#include <cstring>
#include <memory>

#include "common/files.h"
#include "picture/qt/png_writer.h"

namespace cabrivo {

namespace {

struct BitmapDeleter {
  void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

FREE_IMAGE_FORMAT ToFreeImage(LabelPictureFormat format) {
  switch (format) {
    case LabelPictureFormat::kPng: return FIF_PNG;
    case LabelPictureFormat::kGif: return FIF_GIF;
    case LabelPictureFormat::kJpeg: return FIF_JPEG;
    case LabelPictureFormat::kBmp: return FIF_BMP;
  }
  return FIF_BMP;
}

Bitmap Load(const std::filesystem::path& path, FREE_IMAGE_FORMAT format) {
  // A named pipe would never answer.
  if (format == FIF_UNKNOWN || !IsFile(path)) return nullptr;
  return Bitmap(FreeImage_Load(format, path.c_str(), 0));
}

// FreeImage keeps rows bottom-up in blue, green, red, alpha order, which is
// QImage's 32-bit layout (RGB32 and ARGB32) on this little-endian machine.
QImage ToQImage(FIBITMAP* bitmap, QImage::Format format) {
  if (!bitmap) return {};
  // 48- and 64-bit colour converts directly; 16-bit grey and the other
  // numeric types are first scaled linearly to 8 bits.
  Bitmap rgb(FreeImage_ConvertTo32Bits(bitmap));
  if (!rgb && FreeImage_GetImageType(bitmap) != FIT_BITMAP) {
    Bitmap standard(FreeImage_ConvertToStandardType(bitmap, TRUE));
    if (standard) rgb.reset(FreeImage_ConvertTo32Bits(standard.get()));
  }
  if (!rgb) return {};
  const int width = static_cast<int>(FreeImage_GetWidth(rgb.get()));
  const int height = static_cast<int>(FreeImage_GetHeight(rgb.get()));
  QImage image(width, height, format);
  if (image.isNull()) return {};
  // With 3 rows, QImage row 0 comes from FreeImage row 2 and row 2 from row 0. Copying width * 4
  // bytes per row leaves out any padding, so the two row lengths in memory need not agree.
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.scanLine(y), FreeImage_GetScanLine(rgb.get(), height - 1 - y),
                static_cast<size_t>(width) * 4);
  }
  return image;
}

Bitmap FromQImage(const QImage& picture) {
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  const int width = source.width();
  const int height = source.height();
  Bitmap full(
      FreeImage_Allocate(width, height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK));
  if (!full) return nullptr;
  for (int y = 0; y < height; ++y) {
    std::memcpy(FreeImage_GetScanLine(full.get(), height - 1 - y), source.constScanLine(y),
                static_cast<size_t>(width) * 4);
  }
  return Bitmap(FreeImage_ConvertTo24Bits(full.get()));
}

}  // namespace

QImage LoadLabelPicture(const std::filesystem::path& path, LabelPictureFormat format,
                        QImage::Format qtFormat) {
  Bitmap bitmap = Load(path, ToFreeImage(format));
  return ToQImage(bitmap.get(), qtFormat);
}

QImage InverseWhiteMask(const std::filesystem::path& path) {
  Bitmap bitmap = Load(path, FIF_GIF);
  if (!bitmap) return {};
  // Palette pictures are expanded first, so only pixels of full brightness
  // reach the threshold.
  Bitmap rgb(FreeImage_ConvertTo24Bits(bitmap.get()));
  if (!rgb) return {};
  // Brightness 255 reaches the threshold and becomes white, 254 stays below it and becomes black;
  // the inversion then swaps them, so pure white ends as black in the mask.
  Bitmap mask(FreeImage_Threshold(rgb.get(), 255));
  if (!mask || !FreeImage_Invert(mask.get())) return {};
  return ToQImage(mask.get(), QImage::Format_RGB32);
}

namespace {

FREE_IMAGE_FORMAT ToFreeImage(OutputFormat format) {
  switch (format) {
    case OutputFormat::kPng: return FIF_PNG;
    case OutputFormat::kGif: return FIF_GIF;
    case OutputFormat::kJpeg: return FIF_JPEG;
    case OutputFormat::kBmp: return FIF_BMP;
    // kUnknown and kJson land here, and the callers turn FIF_UNKNOWN into an error before a file
    // is written.
    default: return FIF_UNKNOWN;
  }
}

// Saves a 24-bit picture; GIF holds palette pictures only.
bool Save(Bitmap bitmap, const std::filesystem::path& path, FREE_IMAGE_FORMAT target, std::string& error) {
  if (!bitmap) {
    error = "the picture could not be converted";
    return false;
  }
  // The palette bitmap is made before reset frees the 24-bit one it is read from. If that fails,
  // bitmap is null and the next test reports it.
  if (target == FIF_GIF) bitmap.reset(FreeImage_ColorQuantize(bitmap.get(), FIQ_WUQUANT));
  if (!bitmap || !FreeImage_Save(target, bitmap.get(), path.c_str(), 0)) {
    error = "the file could not be written";
    return false;
  }
  return true;
}

constexpr const char* kUnknownFormat = "the name does not end in .png, .gif, .jpg, .bmp or .json";

}  // namespace

bool WritePictureFile(const QImage& picture, const std::filesystem::path& path, OutputFormat format,
                      std::string& error) {
  const FREE_IMAGE_FORMAT target = ToFreeImage(format);
  if (target == FIF_UNKNOWN) {
    error = kUnknownFormat;
    return false;
  }
  if (target == FIF_PNG) return WritePng(picture, path, error);
  return Save(FromQImage(picture), path, target, error);
}

struct PictureCanvas::Memory {
  Bitmap full;
};

// image_ borrows the bitmap's memory and does not own it, so memory_ has to outlive it; members
// are destroyed in reverse order, and memory_ is declared first. When the allocation fails image_
// stays null, which has to be tested before painting.
PictureCanvas::PictureCanvas(QSize size) : memory_(std::make_unique<Memory>()) {
  memory_->full.reset(FreeImage_Allocate(size.width(), size.height(), 32, FI_RGBA_RED_MASK,
                                         FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK));
  if (!memory_->full) return;
  // FreeImage's 32-bit rows are QImage's RGB32 bytes (see ToQImage).
  image_ = QImage(FreeImage_GetBits(memory_->full.get()), size.width(), size.height(),
                  static_cast<qsizetype>(FreeImage_GetPitch(memory_->full.get())), QImage::Format_RGB32);
}

// Defined here because the unique_ptr needs the complete Memory to delete it.
PictureCanvas::~PictureCanvas() = default;

bool PictureCanvas::Write(const std::filesystem::path& path, OutputFormat format, std::string& error) {
  const FREE_IMAGE_FORMAT target = ToFreeImage(format);
  if (target == FIF_UNKNOWN) {
    error = kUnknownFormat;
    return false;
  }
  // PNG is written from the rows as they are, top row first.
  if (target == FIF_PNG && !image_.isNull()) return WritePng(image_, path, error);
  // Painting put the top row at the start of the memory, where FreeImage expects the bottom one,
  // so the flip makes the picture upright for Save. It changes the canvas itself: afterwards
  // image() shows the rows reversed, and the next picture has to fill them all again. The PNG path
  // above leaves the canvas as it was.
  if (!memory_->full || !FreeImage_FlipVertical(memory_->full.get())) {
    error = "the picture could not be converted";
    return false;
  }
  // FreeImage keeps the bottom row first.
  return Save(Bitmap(FreeImage_ConvertTo24Bits(memory_->full.get())), path, target, error);
}

}  // namespace cabrivo
