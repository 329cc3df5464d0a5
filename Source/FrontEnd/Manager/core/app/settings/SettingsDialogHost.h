// What the global object does for the settings sheet.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CGlobal;

namespace qel::settings {
// The application message box over the main frame.
int ShowSheetBox(CGlobal& global, const CString& text, const CString& caption, UINT style);
// Tells the satellites and every frame; the change mask text goes with it.
void BroadcastSheetChanges(CGlobal& global, const CString& changeMask);
} // namespace qel::settings
