#pragma once
// Where the game resolution finds its files: the data files of the program
// folder and the folders that the options and the emulator's ini name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/files.h"

namespace cabrivo {

namespace fs = std::filesystem;
struct Context;

// A folder setting as a path, expanded as the options' paths are ("~" and
// "$HOME" at its start, absolute or below `base`); an empty one is `base`
// itself. Of a ";"-separated list the first folder that exists is taken;
// a list none of whose folders exists names nothing.
std::optional<fs::path> ExpandFolder(std::string_view text, const fs::path& base);

// MamePath, CtrlrFolder, CpoPath and CardPath of the options; relative ones
// lie below the program folder. An empty option names no folder. Expanded
// once per fill (FolderNames::Expanded) and held as DataFile's path.
const std::optional<fs::path>& OptionsFolder(const Context& ctx, std::string_view text,
                                             std::optional<fs::path>& fresh);

// A file of "data files" in the program folder, found without regard to case.
// As FolderNames::Resolve: the path kept for the fill, or `fresh` outside one.
const fs::path& DataFile(const Context& ctx, std::string_view name, fs::path& fresh);

// The emulator name as it prefixes its own data files; empty for MAME. An
// emulator name that is not a plain name prefixes nothing and reports false.
bool EmulatorPrefix(const Context& ctx, std::string& prefix);

// MAME itself, or an emulator whose options mark it as read like MAME.
bool IsMameLike(const Context& ctx);

// The controls database and the colours of the current game (the Windows 95/98
// copies when the game record asks for them). Empty when there is none.
// Held as DataFile's.
const fs::path& ControlsFile(const Context& ctx, fs::path& fresh);
const fs::path& ColorsFile(const Context& ctx, fs::path& fresh);

}  // namespace cabrivo
