#pragma once
// Reading the program options.
namespace cabrivo {

struct Context;

// Reads options.cfg and the per-emulator options file into ctx.options.
void OpenOptions(Context& ctx);

}  // namespace cabrivo
