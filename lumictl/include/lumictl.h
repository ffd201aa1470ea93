/* lumictl: the lamp-controller control, as a plain C interface for hosts that
 * load liblumictl.so with dlopen. This header is the library's whole
 * interface: nothing else is exported. Every write returns 0 or one of the
 * error numbers below; after an error, lumictl_error_description() tells what
 * went wrong. */
#ifndef LUMICTL_H
#define LUMICTL_H

#include "lumictl_export.h"

/* The version of this header, which is the version of the library built with
 * it. The major number is the library's soname (liblumictl.so.MAJOR): it goes
 * up whenever a host built against an older header could break. */
#define LUMICTL_VERSION_MAJOR 2
#define LUMICTL_VERSION_MINOR 0
#define LUMICTL_VERSION_PATCH 0

/* One number for comparisons: #if LUMICTL_VERSION >= LUMICTL_MAKE_VERSION(2, 1, 0) */
#define LUMICTL_MAKE_VERSION(major, minor, patch) (((major) << 24) | ((minor) << 8) | (patch))
#define LUMICTL_VERSION \
  LUMICTL_MAKE_VERSION(LUMICTL_VERSION_MAJOR, LUMICTL_VERSION_MINOR, LUMICTL_VERSION_PATCH)

#define LUMICTL_TO_STR_(x) #x
#define LUMICTL_TO_STR(x) LUMICTL_TO_STR_(x)
/* "MAJOR.MINOR.PATCH" */
#define LUMICTL_VERSION_STR             \
  LUMICTL_TO_STR(LUMICTL_VERSION_MAJOR) \
  "." LUMICTL_TO_STR(LUMICTL_VERSION_MINOR) "." LUMICTL_TO_STR(LUMICTL_VERSION_PATCH)

#ifdef __cplusplus
extern "C" {
#endif

/* The error numbers the writes return; 0 is success. */
enum lumictl_error {
  /* "Device Numbers 1-16 Only": the device number is not 1..16; nothing is selected. */
  LUMICTL_ERROR_DEVICE_NUMBER = 16384,
  /* "Device Number N Not Connected": device N is selected, but its commands
   * only beep. */
  LUMICTL_ERROR_DEVICE_NOT_CONNECTED = 16385,
  /* "Command Values 0-255 Only": a command value the device cannot take as one
   * byte; the command is refused before anything is stored or sent. */
  LUMICTL_ERROR_VALUE_NOT_A_BYTE = 16386
};

typedef struct lumictl_version_info {
  int major;
  int minor;
  int patch;
} lumictl_version_info;

/* The version of the library actually loaded, which may differ from the
 * header's LUMICTL_VERSION_* a host was built with; the text is
 * "MAJOR.MINOR.PATCH".
 * Both stay valid as long as the library is loaded. */
LUMICTL_EXPORT const lumictl_version_info* lumictl_version(void);
LUMICTL_EXPORT const char* lumictl_version_str(void);

typedef struct lumictl_control lumictl_control;

/* Creating a control detects the connected controllers and sends them their
 * start-up commands; destroying it closes every device handle. With the
 * environment variable LUMICTL_SIMULATE set, the control uses simulated
 * devices instead (see README.md). NULL when the control cannot be made.
 *
 * Each control keeps all its state (the selected device, every device's
 * state and profile tables, its texts) to itself: two controls never see each
 * other's, whichever threads use them. One control must not be used from two
 * threads at once.
 *
 * The texts the getters return stay valid until the next write to the same
 * control; the Detected text, which is read once when the control is
 * created, stays valid until the control is destroyed. */
LUMICTL_EXPORT lumictl_control* lumictl_create(void);
LUMICTL_EXPORT void lumictl_destroy(lumictl_control* control);

LUMICTL_EXPORT int lumictl_set_command(lumictl_control* control, const char* command);
LUMICTL_EXPORT const char* lumictl_get_command(const lumictl_control* control);
LUMICTL_EXPORT int lumictl_set_device_number(lumictl_control* control, const char* number);
LUMICTL_EXPORT const char* lumictl_get_device_number(const lumictl_control* control);
LUMICTL_EXPORT const char* lumictl_get_detected(const lumictl_control* control);
LUMICTL_EXPORT int lumictl_set_fastcom(lumictl_control* control, int on);

/* The description of the last error a write returned ("" when none). */
LUMICTL_EXPORT const char* lumictl_error_description(const lumictl_control* control);

/* The host sounds the beep the control asks for. */
typedef void (*lumictl_beep_hook)(void* user);
LUMICTL_EXPORT void lumictl_set_beep_hook(lumictl_control* control, lumictl_beep_hook hook, void* user);

#ifdef __cplusplus
}
#endif

#endif
