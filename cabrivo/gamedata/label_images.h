#pragma once
// Pictures in place of label text, and the overlay and card screens.
namespace cabrivo {

struct Context;

// Labels whose caption names a picture in layouts/images show it; the overlay
// and card labels show the pictures their captions name.
void CheckForImages(Context& ctx);

// The game's control-panel overlay or instruction card over the whole viewer;
// without one the viewer moves on to its next screen.
void CheckForCpo(Context& ctx);
void CheckForCard(Context& ctx);

}  // namespace cabrivo
