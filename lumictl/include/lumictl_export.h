/* What liblumictl.so shows its hosts: the C functions of lumictl.h. The
 * library is built with hidden visibility, so everything not marked with this
 * stays inside it. */
#ifndef LUMICTL_EXPORT_H
#define LUMICTL_EXPORT_H

#define LUMICTL_EXPORT __attribute__((visibility("default")))

#endif
