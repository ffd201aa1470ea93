#pragma once
// Coordination between a running viewer and later starts.
namespace cabrivo {

struct Context;

// Offers the command line to a viewer that is already running. Returns true
// when one took it, so this process has nothing left to do.
bool StartDdeService(Context& ctx);

// Withdraws this process's service before it ends.
void StopDdeService(Context& ctx);

}  // namespace cabrivo
