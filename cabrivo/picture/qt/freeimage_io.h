#pragma once
// Pictures read and written through FreeImage, handed to Qt as QImage.
#include <QImage>
#include <filesystem>
#include <string>

#include "picture/picture_output.h"

namespace cabrivo {

// A label picture, by the format its name gives; a null image when FreeImage
// cannot load it.
QImage LoadLabelPicture(const std::filesystem::path& path, LabelPictureFormat format);

// For a GIF label: white where the picture is not pure white, black where it
// is, so OR-ing it and then AND-ing the picture lets the white show through.
QImage InverseWhiteMask(const std::filesystem::path& path);

// Writes the picture at 24 bits per pixel in the given format; GIF is reduced
// to a 256-colour palette first. Returns false with a reason when it fails.
bool WritePictureFile(const QImage& picture, const std::filesystem::path& path, OutputFormat format,
                      std::string& error);

}  // namespace cabrivo
