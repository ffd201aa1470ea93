#pragma once
// PNG written through libpng with the compression chosen for speed: a panel
// is mostly flat colour, so zlib's fastest level with one fixed row filter
// costs a fifth of libpng's default (level 6, every filter tried on every
// row) for a file about a quarter larger. scripts/bench.sh measures the
// choices (bench/picture_encode).
#include <QImage>
#include <filesystem>
#include <string>

namespace cabrivo {

struct PngCompression {
  int level = 1;       // zlib's level, 0-9
  int filters = 0x20;  // libpng's PNG_FILTER_* mask; "Up" by default
};

// Writes a 32-bit RGB picture (top row first) as a 24-bit PNG, the pixels
// as they are. Returns false with libpng's reason when it fails.
bool WritePng(const QImage& picture, const std::filesystem::path& path, std::string& error,
              PngCompression compression = {});

}  // namespace cabrivo
