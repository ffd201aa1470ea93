#pragma once
// The game's basic facts, gathered before the viewer's fill runs.
namespace cabrivo {

struct Context;

void GetInitialValues(Context& ctx);

}  // namespace cabrivo
