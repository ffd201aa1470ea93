#pragma once
// Which layout and which light file fit the game about to be shown.
#include <filesystem>
#include <string>
#include <string_view>

namespace cabrivo {

struct Context;

// The choice over the files with `extension` in `folder`: the file named on
// the command line, else the best of the player-count defaults, the files of
// the filter words that match the game's controls and the files named after
// the game. Empty means no choice: the caller loads "Default". A named file
// that does not exist is cleared and gives no choice.
std::string ChooseFile(Context& ctx, const std::filesystem::path& folder, std::string_view extension,
                       std::string& namedFile);

// The layout from layouts/ ("-lof "), the light file from lights/ ("-clf ").
std::string ChooseLayout(Context& ctx);
std::string ChooseLightFile(Context& ctx);

}  // namespace cabrivo
