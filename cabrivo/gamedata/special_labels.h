#pragma once
// Labels whose input code begins with "*": facts about the game, the joystick
// type, pictures, fixed text, and merged headings over runs of labels.
#include <string>

namespace cabrivo {

struct Context;

// The text of one special label. A merged heading also shortens the viewer
// captions of the labels it merges.
std::string GetSpecial(Context& ctx, const std::string& code);

// In label order: every resolved caption goes onto its viewer label (when
// `withCaptions`), and every special label gets its text. Merged headings
// read the captions of the labels before them, so the order matters.
void FillLabelTexts(Context& ctx, bool withCaptions);

// The first existing picture named after the rom, the parent or the driver
// (".jpg" before ".png") in a picture folder of the options; empty when none.
std::string FindGamePicture(Context& ctx, const std::string& folder, bool withEmulatorName);

}  // namespace cabrivo
