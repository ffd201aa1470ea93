#include "gamedata/game_paths.h"

#include <cstdlib>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"

namespace cabrivo {

namespace {

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home ? fs::path(home) : fs::path("/");
}

// The rest of the text after a home prefix, or nothing when there is none.
std::optional<std::string_view> AfterHome(std::string_view text) {
  for (std::string_view prefix : {std::string_view("$HOME"), std::string_view("~")}) {
    if (StartsWith(text, prefix)) {
      std::string_view rest = text.substr(prefix.size());
      if (rest.empty() || rest.front() == '/') return rest;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> ExpandFolder(std::string_view text, const fs::path& base) {
  if (text.find(';') != std::string_view::npos) return std::nullopt;
  if (std::optional<std::string_view> rest = AfterHome(text)) {
    std::string tail(*rest);
    while (!tail.empty() && tail.front() == '/') tail.erase(0, 1);
    return tail.empty() ? HomeFolder() : HomeFolder() / tail;
  }
  if (StartsWith(text, "/")) return fs::path(std::string(text));
  return text.empty() ? base : base / std::string(text);
}

bool IsFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

std::optional<fs::path> OptionsFolder(const Context& ctx, std::string_view text) {
  return ExpandFolder(text, ctx.programFolder);
}

fs::path DataFile(const Context& ctx, std::string_view name) {
  return ResolveNoCase(ctx.programFolder, "data files/" + std::string(name));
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

fs::path EmulatorDataFile(const Context& ctx, std::string_view fudgeName, std::string_view name) {
  if (ctx.game.UseFudgeFiles) return DataFile(ctx, fudgeName);
  std::string prefix;
  if (!EmulatorPrefix(ctx, prefix)) return {};
  return DataFile(ctx, prefix + std::string(name));
}

}  // namespace

fs::path ControlsFile(const Context& ctx) { return EmulatorDataFile(ctx, "98fudge.ini", "controls.ini"); }
fs::path ColorsFile(const Context& ctx) { return EmulatorDataFile(ctx, "98colorfudge.ini", "colors.ini"); }

}  // namespace cabrivo
