// The platform's message box: a modal dialog built from a template made for
// the text, with the buttons of the box's type, that tests can answer.
#include "Platform/Gui/detail/DialogHost.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"


using namespace qel::gui;
using namespace qel::gui::detail;

// The buttons' texts live in the platform's string table.
QEL_USE_RESOURCES(PlatformStrings);

namespace {

// WM_APP is 0x8000, so this is 0xBF00, still below 0xC000 where registered messages begin.
constexpr UINT kAnswerMessage = WM_APP + 0x3F00;
constexpr int kIconId = 20;
// Compared with a LOWORD in BoxProc, so it has to be 0xFFFF; -1 as an int would never match.
constexpr int kTextId = 0xFFFF;

// Allocated once and never deleted, so the queue stays usable while other static objects are being
// destroyed at exit.
AnswerQueue<int, MessageBoxRecord>& TheAnswers()
{
    static auto* answers = new AnswerQueue<int, MessageBoxRecord>;
    return *answers;
}

struct ButtonSpec {
    int id;
    UINT text;
};

// The order is the layout order from left to right and also what MB_DEFMASK counts in. MB_OK and
// unknown types both end in the default case.
std::vector<ButtonSpec> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, QEL_IDS_MB_OK}, {IDCANCEL, QEL_IDS_MB_CANCEL}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, QEL_IDS_MB_ABORT}, {IDRETRY, QEL_IDS_MB_RETRY}, {IDIGNORE, QEL_IDS_MB_IGNORE}};
    case MB_YESNOCANCEL: return {{IDYES, QEL_IDS_MB_YES}, {IDNO, QEL_IDS_MB_NO}, {IDCANCEL, QEL_IDS_MB_CANCEL}};
    case MB_YESNO: return {{IDYES, QEL_IDS_MB_YES}, {IDNO, QEL_IDS_MB_NO}};
    case MB_RETRYCANCEL: return {{IDRETRY, QEL_IDS_MB_RETRY}, {IDCANCEL, QEL_IDS_MB_CANCEL}};
    case MB_CANCELTRYCONTINUE:
        return {{IDCANCEL, QEL_IDS_MB_CANCEL}, {IDTRYAGAIN, QEL_IDS_MB_TRYAGAIN}, {IDCONTINUE, QEL_IDS_MB_CONTINUE}};
    default: return {{IDOK, QEL_IDS_MB_OK}};
    }
}

// Null means no icon. ShowBox and BoxProc both ask here, so the icon control exists exactly when
// BoxProc sets an image on it.
LPCTSTR IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// An empty string counts as missing, so a button or caption still gets a readable text when the
// table lacks the id.
CString Text(UINT id, LPCTSTR fallback)
{
    CString s = LoadResourceString(id);
    return s.IsEmpty() ? CString(fallback) : s;
}

// Lives on ShowBox's stack while BoxProc holds a pointer to it; this works because the modal call
// returns only after the dialog has ended.
struct BoxParams {
    UINT type;
    bool hasCancel;
    int answer;
    bool answered;
};

INT_PTR BoxProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // Kept for WM_COMMAND, which has no other way to the parameters; until this runs the
        // stored pointer is null, hence the check there.
        SetWindowLongPtr(hDlg, DWLP_USER, lParam);
        const auto* params = reinterpret_cast<const BoxParams*>(lParam);
        if (LPCTSTR icon = IconOf(params->type))
            SendDlgItemMessage(hDlg, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, icon)), 0);
        // A test's answer closes the box once its loop runs.
        if (params->answered)
            PostMessage(hDlg, kAnswerMessage, static_cast<WPARAM>(params->answer), 0);
        return TRUE;
    }
    case kAnswerMessage:
        EndDialog(hDlg, static_cast<INT_PTR>(wParam));
        return TRUE;
    case WM_COMMAND: {
        const auto* params = reinterpret_cast<const BoxParams*>(GetWindowLongPtr(hDlg, DWLP_USER));
        const int id = LOWORD(wParam);
        // The dialog manager sends IDCANCEL for Escape and the close box even if no such button
        // exists. A Yes/No box swallows it and stays open; a box with a Cancel button goes on to
        // the general case below.
        if (id == IDCANCEL && params != nullptr && !params->hasCancel) {
            // Escape closes a box with one OK button; other boxes need a choice.
            if ((params->type & MB_TYPEMASK) == MB_OK)
                EndDialog(hDlg, IDOK);
            return TRUE;
        }
        // BN_CLICKED is 0, the same code a static control sends when clicked, so the text and the
        // icon are excluded by id. Any other id becomes the box's result.
        if (HIWORD(wParam) == BN_CLICKED && id != kTextId && id != kIconId)
            EndDialog(hDlg, id);
        return TRUE;
    }
    default: return FALSE;
    }
}

// Measures the text, lays out the controls in dialog units, runs the dialog and records the
// outcome. The template only borrows string pointers, so text, caption, labels and controls must
// stay alive and unchanged until the modal call returns.
int ShowBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    EnsureStandardControls();
    const CString text = lpText ? lpText : L"";
    // Only a null caption gets the fallback; an empty one is kept as it is.
    const CString caption = lpCaption ? CString(lpCaption) : Text(QEL_IDS_MB_CAPTION_ERROR, L"Error");
    const std::vector<ButtonSpec> buttons = ButtonsOf(uType);
    std::vector<CString> labels;
    for (const ButtonSpec& b : buttons)
        labels.push_back(Text(b.text, L"OK"));
    if (uType & MB_HELP)
        labels.push_back(Text(QEL_IDS_MB_HELP, L"Help"));

    // The text's extent in the box's font decides the size, in dialog units.
    static const wchar_t face[] = L"MS Shell Dlg";
    LOGFONT lf{};
    // 8 points at 96 dpi round to 11 pixels, and the minus sign asks for character height. The
    // size must match the 8 in the template below, or the text is measured in another font than it
    // is drawn in.
    lf.lfHeight = -MulDiv(8, 96, 72);
    lf.lfWeight = FW_NORMAL;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirect(&lf);
    const SIZE base = GetFontDialogBaseUnits(font);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT oldFont = SelectObject(dc, font);
    // Text wraps at 260 dialog units: with a base width of 6 that is 390 pixels. DT_CALCRECT then
    // replaces the rectangle with the space really needed.
    RECT measure{0, 0, MulDiv(260, base.cx, 4), 0};
    DrawText(dc, text.GetString(), text.GetLength(), &measure, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    // A font must not be deleted while selected into a device context, so the old one goes back
    // first.
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    DeleteObject(font);
    // Both conversions round up so that the last pixels are not cut off: with a base width of 6,
    // 100 pixels give 405 / 6 = 67 units, not 66.
    const auto toX = [&](int px) { return static_cast<short>((px * 4 + base.cx - 1) / base.cx); };
    const auto toY = [&](int px) { return static_cast<short>((px * 8 + base.cy - 1) / base.cy); };

    const bool icon = IconOf(uType) != nullptr;
    const short margin = 7, iconSize = 21, buttonW = 50, buttonH = 14, gap = 4;
    const short textX = static_cast<short>(margin + (icon ? iconSize + 7 : 0));
    const short textW = std::max<short>(toX(measure.right - measure.left), 20);
    const short textH = std::max<short>(toY(measure.bottom - measure.top), 8);
    const short count = static_cast<short>(labels.size());
    // Three buttons take 3 * 50 + 2 * 4 = 158 units.
    const short buttonsW = static_cast<short>(count * buttonW + (count - 1) * gap);
    // The wider of the text row and the button row wins: a text of 20 units without icon needs 34,
    // but two buttons need 104 + 14 = 118.
    const short width = std::max<short>(static_cast<short>(textX + textW + margin), static_cast<short>(buttonsW + 2 * margin));
    const short top = std::max<short>(static_cast<short>(margin + textH), static_cast<short>(margin + (icon ? iconSize : 0)));
    // One line of 8 units without icon gives top 15 and height 43; the buttons then start at 43 -
    // 7 - 14 = 22, which is 7 below the text.
    const short height = static_cast<short>(top + 7 + buttonH + margin);

    std::vector<res::DialogControl> controls;
    if (icon)
        controls.push_back({L"STATIC", {0, L""}, kIconId, WS_CHILD | WS_VISIBLE | SS_ICON, 0, margin, margin, iconSize, iconSize});
    // Text shorter than the icon is centred beside it: 8 units against 21 moves it down by 6.
    // SS_NOPREFIX matches DT_NOPREFIX above, so an ampersand is drawn as measured.
    controls.push_back({L"STATIC", {0, text.GetString()}, kTextId, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP, 0,
        textX, static_cast<short>(margin + (icon && textH < iconSize ? (iconSize - textH) / 2 : 0)), textW, textH});
    // MB_DEFBUTTON2 is 0x100, which gives index 1, the second button.
    const UINT defIndex = (uType & MB_DEFMASK) >> 8;
    short x = static_cast<short>((width - buttonsW) / 2);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Labels can hold one entry more than buttons, the Help text: for MB_YESNO with MB_HELP,
        // index 2 is past the two specs and gets IDHELP.
        const int id = i < buttons.size() ? buttons[i].id : IDHELP;
        const DWORD kind = i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // WS_GROUP on the first button ends the group begun by the text, so the arrow keys move
        // among the buttons.
        controls.push_back({L"BUTTON", {0, labels[i].GetString()}, id,
            static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind | (i == 0 ? WS_GROUP : 0)), 0, x,
            static_cast<short>(height - margin - buttonH), buttonW, buttonH});
        x = static_cast<short>(x + buttonW + gap);
    }
    // DS_SETFONT makes the template's font fields count, and DS_CENTER makes its 0, 0 position
    // irrelevant.
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    DWORD exStyle = WS_EX_DLGMODALFRAME;
    if (uType & MB_TOPMOST)
        exStyle |= WS_EX_TOPMOST;
    const res::Dialog dialog{{0, nullptr}, style, exStyle, 0, 0, width, height, caption.GetString(), {0, nullptr}, nullptr,
        8, FW_NORMAL, 0, DEFAULT_CHARSET, face, controls.data(), static_cast<int>(controls.size())};

    BoxParams params{uType, false, 0, false};
    for (const ButtonSpec& b : buttons)
        params.hasCancel = params.hasCancel || b.id == IDCANCEL;
    // Taken before the dialog exists, so WM_INITDIALOG can post it. The queued number is returned
    // as given, without a comparison with the box's buttons.
    params.answered = TheAnswers().Take(params.answer);
    HWND owner = hWnd;
    if (owner == nullptr && (uType & MB_TASKMODAL))
        owner = GetActiveWindow();
    const int result = static_cast<int>(DialogBoxIndirectParam(AfxGetResourceHandle(), &dialog, owner, &BoxProc,
        reinterpret_cast<LPARAM>(&params)));
    // Holds the window the caller passed, not the active window that may have stood in as owner.
    // Since it is added after closing, a box opened on top of this one is recorded first.
    TheAnswers().Shown(MessageBoxRecord{text, caption, uType, hWnd, result});
    return result;
}

} // namespace

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType) { return ShowBox(hWnd, lpText, lpCaption, uType); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // Without an application name the caption stays null and ShowBox supplies its own.
    if (lpszCaption == nullptr) {
        CWinApp* app = AfxGetApp();
        lpszCaption = app && app->m_pszAppName ? app->m_pszAppName : nullptr;
    }
    // The scope operator selects the free function; without it the name would find this member.
    return ::MessageBox(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

namespace {

// The class library's box: a box without an icon gets the one for its
// buttons, and it is owned by the window a dialog would be (the main
// window's last active pop-up), else by the modal window up or the active one.
int ClassLibraryBox(LPCTSTR lpszPrompt, LPCTSTR lpszCaption, UINT nType)
{
    // An icon chosen by the caller is kept. Types with Retry, and any other not listed, stay
    // without one.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
        case MB_YESNO:
        case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
        default: break;
        }
    }
    HWND hWndTop = nullptr;
    CWnd* pOwner = CWnd::GetSafeOwner(nullptr, &hWndTop);
    HWND owner = pOwner ? pOwner->m_hWnd : nullptr;
    if (owner == nullptr)
        owner = CurrentModal();
    if (owner == nullptr)
        owner = GetActiveWindow();
    return ::MessageBox(owner, lpszPrompt, lpszCaption, nType);
}

} // namespace

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    return ClassLibraryBox(lpszPrompt, m_pszAppName, nType);
}

// With an application object its name becomes the caption; otherwise the null caption leads to
// ShowBox's fallback.
int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ClassLibraryBox(lpszText, nullptr, nType);
}

// A help id of -1 means none was given, so the prompt's own id serves as one.
int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    const CString prompt = LoadResourceString(nIDPrompt);
    return AfxMessageBox(prompt, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

// ----------------------------------------------------------------- test hooks
void qel::gui::QueueMessageBoxAnswer(int answer) { TheAnswers().Queue(answer); }
void qel::gui::ClearMessageBoxAnswers() { TheAnswers().Clear(); }
std::vector<MessageBoxRecord> qel::gui::TakeMessageBoxRecords() { return TheAnswers().TakeShown(); }

// ------------------------------------------------- boxes of the program's own
bool qel::gui::TakeQueuedMessageBoxAnswer(int& answer) { return TheAnswers().Take(answer); }
// Boxes the program draws itself use the same queue and record list as ShowBox, so a test handles
// both kinds alike.
void qel::gui::RecordMessageBox(const MessageBoxRecord& record) { TheAnswers().Shown(record); }
// Goes in a pair with EndModalWindow around the window's modal time; ClassLibraryBox asks
// CurrentModal for an owner when GetSafeOwner finds none.
void qel::gui::BeginModalWindow(HWND hWnd) { PushModal(hWnd); }
void qel::gui::EndModalWindow(HWND hWnd) { PopModal(hWnd); }
