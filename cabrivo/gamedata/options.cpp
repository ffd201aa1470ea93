#include "gamedata/options.h"

#include "common/context.h"

namespace cabrivo {

void OpenOptions(Context& ctx) {
  Trace(ctx, "OpenOptions");
  Trace(ctx, "OpenOptions ...Exiting");
}

}  // namespace cabrivo
