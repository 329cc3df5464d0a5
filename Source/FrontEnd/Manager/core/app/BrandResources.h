// The brand-dependent resources of the main program: its icon, banner
// bitmap and colour, login bitmap, product title and maker name.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinGdi.h"

// The program's icon in its own resources.
constexpr int GetAppIconId() { return 1; }
// The banner bar's bitmap: the partner banner with `alternate` (the
// Radudide switch), else the product's.
constexpr int GetBannerBitmapId(bool alternate) { return alternate ? 615 : 652; }
constexpr COLORREF GetBannerColor() { return RGB(52, 52, 52); }
constexpr int GetLoginBitmapId() { return 680; }
// String 3259 of the resource module in use.
CString GetProductTitle();
inline CString GetMakerName() { return _T("Velmora"); }
