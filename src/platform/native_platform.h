#pragma once

#include <QtGlobal>

// The implementation of every operating-system service for the system the
// program is built for, as `NativePlatform`: made after the QApplication, it
// hands out the `Services`.
#ifdef Q_OS_WIN
#include "platform/windows/windows_platform.h"
namespace zorva::platform {
using NativePlatform = WindowsPlatform;
}
#else
#include "platform/linux/linux_platform.h"
namespace zorva::platform {
using NativePlatform = LinuxPlatform;
}
#endif
