#include "lights/light_files.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"
#include "lights/light_output.h"

namespace cabrivo {

namespace {

// A lamp count beyond what a 16-bit lamp number can reach is a typing error.
constexpr long long kMostLamps = 32767;

std::string LightSection(size_t lamp) { return "Light" + std::to_string(lamp); }

// The light file's name without any ".clf", in whatever case it was typed.
std::string WithoutClf(std::string_view name) {
  std::string bare;
  for (size_t i = 0; i < name.size();) {
    if (EqualsNoCase(name.substr(i, 4), ".clf")) {
      i += 4;
    } else {
      bare += name[i++];
    }
  }
  return bare;
}

size_t LampCount(Context& ctx, const fs::path& ini) {
  long long count = LeadingInteger(GetEntry(ctx, ini, "General", "NumLights"));
  if (count > kMostLamps) {
    ReportErrorOnce(ctx, "lights/lights.ini: NumLights " + std::to_string(count) + " is more than " +
                             std::to_string(kMostLamps) + " lamps; reading " + std::to_string(kMostLamps));
    count = kMostLamps;
  }
  return count > 0 ? static_cast<size_t>(count) : 0;
}

// Outputs are whole numbers. A missing or mistyped one becomes 0, which is no
// output of any device, so that lamp stays dark instead of lighting another.
// A lamp without a device is unused, so its outputs do not matter.
std::int16_t ReadPin(Context& ctx, const EntryReader& entries, size_t lamp, const LightDef& def,
                     const char* key) {
  const std::string text = entries.Get(key);
  std::int16_t pin = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pin);
  if (error == std::errc() && end == text.data() + text.size()) return pin;
  if (!def.Device.empty()) {
    ReportErrorOnce(ctx, "lights/lights.ini: " + LightSection(lamp) + " " + key + " \"" + text +
                             "\" is not a whole number; the lamp stays dark");
  }
  return 0;
}

// Fills a default record from the keys of the lamp's section.
void ReadLamp(Context& ctx, const EntryReader& entries, size_t lamp, LightDef& def) {
  def.Device = entries.Get("Device");
  def.DefaultColor = entries.Get("DefaultColor");
  def.Type = entries.Get("Type");
  def.DefaultState = entries.Get("DefaultState");
  def.Pin1 = ReadPin(ctx, entries, lamp, def, "Pin1");
  if (def.Type == "RGB") {
    def.Pin2 = ReadPin(ctx, entries, lamp, def, "Pin2");
    def.Pin3 = ReadPin(ctx, entries, lamp, def, "Pin3");
  }
}

// lights.ini may name thousands of lamps and hold sections for a few: a lamp
// without a section reads as empty keys, which leave its default record as it
// is, so only the lamps with a section are read, each with one look-up of it.
// Returns how many had none.
size_t ReadLamps(Context& ctx, const fs::path& ini, size_t count) {
  std::vector<LightDef>& defs = ctx.lights.defs;
  defs.clear();
  defs.resize(count + 1);  // record 0 stays empty
  if (count == 0) return 0;
  const std::vector<size_t> lamps = NumberedSections(ctx, ini, "Light", 1, count);
  for (const size_t lamp : lamps) {
    const EntryReader entries(ctx, ini, LightSection(lamp));
    ReadLamp(ctx, entries, lamp, defs[lamp]);
  }
  return count - lamps.size();
}

// The light file binds lamps to input codes; a lamp it has no section for
// keeps "NOT DEFINED". Returns how many had none.
size_t ReadInputCodes(Context& ctx, const fs::path& lightFile, size_t count) {
  if (count == 0) return 0;
  const std::vector<size_t> lamps = NumberedSections(ctx, lightFile, "Light", 1, count);
  for (const size_t lamp : lamps) {
    std::string code = GetEntry(ctx, lightFile, LightSection(lamp), "InputCode");
    if (!code.empty()) ctx.lights.defs[lamp].InputCode = std::move(code);
  }
  return count - lamps.size();
}

// The light file to read, or nothing when the name cannot be a file of the
// "lights" folder (it comes from a command line or a light editor).
std::optional<fs::path> LightFilePath(Context& ctx, std::string_view name) {
  const std::string bare = WithoutClf(name);
  if (!IsPlainName(bare)) {
    Trace(ctx, "LoadLights: \"" + std::string(name) + "\" is no light file name");
    return std::nullopt;
  }
  return ResolveNoCase(ctx.programFolder, "lights/" + bare + ".clf");
}

}  // namespace

void LoadLights(Context& ctx, std::string_view name, LoadTarget target) {
  ctx.inputCodeIndex.Drop();
  size_t count = 0;
  {
    const FileChecksOfFill oneVersion(ctx);  // one look at each file, not one per lamp
    const fs::path ini = ResolveNoCase(ctx.programFolder, "lights/lights.ini");
    count = LampCount(ctx, ini);
    const std::string black = GetEntry(ctx, ini, "General", "BlackReplace");
    ctx.lights.BlackReplace = black.empty() ? "48,48,48" : black;

    const size_t withoutLamp = ReadLamps(ctx, ini, count);
    const std::optional<fs::path> lightFile = LightFilePath(ctx, name);
    const size_t withoutCode = lightFile ? ReadInputCodes(ctx, *lightFile, count) : count;
    if (count > 0) {
      Trace(ctx, "LoadLights: ", std::to_string(withoutLamp), " of ", std::to_string(count),
            " lamps have no section in ", ini.native(), ", ", std::to_string(withoutCode),
            " none in the light file");
    }
  }

  if (target == LoadTarget::kEditor) {
    // The light editor's rows are rebuilt; the lamps stay as they are.
    ctx.lightEditor.values.clear();
    for (size_t lamp = 1; lamp <= count; ++lamp)
      ctx.lightEditor.values.push_back(ctx.lights.defs[lamp].InputCode);
    return;
  }
  for (size_t lamp = 1; lamp <= count; ++lamp) SetLight(ctx, static_cast<int>(lamp), 0, "");
}

bool SaveLightFile(Context& ctx, const std::filesystem::path& path,
                   const std::vector<std::string>& inputCodes) {
  // The lines the profile writer leaves when the keys go one by one into an
  // emptied file that starts with two empty lines, written in one save.
  std::vector<std::string> lines = {"", "", "[General]",
                                    "BgImage=" + EntryValueText(ctx.layout.settings.BgImage),
                                    "BgColor=" + EntryValueText(ctx.layout.settings.BgColor)};
  for (size_t lamp = 1; lamp <= inputCodes.size(); ++lamp) {
    lines.emplace_back();
    lines.push_back("[" + LightSection(lamp) + "]");
    lines.push_back("InputCode=" + EntryValueText(inputCodes[lamp - 1]));
  }
  ctx.ini.Forget(path);
  if (WriteLinesCrLf(path, lines)) return true;
  ReportError(ctx, "cannot write the light file " + path.string() + " (" + std::strerror(errno) +
                       "); the previous file is kept");
  return false;
}

}  // namespace cabrivo
