#include "common/context.h"

namespace cabrivo {

std::string GetEntry(Context& ctx, const std::filesystem::path& file, std::string_view section,
                     std::string_view key) {
  if (ctx.run.debugOn) {
    DebugLine(ctx, "GetEntry " + file.string() + " " + std::string(section) + " " + std::string(key));
  }
  std::string value = ctx.ini.Get(file, section, key);
  Trace(ctx, "GetEntry ...Exiting");
  return value;
}

bool WriteEntry(Context& ctx, const std::filesystem::path& file, std::string_view section,
                std::string_view key, std::string_view value) {
  return ctx.ini.Write(file, section, key, value);
}

}  // namespace cabrivo
