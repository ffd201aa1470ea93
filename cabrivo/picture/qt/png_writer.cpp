/*
 * Encodes a QImage as a PNG file through libpng's C interface. WritePng opens the file, sets up
 * libpng's structures and lets Encode write the header, the rows and the end. A libpng error
 * during the write goes through KeepError, which stores the message and jumps back into Encode, so
 * the caller sees an ordinary false with a reason.
 */
#include "picture/qt/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace cabrivo {

namespace {

// The header holds the mask as a bare number, without png.h; this stops the build if it differs
// from libpng's constant.
static_assert(PngCompression{}.filters == PNG_FILTER_UP);

// libpng hands its errors here and expects no return: the reason is kept and
// the write jumps back to Encode's setjmp.
[[noreturn]] void KeepError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Frees libpng's structures on whichever return WritePng takes, also while a pointer is still
// null.
struct WriteStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteStruct() { png_destroy_write_struct(&png, &info); }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Nothing with a destructor is made in here: libpng leaves by longjmp.
bool Encode(png_structp png, png_infop info, std::FILE* file, const QImage& picture,
            PngCompression compression) {
  // setjmp returns 0 on the first pass; after KeepError's jump it returns 1, and the write ends
  // here.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
               static_cast<png_uint_32>(picture.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, compression.level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, compression.filters);
  png_write_info(png, info);
  // QImage's RGB32 bytes are blue, green, red and an unused fourth.
  png_set_bgr(png);
  // Four bytes are read per pixel and three written: blue 10, green 20, red 30 and the filler go
  // out as 30, 20, 10.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < picture.height(); ++y) png_write_row(png, picture.constScanLine(y));
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WritePng(const QImage& picture, const std::filesystem::path& path, std::string& error,
              PngCompression compression) {
  if (picture.format() != QImage::Format_RGB32) {
    return WritePng(picture.convertToFormat(QImage::Format_RGB32), path, error, compression);
  }
  if (picture.isNull()) {
    error = "the picture could not be converted";
    return false;
  }
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "the file could not be written";
    return false;
  }
  WriteStruct write;
  std::string reason;
  write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, KeepError, IgnoreWarning);
  if (write.png) write.info = png_create_info_struct(write.png);
  if (!write.info || !Encode(write.png, write.info, file.get(), picture, compression)) {
    error = "the file could not be written" + (reason.empty() ? "" : " (" + reason + ")");
    return false;
  }
  // Buffered bytes may leave the program only here, and the closer ignores fclose's result, so a
  // full disk has to be noticed before success is returned.
  if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    error = "the file could not be written";
    return false;
  }
  return true;
}

}  // namespace cabrivo
