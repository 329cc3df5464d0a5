// The application's message box: every box of the program goes through it,
// so that a time-out, the top-most style and the program-wide suppression
// apply alike.
#pragma once

#include <functional>

#include "Platform/Core/WinTypes.h"
#include "Platform/Core/String.h"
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

// Whether a window outlived a nested message loop (a modal box, a dialog):
// the trader may close it meanwhile (Close All of the main window, the close
// of a satellite), and then it and its children are gone.
class CWindowWatch {
public:
    explicit CWindowWatch(const CWnd* window);
    bool Alive() const;

private:
    const CWnd* m_window;
    HWND m_hwnd;
};

// A question about what `window` is to do next (send an order, repeat a hot
// key): the box's answer, but IDNO when `window` was closed while the box was
// up, so that its caller leaves the window alone and nothing is sent.
int AskAboutWindow(CWnd* window, LPCTSTR text, LPCTSTR caption, UINT style);

// While set, every box answers IDCANCEL without showing (unattended runs).
void SuppressAppMessageBoxes(bool suppress);
bool AppMessageBoxesSuppressed();

// ------------------------------------------------------ the box's parameters
// What a caller may add to a box; the box works on a copy.
struct MessageBoxParams {
    UINT HelpId = 0;
    int Timeout = 0; // seconds after which the default button is pressed (result + 0x80000000)
    int Delay = 0;   // seconds during which the buttons are disabled
    int X = 0, Y = 0;
    UINT Options = 0; // 1 right-justified buttons, 2 dark style, 4 narrow
    // The modules (LoadLibrary handles) whose string table serves the string
    // ids of the message and the caption, and which holds the custom icon;
    // null: the program's own.
    HINSTANCE StringsModule = nullptr, IconModule = nullptr;
    UINT IconId = 0;
    CString IconName;
    UINT CustomButtonsId = 0;
    CString CustomButtons; // up to four captions, "\n" between them (ids 23 to 26)
    UINT ReportCaptionId = 0;
    CString ReportCaption;
    CString CompanyName;
    LPCTSTR AnswerKey = nullptr; // empty or null: answers are not remembered
    int AnswerNumber = 0;
    UINT ReportData = 0;
    void (*ReportFunction)(LPCTSTR message, UINT data) = nullptr;
    COLORREF TextColour = static_cast<COLORREF>(-1), BackgroundColour = static_cast<COLORREF>(-1);
    int EscapeAnswer = -1;
    bool UseCustomCaptions = false;
    CString CustomCaptions[19];
};

void InitMessageBoxParams(MessageBoxParams& params);

// The pressed button's id, with the check box's bit when it was ticked; a box
// whose check box answer is remembered returns it without showing. Types with
// all of 0x1010 go to the system's box unchanged.
int ShowAppMessageBox(CWnd* owner, LPCTSTR text, LPCTSTR caption, UINT style, MessageBoxParams* params);

// Where the boxes answered while quiet are reported (the activity log).
void SetAppMessageBoxLog(void (*log)(LPCTSTR line));

// The innermost application message box on the screen, null while none is;
// boxes shown from a box's loop stack up, so an outer box is the record
// again when the inner one closes.
HWND AppMessageBoxWindow();
// Ctrl+C in a box: its caption, message and buttons on the clipboard.
void CopyMessageBoxToClipboard(HWND box);
// Called with each box's window once it is open and laid out (tests and
// pictures act on it there); an empty function for none.
void SetAppMessageBoxOpenHook(std::function<void(HWND box)> hook);
