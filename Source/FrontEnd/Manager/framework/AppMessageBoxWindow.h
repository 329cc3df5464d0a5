// The window of one application message box: created modelessly from the
// box's in-memory template over its disabled owner, with a loop of its own
// that keeps the program's timers, sockets and windows running.
#pragma once

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"

// What one shown box needs besides its template.
struct BoxRun {
    CString Message;
    CString Caption;
    UINT Type = 0;
    MessageBoxParams Params;
    HFONT Font = nullptr;
    HICON Icon = nullptr;
    HBRUSH Brush = nullptr; // null: the dialog's own colours
    COLORREF Background = 0x181818;
    COLORREF Text = 0xE6E6E6;
};

// Shows the box and returns its answer: 2 when the template's memory cannot
// be had, -1 when the window cannot be created.
int RunAppMessageBox(HWND owner, const CBoxDialogTemplate& layout, const BoxRun& run);
