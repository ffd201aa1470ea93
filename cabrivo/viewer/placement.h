#pragma once
// Where the viewer window goes: "-position x,y" keeps the screen's size,
// "-position x,y,w,h" gives the size too, and no position covers the screen.
#include <string>
#include <string_view>
#include <vector>

namespace cabrivo {

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

// The arguments "-position" hands to PlaceViewerWindow: none, x and y, or all four.
std::vector<std::string> PositionArguments(std::string_view position);

// Missing arguments and those that are no number become 0 for x and y and
// the primary screen's width and height for the size.
WindowPlacement ViewerPlacement(const std::vector<std::string>& arguments, int screenWidth,
                                int screenHeight);

// Whether the text is x,y or x,y,w,h with every part a number, so nothing of
// it falls back to the screen's values unasked.
bool IsWholePosition(std::string_view position);

// The four values as decimal text joined with ",".
std::string PlacementText(const WindowPlacement& placement);

}  // namespace cabrivo
