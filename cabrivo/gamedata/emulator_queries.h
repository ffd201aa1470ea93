#pragma once
// Facts about a game that only the emulator knows, learnt by running it.
#include <optional>
#include <string>

namespace cabrivo {

struct Context;

// The emulator's version as a number (0.106u11 gives 106.11); cached in the game record.
std::optional<double> GetVersion(Context& ctx);
// The game's driver source name; stored in the run state.
std::string GetDriver(Context& ctx, const std::string& rom);
// The parent rom, or the rom itself for a game that is no clone.
std::string GetClone(Context& ctx, const std::string& rom);
// The emulator's description of the game named by the game record's Section.
std::string GetAltDesc(Context& ctx);
// Fills the game record from the emulator's XML game list.
void GetXmlEntry(Context& ctx);

}  // namespace cabrivo
