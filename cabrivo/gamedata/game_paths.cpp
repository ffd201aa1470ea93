#include "gamedata/game_paths.h"

#include <system_error>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "gamedata/options.h"

namespace cabrivo {

std::optional<fs::path> ExpandFolder(std::string_view text, const fs::path& base) {
  if (text.empty()) return base;
  if (text.find(';') == std::string_view::npos) return ExpandOptionPath(text, base);
  // MAME searches every folder of a list; one folder stands for the list here,
  // and the first that exists is the one a user's own files are most likely in.
  for (const std::string& folder : Split(text, ';')) {
    if (folder.empty()) continue;
    fs::path expanded = ExpandOptionPath(folder, base);
    std::error_code error;
    if (fs::is_directory(expanded, error)) return expanded;
  }
  return std::nullopt;
}

const std::optional<fs::path>& OptionsFolder(const Context& ctx, std::string_view text,
                                             std::optional<fs::path>& fresh) {
  if (text.empty()) return fresh = std::nullopt;
  return ctx.folderNames.Expanded(text, ctx.programFolder, ExpandFolder, fresh);
}

namespace {

constexpr std::string_view kDataFiles = "data files/";

}  // namespace

const fs::path& DataFile(const Context& ctx, std::string_view name, fs::path& fresh) {
  return ctx.folderNames.Resolve(ctx.programFolder, {kDataFiles, name}, fresh);
}

bool EmulatorPrefix(const Context& ctx, std::string& prefix) {
  prefix.clear();
  if (ctx.run.emulator.empty()) return true;
  if (!IsPlainName(ctx.run.emulator)) return false;
  prefix = ctx.run.emulator;
  return true;
}

bool IsMameLike(const Context& ctx) { return ctx.run.emulator.empty() || ctx.options.MameLike; }

namespace {

const fs::path& EmulatorDataFile(const Context& ctx, std::string_view fudgeName, std::string_view name,
                                 fs::path& fresh) {
  if (ctx.game.UseFudgeFiles) return DataFile(ctx, fudgeName, fresh);
  std::string prefix;
  if (!EmulatorPrefix(ctx, prefix)) {
    fresh.clear();
    return fresh;
  }
  // Asked for every label: the name is never built, only looked up by its parts.
  return ctx.folderNames.Resolve(ctx.programFolder, {kDataFiles, prefix, name}, fresh);
}

}  // namespace

const fs::path& ControlsFile(const Context& ctx, fs::path& fresh) {
  return EmulatorDataFile(ctx, "98fudge.ini", "controls.ini", fresh);
}
const fs::path& ColorsFile(const Context& ctx, fs::path& fresh) {
  return EmulatorDataFile(ctx, "98colorfudge.ini", "colors.ini", fresh);
}

}  // namespace cabrivo
