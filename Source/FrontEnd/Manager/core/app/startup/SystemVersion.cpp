#include "FrontEnd/Manager/core/app/startup/SystemVersion.h"

// This platform is not Windows: there is no version to ask, and the
// Windows 10 and 11 looks are never chosen.
bool IsWindows10OrLater() { return false; }
bool IsWindows11OrLater() { return false; }

bool IsWindows10OrLater(unsigned major) { return major >= 10; }

bool IsWindows11OrLater(unsigned major, unsigned build) { return major > 10 || (major == 10 && build > 21999); }
