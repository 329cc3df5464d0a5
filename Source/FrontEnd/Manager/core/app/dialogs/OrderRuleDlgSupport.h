// What the order rule dialogs share: the system icon beside the text, and
// the order line (control 1051) in bold.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

// `bold` is the dialog's own font object; it must live as long as the dialog.
void ShowRuleIconAndOrderLine(CDialog& dialog, LPCTSTR icon, const CString& orderLine, CFont& bold);
