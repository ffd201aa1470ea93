#pragma once
// The relative font measure of layouts: the height of "Testing" in twips per
// pixel of drawing height. The editor counts as 480 pixels high, so text drawn
// there at height t shows at t x h / 480 on a viewer h pixels high.
#include <string>

namespace cabrivo {

class TextMeasurer;

inline constexpr double kEditorDrawingHeight = 480;

// The point size of a label whose layout gives none.
inline constexpr double kDefaultFontSize = 12;

// The measure of a face and point size on a drawing `referenceHeight` pixels high.
double RelativeFontSize(TextMeasurer& measurer, const std::string& face, double pointSize,
                        double referenceHeight);

// The point size whose measure reaches `relative`, searched from 12 points in
// steps of 0.05. The search stays between 1 and 400 points; a measure that is
// not a positive number keeps 12 points.
float ScaleFontSize(TextMeasurer& measurer, const std::string& face, double relative,
                    double referenceHeight);

}  // namespace cabrivo
