// The application's message box: every box of the program goes through it,
// so that a time-out, the top-most style and the program-wide suppression
// apply alike.
#pragma once

#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/WinCtrl.h"

class CWnd;

struct AppMessageBoxExtra {
    // Seconds after which the box closes by itself (0: never).
    int TimeoutSeconds = 0;
    // Bring the box to the foreground.
    bool Foreground = false;
};

// The button pressed (IDOK, IDYES ...); IDCANCEL (2) at once while boxes are
// suppressed. Without an owner the active window's last popup owns the box.
int ShowAppMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style,
                      const AppMessageBoxExtra* extra = nullptr);

// While set, every box answers IDCANCEL without showing (unattended runs).
void SuppressAppMessageBoxes(bool suppress);
