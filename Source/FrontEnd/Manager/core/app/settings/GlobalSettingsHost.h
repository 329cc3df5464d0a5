// The settings object's view of the global object: its files, command line,
// main frame, data cache and message boxes.
#pragma once

#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include <memory>

class CGlobal;

std::unique_ptr<CSettingsHost> MakeGlobalSettingsHost(CGlobal& global);
