// The main program's brand-dependent resources: its icon, banner and login
// artwork, product title and maker's name.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

// The program's icon in its own resources (callers that get 0 fall back to
// a system icon).
UINT GetAppIconId();
// That icon from a module (the resources in use when none is given), else
// the system's application icon.
HICON LoadAppIcon(HINSTANCE module = nullptr);
// The banner bar's bitmap: the alternate banner with its switch.
UINT GetBannerBitmapId(bool alternateBanner);
COLORREF GetBannerColor();
UINT GetLoginBitmapId();
// Text 3259 of the resource module in use, else the program's own.
CString GetProductTitle();
// The maker's name the login message carries.
CString GetMakerName();
