#include "viewer/initial_values.h"

#include "common/context.h"

namespace cabrivo {

void GetInitialValues(Context&) {}

}  // namespace cabrivo
