#pragma once
// Window geometry in the data files is in twips; screens work in pixels.
#include <cmath>

namespace cabrivo {

inline constexpr int kTwipsPerPixel = 15;  // 96 dots per inch

inline int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace cabrivo
