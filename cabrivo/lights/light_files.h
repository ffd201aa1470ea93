#pragma once
// The lamp wiring of the cabinet (lights.ini, written by hand once) and the
// light files (.clf) that bind each numbered lamp to an input code.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/load_target.h"

namespace cabrivo {

struct Context;

// Loads lights.ini and the light file `name` (with or without ".clf") from the
// "lights" folder into ctx.lights. For the viewer every lamp is then put into
// its default state; for the light editor the records become its rows.
void LoadLights(Context& ctx, std::string_view name, LoadTarget target);

// Writes a light file: lamp i (1..N) is bound to inputCodes[i - 1]; the
// general section carries the current layout's background. Returns false when
// some part could not be written.
bool SaveLightFile(Context& ctx, const std::filesystem::path& path,
                   const std::vector<std::string>& inputCodes);

}  // namespace cabrivo
