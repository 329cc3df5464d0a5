// The grid font of an order window's section ("SkinFont"), else a copy of
// the application's shared font `shared` (Microsoft Sans Serif, 11 pixels,
// when there is none).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"

class CWnd;

LOGFONT ReadWindowGridFont(CWnd& window, const CString& section, const CString& file, CFont* shared);
