// What the controls use of the program around them, in one place: the
// string table of the resource module, whether start-up has set that module,
// the link groups of the open frames, the quantity-shortcut option of the
// settings, and the application message box.
//
// The application core and the settings object install the queries at
// start-up (tests install their own); until then the controls see no
// resource module (their built-in English texts), no link groups and the
// option's default.
#pragma once

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <functional>

// The string `id` of the current resource module; the empty text when that
// module has none. A language module that lacks the id gives the empty text
// too, never the English one. Read from the table on every call (no cache).
CString LoadResString(UINT id);
// The string `id` of the current resource module; when a language module
// lacks it, the program's own (English) text of that id.
CString LoadResStringOrEnglish(UINT id);

// Whether start-up has set the GUI resource module: the code tables and
// combos then take their texts from the string table, else their English.
bool IsGuiResourceModuleSet();
// A word of the controls: string `id` while the GUI resource module is set,
// else the built-in `english`.
CString LoadControlText(UINT id, LPCTSTR english);
// For every linked frame (link group above 0) its group and one blank
// ("%d "), in the order of the global frame list; empty when none is linked.
CString GetOpenLinkGroups();
// The order-entry option QtyShortcuts (default on).
bool QtyShortcuts();

// Each setter replaces its query; an empty function puts the default back.
void SetGuiResourceModuleQuery(std::function<bool()> query);
void SetOpenLinkGroupsQuery(std::function<CString()> query);
void SetQtyShortcutsQuery(std::function<bool()> query);
