// Resource scripts of the application core that the tests of several areas
// load: a test program links a script's tables when a test calls its
// function. They stay outside any unnamed namespace, so that the name each
// declares reaches the library's.
#pragma once

#include "Platform/Gui/Resource.h"

inline void UseCoreStrings() { QEL_USE_RESOURCES(CoreStrings); }
inline void UseGeneralPagesResources() { QEL_USE_RESOURCES(GeneralPages); }
inline void UseSettingsDialogStrings() { QEL_USE_RESOURCES(SettingsDialog); }
