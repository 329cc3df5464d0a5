// The client-side data cache, owned by the global object. It lives in the
// toolkit-free data cache layer (core/cache), so that its tests run under
// the sanitizers; this header keeps the application core's include.
#pragma once

#include "FrontEnd/Manager/core/cache/BaseCache.h"
