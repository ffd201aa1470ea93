#pragma once
// Pictures in place of label text, and the overlay and card screens.
namespace cabrivo {

struct Context;

// Labels whose caption names a picture in layouts/images show it; the overlay
// and card labels show the pictures their captions name.
void CheckForImages(Context& ctx);

// The game's control-panel overlay or instruction card becomes the panel's
// card. False when the game has none, so the screen cycle moves on.
bool CheckForCpo(Context& ctx);
bool CheckForCard(Context& ctx);

}  // namespace cabrivo
