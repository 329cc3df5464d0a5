// The settings object's view of the global object: its files, command line,
// main frame, data cache and message boxes.
#pragma once

#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include <memory>

class CGlobal;

std::unique_ptr<CSettingsHost> MakeGlobalSettingsHost(CGlobal& global);

// What the cache keeps of the settings (the quote records' trade and option
// settings, the group cancels' trader rule, the per-symbol order quantity),
// taken from the settings object: after each load of the settings and on the
// settings dialog's OK.
void TakeCacheSettings(CGlobal& global);
