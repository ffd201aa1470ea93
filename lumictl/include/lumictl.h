/* lumictl: the lamp-controller control, as a plain C interface for hosts that
 * load liblumictl.so with dlopen. Every write returns 0 or an error number;
 * after an error, lumictl_error_description() tells what went wrong. */
#ifndef LUMICTL_H
#define LUMICTL_H

#include "lumictl_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct lumictl_control lumictl_control;

/* Creating a control detects the connected controllers and sends them their
 * start-up commands; destroying it closes every device handle. With the
 * environment variable LUMICTL_SIMULATE set, the control uses simulated
 * devices instead (see README.md). NULL when the control cannot be made.
 *
 * Errors the writes return: 16384 "Device Numbers 1-16 Only", 16385
 * "Device Number N Not Connected", 16386 "Command Values 0-255 Only".
 * The texts the getters return stay valid until the next write to the same
 * control (the Detected text: until the next control is created on the
 * thread). */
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
