/* lumictl.h is a C header: this file compiles it as C99 with the project's
 * warnings, and hands the test its version text and error numbers as C sees
 * them. */
#include "lumictl.h"

const char* c_header_version_str(void) { return LUMICTL_VERSION_STR; }

int c_header_error(int which) {
  switch (which) {
    case 0: return LUMICTL_ERROR_DEVICE_NUMBER;
    case 1: return LUMICTL_ERROR_DEVICE_NOT_CONNECTED;
    default: return LUMICTL_ERROR_VALUE_NOT_A_BYTE;
  }
}
