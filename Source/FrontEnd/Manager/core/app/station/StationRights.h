// The station configuration moved to core/station (a library the chart
// program links too); this name stays for the code that includes it.
#pragma once

#include "FrontEnd/Manager/core/station/StationRights.h"
