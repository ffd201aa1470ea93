// A library that exports what liblumictl.so must not, beside the C functions
// the export check looks for: a C++ class, data named like a function of
// lumictl.h, and a C function of another name. The check must refuse it.
#include "lumictl.h"

namespace lumictl {

class LUMICTL_EXPORT Leaked {
 public:
  int Get() const;
};

int Leaked::Get() const { return 1; }

}  // namespace lumictl

extern "C" {

LUMICTL_EXPORT int lumictl_leaked_data = 1;
LUMICTL_EXPORT int other_function(void) { return 0; }

const lumictl_version_info* lumictl_version(void) { return nullptr; }
const char* lumictl_version_str(void) { return ""; }
lumictl_control* lumictl_create(void) { return nullptr; }
void lumictl_destroy(lumictl_control*) {}
int lumictl_set_command(lumictl_control*, const char*) { return 0; }

}  // extern "C"
