// Picture headers: the input is a PNG, GIF, BMP or JPEG file (first byte
// chooses the name); its size is read as the viewer and the label pictures
// read it, and must come back as "width|height" or nothing.
#include <cstdint>

#include "common/image_size.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"layouts/images/fuzz.png", "layouts/images/fuzz.gif",
                                       "layouts/images/fuzz.bmp", "layouts/images/fuzz.jpg"};
  const fuzz::Choice choice = fuzz::TakeChoice(fuzz::AsText(data, size), 4);
  fuzz::WriteInstallFile(kFiles[choice.which], choice.rest);
  fuzz::FileGuard guard;
  const std::string text = ReadImageSize(fuzz::InstallFolder() / kFiles[choice.which]);
  if (text.empty()) return 0;
  const std::size_t bar = text.find('|');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (bar == std::string::npos || !digits(text.substr(0, bar)) || !digits(text.substr(bar + 1))) {
    fuzz::Fail("a size that is not width|height: " + text);
  }
  const double aspect = ImageAspect(text);
  PanelPicture picture;
  ShowImageInBox(fuzz::InstallFolder() / kFiles[choice.which], picture, 100, 200, 0, 0, false);
  if (aspect < 0) fuzz::Fail("a negative aspect from " + text);
  return 0;
}
