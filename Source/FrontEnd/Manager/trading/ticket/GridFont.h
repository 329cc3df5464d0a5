// The grid font of an order window's section ("SkinFont"), else the
// program's default grid font (Microsoft Sans Serif, 11 pixels).
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"

class CWnd;

LOGFONT ReadWindowGridFont(CWnd& window, const CString& section, const CString& file);
