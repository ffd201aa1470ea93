#include "gamedata/emulator_queries.h"

namespace cabrivo {

// The emulator is not asked yet: every query finds nothing.
std::optional<double> GetVersion(Context&) { return std::nullopt; }
std::string GetDriver(Context&, const std::string&) { return ""; }
std::string GetClone(Context&, const std::string& rom) { return rom; }
std::string GetAltDesc(Context&) { return ""; }
void GetXmlEntry(Context&) {}

}  // namespace cabrivo
