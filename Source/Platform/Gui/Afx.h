// Everything of the window layer in one include: what the class library's
// afxwin.h gives a window program.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/Wnd.h"
