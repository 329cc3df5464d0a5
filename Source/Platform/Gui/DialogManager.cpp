// The dialog manager: dialogs from templates (laid out in dialog units of
// their font), the dialog procedure and DefDlgProc, the keyboard interface
// (Tab order, groups, Enter and Escape, mnemonics), modal dialog boxes, and
// the modal rules that keep the rest of the program out of reach while a
// modal window is up.
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "Platform/Gui/detail/DialogHost.h"

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/detail/WindowManagerHost.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>
#include <cwctype>
#include <unordered_map>

namespace qel::gui::detail {
namespace {

// What the manager remembers about one dialog. CreateDialogFromTemplate makes the entry once the
// window exists and WM_NCDESTROY erases it, so messages sent during creation, or to a window not
// built from a template, find no state.
struct DialogState {
    HFONT font = nullptr;
    // True when DialogFont created the font for this dialog. The stock GUI font is shared and must
    // not be deleted with the dialog.
    bool ownsFont = false;
    UINT defId = 0;
    bool hasDefId = false;
    // The control that gets the focus back when the dialog is activated again. It may have been
    // destroyed, hidden or disabled since it was stored, so WM_SETFOCUS tests it before use.
    HWND savedFocus = nullptr;
    // Set by EndDialog and polled by the loop in DialogBoxIndirectParam, which then reads the
    // result and destroys the window itself.
    bool ended = false;
    INT_PTR result = 0;
    bool modalBox = false;       // a DialogBox loop runs for it
    // Set when the modal loop itself disabled the owner, null when the owner was already disabled.
    // EndDialog clears it after enabling the owner again.
    HWND disabledOwner = nullptr;
};

// Keyed by window id. The map is allocated once and never freed, so a dialog destroyed while
// statics are being torn down can still reach it.
std::unordered_map<std::uint32_t, DialogState>& Dialogs()
{
    static auto* dialogs = new std::unordered_map<std::uint32_t, DialogState>;
    return *dialogs;
}

// Null unless the dialog has an entry and its window still exists. The pointer survives the adding
// of other dialogs but not this dialog's WM_NCDESTROY, so fetch it again after sending a message
// whose handler might destroy the window.
DialogState* StateOf(HWND hDlg)
{
    auto it = Dialogs().find(IdOf(hDlg));
    return it == Dialogs().end() || Find(hDlg) == nullptr ? nullptr : &it->second;
}

// Takes a snapshot of the handles, so a caller may send messages or change the z-order while it
// walks the list.
std::vector<HWND> ChildrenOf(HWND hWnd)
{
    std::vector<HWND> out;
    for (HWND h = GetWindow(hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)); }
DWORD ExStyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_EXSTYLE)); }

// The controls of a dialog in tab order: the children in z-order, those of
// a child that is itself a control parent (a nested dialog) in its place.
void Controls(HWND parent, std::vector<HWND>& out, int depth = 0)
{
    // Bounds the recursion: controls nested deeper than this are left out of the tab order.
    if (depth > 16)
        return;
    for (HWND h : ChildrenOf(parent)) {
        // A control parent that is hidden or disabled is listed as one plain item instead of being
        // entered, which keeps its children out of Tab and mnemonic searches.
        if ((ExStyleOf(h) & WS_EX_CONTROLPARENT) && IsWindowVisible(h) && IsWindowEnabled(h))
            Controls(h, out, depth + 1);
        else
            out.push_back(h);
    }
}

bool Usable(HWND h) { return IsWindowVisible(h) && IsWindowEnabled(h); }

// With a message, the control can answer for that particular key; with null it answers for its
// kind in general.
UINT DlgCode(HWND h, const MSG* msg)
{
    return static_cast<UINT>(SendMessage(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

// Gives the focus to a control the way the dialog manager does: an edit's
// text is selected.
void FocusControl(HWND hDlg, HWND hCtl)
{
    if (hCtl == nullptr)
        return;
    // Recorded before SetFocus, because the focus change can run handlers that look at the saved
    // control.
    if (DialogState* state = StateOf(hDlg))
        state->savedFocus = hCtl;
    SetFocus(hCtl);
    if (DlgCode(hCtl, nullptr) & DLGC_HASSETSEL)
        SendMessage(hCtl, EM_SETSEL, 0, -1);
}

bool IsInside(HWND hDlg, HWND h)
{
    return h != nullptr && (h == hDlg || IsChild(hDlg, h));
}

// Presses a button for the keyboard: the dialog gets its BN_CLICKED, unless
// the button is there and disabled.
bool PressButton(HWND hDlg, int id, HWND button)
{
    // A missing button does not stop the command: Escape still sends IDCANCEL in a dialog without
    // a Cancel button. Both paths return true, so the key counts as used even when it only beeped.
    if (button != nullptr && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return true;
    }
    SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

// The control with the mnemonic after the focus, in tab order; a static
// names the control after it.
bool HandleMnemonic(HWND hDlg, wchar_t ch, HWND focus)
{
    const wchar_t key = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    std::vector<HWND> controls;
    Controls(hDlg, controls);
    if (controls.empty())
        return false;
    const auto at = std::find(controls.begin(), controls.end(), focus);
    // The search starts after the focus and wraps round, reaching the focused control last. With
    // five controls and the focus at index 3, start is 4 and the order is 4, 0, 1, 2, 3. When the
    // focus is not in the list it starts at 0.
    const std::size_t start = at == controls.end() ? 0 : static_cast<std::size_t>(at - controls.begin()) + 1;
    for (std::size_t k = 0; k < controls.size(); ++k) {
        const std::size_t i = (start + k) % controls.size();
        const HWND h = controls[i];
        if (!IsWindowVisible(h))
            continue;
        CString text;
        const int length = GetWindowTextLength(h);
        if (length <= 0)
            continue;
        // One character more than the text leaves room for the terminator; ReleaseBuffer then sets
        // the length back to the real end of the text.
        GetWindowText(h, text.GetBufferSetLength(length + 1), length + 1);
        text.ReleaseBuffer();
        if (MnemonicOf(text) != key)
            continue;
        const UINT code = DlgCode(h, nullptr);
        // Tested before the enabled check below, so a disabled label still passes its mnemonic on
        // to the control after it.
        if (code & DLGC_STATIC) {
            // The label's control: the next one that can take the focus.
            for (std::size_t j = 1; j < controls.size(); ++j) {
                const HWND next = controls[(i + j) % controls.size()];
                if (Usable(next) && (DlgCode(next, nullptr) & DLGC_STATIC) == 0) {
                    FocusControl(hDlg, next);
                    return true;
                }
            }
            // The mnemonic matched, so the key is used up even though no control could take the
            // focus.
            return true;
        }
        // A disabled control does not end the search; another control further on may carry the
        // same mnemonic.
        if (!IsWindowEnabled(h))
            continue;
        if (code & DLGC_BUTTON) {
            // Push buttons are clicked with the focus left where it was. Other buttons, such as
            // check boxes and radio buttons, take the focus first and are then clicked.
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
                SendMessage(h, BM_CLICK, 0, 0);
            else {
                FocusControl(hDlg, h);
                SendMessage(h, BM_CLICK, 0, 0);
            }
            return true;
        }
        FocusControl(hDlg, h);
        return true;
    }
    return false;
}

// ------------------------------------------------------------ modal rules
std::vector<HWND>& ModalStack()
{
    // The innermost modal window is at the back. PushModal and PopModal maintain the stack, and
    // CurrentModal drops dead windows from its end.
    static auto* stack = new std::vector<HWND>;
    return *stack;
}

// The window of a toolkit widget, through its parents for the inner widgets
// of composite controls and the toolkit's pop-ups.
WindowRecord* WindowOfWidget(QObject* object)
{
    for (auto* w = qobject_cast<QWidget*>(object); w != nullptr; w = w->parentWidget()) {
        if (WindowRecord* rec = FromWidget(w))
            return rec;
    }
    return nullptr;
}

// Follows the owner chain starting with the window itself, so the modal window and whatever it
// owns, directly or through other windows, stay within reach of the mouse.
bool OwnedBy(WindowRecord* top, HWND modal)
{
    for (WindowRecord* r = top; r != nullptr; r = r->owner) {
        if (r->hwnd == modal)
            return true;
    }
    return false;
}

// Installed on the application, so it sees events before their receivers do. It judges mouse
// presses, double clicks and releases; other events pass untouched. Returning true eats the event.
class ModalFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
            return false;
        const HWND modal = CurrentModal();
        if (modal == nullptr)
            return false;
        WindowRecord* rec = WindowOfWidget(watched);
        // An object that leads to no known window is let through. That includes objects that are
        // not widgets, for which the cast in WindowOfWidget gives null.
        if (rec == nullptr)
            return false;
        WindowRecord* top = RootOf(rec);
        if (top == nullptr || OwnedBy(top, modal))
            return false;
        // A click on another window: eaten, and the modal window comes forward.
        if (type == QEvent::MouseButtonPress) {
            // Done on the press alone; the release that follows is eaten too, without a second
            // flash.
            SetActiveWindow(modal);
            FlashWindow(modal, TRUE);
        }
        return true;
    }
};

// Null while no modal window is up: PushModal creates the filter with the first one, and PopModal
// removes and deletes it with the last.
ModalFilter*& TheModalFilter()
{
    static ModalFilter* filter = nullptr;
    return filter;
}

// Messages for which the dialog procedure's return value is itself the result. For other handled
// messages that value just means "handled", and DefDlgProc takes the result from DWLP_MSGRESULT.
const INT_PTR kDirectResult[] = {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN,
    WM_CTLCOLORDLG, WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC, WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM,
    WM_QUERYDRAGICON, WM_INITDIALOG};

// Default handling for what the dialog procedure left alone. The state fetched here can be null,
// and the cases below allow for that.
LRESULT DialogDefault(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DialogState* state = StateOf(hDlg);
    switch (msg) {
    case WM_CLOSE: {
        // Closing is turned into a Cancel command and destroys nothing here. A disabled Cancel
        // button makes the close do nothing, while a dialog without one still gets the command.
        const HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (cancel == nullptr || IsWindowEnabled(cancel))
            PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID: {
        // An id set through DM_SETDEFID wins over the styles. Without one, the first control that
        // reports itself as the default push button is the answer, and 0 means there is none.
        if (state && state->hasDefId)
            return MAKELRESULT(state->defId, DC_HASDEFID);
        std::vector<HWND> controls;
        Controls(hDlg, controls);
        for (HWND h : controls) {
            if (DlgCode(h, nullptr) & DLGC_DEFPUSHBUTTON)
                return MAKELRESULT(GetDlgCtrlID(h), DC_HASDEFID);
        }
        return 0;
    }
    case DM_SETDEFID: {
        // The old default is asked for before the new id is stored; afterwards the answer would be
        // the new button, and the old one would keep its default border.
        const LRESULT old = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        if (HIWORD(old) == DC_HASDEFID) {
            const HWND previous = GetDlgItem(hDlg, LOWORD(old));
            if (previous && (DlgCode(previous, nullptr) & DLGC_DEFPUSHBUTTON))
                SendMessage(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
        // Fetched again because the messages above ran other code, which may have destroyed the
        // dialog.
        if ((state = StateOf(hDlg)) != nullptr) {
            state->defId = static_cast<UINT>(wParam);
            state->hasDefId = true;
        }
        const HWND next = GetDlgItem(hDlg, static_cast<int>(wParam));
        if (next && (DlgCode(next, nullptr) & DLGC_UNDEFPUSHBUTTON))
            SendMessage(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // The low word of lParam tells how to read wParam: nonzero makes it the handle of the
        // target, zero makes it a direction, where nonzero wParam means the previous tab stop.
        if (LOWORD(lParam))
            target = reinterpret_cast<HWND>(wParam);
        else
            target = GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
        if (target && IsInside(hDlg, target))
            FocusControl(hDlg, target);
        return 0;
    }
    case WM_SETFOCUS: {
        // The dialog does not keep the focus itself but hands it to the saved control, or to the
        // first tab stop when that control is gone or cannot be used.
        HWND target = state ? state->savedFocus : nullptr;
        if (target == nullptr || !IsChild(hDlg, target) || !Usable(target))
            target = GetNextDlgTabItem(hDlg, nullptr, FALSE);
        if (target && target != hDlg)
            FocusControl(hDlg, target);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            // Remembers the focus on the way out, so that activation can put it back through the
            // WM_SETFOCUS case.
            if (state && focus && IsChild(hDlg, focus))
                state->savedFocus = focus;
            return 0;
        }
        // The high word is nonzero for a minimised window, which gets no focus. The call goes
        // straight to the WM_SETFOCUS case and so does not pass through the dialog procedure.
        if (HIWORD(wParam) == 0)
            return DialogDefault(hDlg, WM_SETFOCUS, 0, 0);
        return 0;
    case WM_SHOWWINDOW:
        if (wParam && state && state->savedFocus == nullptr)
            state->savedFocus = GetNextDlgTabItem(hDlg, nullptr, FALSE);
        return DefWindowProc(hDlg, msg, wParam, lParam);
    case WM_ERASEBKGND: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        // Asks the dialog for its background brush, so a handler of WM_CTLCOLORDLG can choose the
        // colour; null falls back to the system face colour. Returning 1 reports the background as
        // erased.
        HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessage(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
        if (brush == nullptr)
            brush = GetSysColorBrush(COLOR_3DFACE);
        RECT box;
        GetClipBox(hdc, &box);
        FillRect(hdc, &box, brush);
        return 1;
    }
    case WM_NCDESTROY: {
        // Looks in the map directly, since StateOf answers null for a window that Find no longer
        // knows, and the font would then stay undeleted. The font goes this late because the
        // controls were given the same handle.
        auto it = Dialogs().find(IdOf(hDlg));
        if (it != Dialogs().end()) {
            if (it->second.ownsFont && it->second.font)
                DeleteObject(it->second.font);
            Dialogs().erase(it);
        }
        return DefWindowProc(hDlg, msg, wParam, lParam);
    }
    default: return DefWindowProc(hDlg, msg, wParam, lParam);
    }
}

// The dialog class is the platform's "#32770"; its windows go through the dialog manager.
void EnsureDialogClass()
{
    // Runs once. The class has to be registered before the first call, since a failed lookup is
    // not repeated, and a class that already has another window procedure is left alone.
    static bool done = false;
    if (done)
        return;
    done = true;
    if (WindowClass* cls = FindClass(L"#32770"); cls && cls->wndProc == &::DefWindowProc)
        cls->wndProc = &::DefDlgProc;
}

} // namespace

// The owns result tells the caller whether to delete the font: true for one created here, false
// for the stock font used when the template sets no font or creation fails.
HFONT DialogFont(const res::Dialog& dialog, bool& owns)
{
    owns = false;
    if (dialog.pointSize == 0 || (dialog.style & DS_SETFONT) == 0)
        return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONT lf{};
    // A point size at 96 logical pixels an inch.
    lf.lfHeight = -MulDiv(dialog.pointSize, 96, 72);
    lf.lfWeight = dialog.weight ? dialog.weight : FW_NORMAL;
    lf.lfItalic = dialog.italic;
    lf.lfCharSet = dialog.charSet;
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so a long name is
    // cut but still terminated.
    if (dialog.faceName)
        std::wcsncpy(lf.lfFaceName, dialog.faceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirect(&lf);
    if (font == nullptr)
        return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    owns = true;
    return font;
}

namespace {

// For these statics the template's text names an icon or bitmap resource and is not a caption.
bool IsImageStatic(const res::DialogControl& c)
{
    if (CString(c.className).CompareNoCase(L"STATIC") != 0)
        return false;
    const DWORD type = c.style & SS_TYPEMASK;
    return type == SS_ICON || type == SS_BITMAP;
}

// Centres a pop-up dialog over its owner, but whole on the screen: its
// caption and its buttons within reach wherever the owner sits. Answers
// where it put it.
POINT CentreDialog(HWND hDlg, HWND owner)
{
    RECT now;
    GetWindowRect(hDlg, &now);
    RECT area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // Without a visible owner the dialog is centred on the work area instead.
    RECT around = area;
    if (owner && IsWindowVisible(owner))
        GetWindowRect(GetAncestor(owner, GA_ROOT), &around);
    const int w = now.right - now.left, h = now.bottom - now.top;
    // With an owner from 100 to 900 and a dialog 300 wide, x is (100 + 900 - 300) / 2 = 350, which
    // leaves 250 on either side.
    const int x = (around.left + around.right - w) / 2, y = (around.top + around.bottom - h) / 2;
    const RECT place = KeptInside(RECT{x, y, x + w, y + h}, area);
    SetWindowPos(hDlg, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return POINT{place.left, place.top};
}

} // namespace

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With a 6 by 13 base, 50 by 14 units become 75 by 23 pixels, the height rounded from
// 22.75.
RECT DialogUnitsToPixels(const RECT& units, SIZE base)
{
    return RECT{MulDiv(units.left, base.cx, 4), MulDiv(units.top, base.cy, 8), MulDiv(units.right, base.cx, 4),
        MulDiv(units.bottom, base.cy, 8)};
}

// Builds the window hidden, then its controls, then sends WM_INITDIALOG, and shows it last if the
// template asks for that. Handlers run at many of these steps and may destroy the dialog, hence
// the repeated IsWindow checks; null is returned in that case as well as on failure.
HWND CreateDialogFromTemplate(HINSTANCE hInstance, const res::Dialog& dialog, HWND hWndParent, DLGPROC dialogProc,
    LPARAM initParam, CWnd* hook)
{
    qel::gui::EnsureStandardControls();
    EnsureDialogClass();
    bool ownsFont = false;
    HFONT font = DialogFont(dialog, ownsFont);
    const SIZE base = qel::gui::GetFontDialogBaseUnits(font);

    DWORD style = dialog.style;
    DWORD exStyle = dialog.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    // A dialog meant to sit inside another becomes a child without a caption. WS_EX_CONTROLPARENT
    // is what makes Controls step into it, so that Tab runs through its controls.
    if (style & DS_CONTROL) {
        style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
        exStyle |= WS_EX_CONTROLPARENT;
    }
    const bool child = (style & WS_CHILD) != 0;
    HMENU menu = nullptr;
    if (!child && (dialog.menu.id != 0 || dialog.menu.text != nullptr))
        menu = LoadMenu(hInstance, dialog.menu.text ? dialog.menu.text : MAKEINTRESOURCE(dialog.menu.id));

    RECT r = DialogUnitsToPixels(RECT{dialog.x, dialog.y, dialog.x + dialog.cx, dialog.y + dialog.cy}, base);
    const int clientWidth = r.right - r.left, clientHeight = r.bottom - r.top;
    // The template gives the size of the client area, so the window is enlarged by its frame,
    // caption and menu. The adjusted left and top are usually negative, which is why the size is
    // taken as a difference of edges.
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
    POINT origin{r.left, r.top};
    // A pop-up's template position is relative to the client area of its parent, unless
    // DS_ABSALIGN makes it a screen position. A child keeps its parent's coordinates.
    if (!child && (style & DS_ABSALIGN) == 0 && hWndParent != nullptr)
        ClientToScreen(hWndParent, &origin);

    CREATESTRUCT cs{};
    cs.hInstance = hInstance;
    // For a child window this field carries the control id rather than a menu.
    cs.hMenu = child ? nullptr : menu;
    cs.hwndParent = hWndParent;
    cs.x = origin.x;
    cs.y = origin.y;
    cs.cx = frame.right - frame.left;
    cs.cy = frame.bottom - frame.top;
    // WS_VISIBLE is held back until the controls exist and WM_INITDIALOG has run; the untouched
    // style variable is consulted again at the end.
    cs.style = static_cast<LONG>(style & ~WS_VISIBLE);
    cs.lpszName = dialog.caption ? dialog.caption : L"";
    cs.lpszClass = dialog.className ? dialog.className : L"#32770";
    cs.dwExStyle = exStyle;
    const HWND hDlg = CreateWindowHooked(cs, hook);
    // No window took over the font or the menu, so both are released here.
    if (hDlg == nullptr) {
        if (ownsFont)
            DeleteObject(font);
        if (menu)
            DestroyMenu(menu);
        return nullptr;
    }
    DialogState& state = Dialogs()[IdOf(hDlg)];
    state.font = font;
    state.ownsFont = ownsFont;
    // Stored after the window exists, so the messages of its creation do not reach the dialog
    // procedure through DefDlgProc. WM_SETFONT below is the first it can get.
    SetWindowLongPtr(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
    SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // Collected first and moved to the bottom once all controls exist. Since Controls walks the
    // z-order, this also puts group boxes at the end of the tab walk.
    std::vector<HWND> groupBoxes;
    for (int i = 0; i < dialog.controlCount; ++i) {
        const res::DialogControl& c = dialog.controls[i];
        const RECT place = DialogUnitsToPixels(RECT{c.x, c.y, c.x + c.cx, c.y + c.cy}, base);
        const bool image = IsImageStatic(c);
        const LPCTSTR text = c.text.text ? c.text.text : L"";
        const HWND hCtl = CreateWindowEx(c.exStyle | WS_EX_NOPARENTNOTIFY, c.className, image ? L"" : text,
            c.style | WS_CHILD, place.left, place.top, place.right - place.left, place.bottom - place.top, hDlg,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), hInstance, nullptr);
        // Creating a control can run code that destroys the dialog; the remaining controls would
        // then have no parent.
        if (!IsWindow(hDlg))
            return nullptr;
        if (hCtl == nullptr) {
            // A control whose class nobody registered fails the dialog, as on Windows.
            if ((dialog.style & DS_NOFAILCREATE) == 0) {
                DestroyWindow(hDlg);
                return nullptr;
            }
            continue;
        }
        SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (image) {
            // A resource is given either by name or by number; the number is used when there is no
            // text.
            const LPCTSTR name = c.text.text ? c.text.text : MAKEINTRESOURCE(c.text.id);
            if ((c.style & SS_TYPEMASK) == SS_ICON) {
                if (HICON icon = LoadIcon(hInstance, name))
                    SendMessage(hCtl, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            } else if (HBITMAP bitmap = LoadBitmap(hInstance, name)) {
                SendMessage(hCtl, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
            }
        }
        if (CString(c.className).CompareNoCase(L"BUTTON") == 0 && (c.style & BS_TYPEMASK) == BS_GROUPBOX)
            groupBoxes.push_back(hCtl);
    }
    // A group box is drawn under the controls it frames.
    for (HWND box : groupBoxes)
        SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Centred before its initialisation runs, so that a dialog that places
    // itself there has the last word.
    const bool centred = (style & DS_CENTER) && !child;
    POINT centredAt{};
    if (centred)
        centredAt = CentreDialog(hDlg, hWndParent);

    const HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    // Saved before WM_INITDIALOG, so that an activation during initialisation already has a
    // control to go to.
    if (DialogState* s = StateOf(hDlg))
        s->savedFocus = first;
    // A nonzero answer leaves the focus to the manager; zero means the procedure placed it, or
    // wants it left alone.
    const LRESULT setFocus = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(hDlg))
        return nullptr;
    // The focus is moved now just when the dialog's top window is active. Otherwise the saved
    // control gets it on a later activation.
    if (setFocus && first && GetActiveWindow() == GetAncestor(hDlg, GA_ROOT))
        FocusControl(hDlg, first);
    // Its initialisation may have sized it (a sheet fitting its pages): left
    // where the centring put it, it is centred again on its new size.
    if (centred && IsWindow(hDlg)) {
        RECT now;
        GetWindowRect(hDlg, &now);
        if (now.left == centredAt.x && now.top == centredAt.y)
            CentreDialog(hDlg, hWndParent);
    }
    if (style & WS_VISIBLE)
        ShowWindow(hDlg, SW_SHOWNORMAL);
    return IsWindow(hDlg) ? hDlg : nullptr;
}

// To be paired with PopModal when the modal window ends. The mouse filter needs the application
// object, so without one the window is stacked but no filter is installed.
void PushModal(HWND hWnd)
{
    ModalStack().push_back(hWnd);
    if (TheModalFilter() == nullptr && qApp != nullptr) {
        TheModalFilter() = new ModalFilter;
        qApp->installEventFilter(TheModalFilter());
    }
}

void PopModal(HWND hWnd)
{
    auto& stack = ModalStack();
    // Removes the window wherever it stands, so modal windows may end out of order and a handle no
    // longer on the stack does no harm.
    stack.erase(std::remove(stack.begin(), stack.end(), hWnd), stack.end());
    if (stack.empty() && TheModalFilter() != nullptr) {
        if (qApp != nullptr)
            qApp->removeEventFilter(TheModalFilter());
        delete TheModalFilter();
        TheModalFilter() = nullptr;
    }
}

void ReturnToOwner(HWND hWnd, HWND owner, bool enableOwner)
{
    // Enabled before the window is hidden: with the owner still disabled, the activation could
    // pass to some other window.
    if (enableOwner)
        EnableWindow(owner, TRUE);
    if (hWnd == nullptr)
        return;
    // Read before hiding, which can itself change the active window. If the user was working
    // elsewhere, the owner is not pulled forward.
    const bool wasActive = GetActiveWindow() == hWnd;
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (owner != nullptr && wasActive)
        SetActiveWindow(owner);
}

HWND CurrentModal()
{
    auto& stack = ModalStack();
    // A modal window destroyed without its pop (a crash in a handler) no longer counts.
    while (!stack.empty() && !IsWindow(stack.back()))
        stack.pop_back();
    return stack.empty() ? nullptr : stack.back();
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ---------------------------------------------------------------- Windows API
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // Empty while the dialog is still being created; messages then go straight to the default
    // handling.
    const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hDlg, DWLP_DLGPROC));
    if (proc != nullptr) {
        // Cleared first, so that a procedure that handles the message without setting a result
        // returns 0 and not the value left by an earlier message.
        SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
        if (!IsWindow(hDlg))
            return 0;
        if (handled) {
            for (INT_PTR direct : kDirectResult) {
                if (static_cast<UINT>(direct) == Msg)
                    return handled;
            }
            return GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
        }
        // An unhandled WM_INITDIALOG answers 0, which tells CreateDialogFromTemplate not to set
        // the focus.
        if (Msg == WM_INITDIALOG)
            return 0;
    }
    return DialogDefault(hDlg, Msg, wParam, lParam);
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
    LPARAM dwInitParam)
{
    if (lpTemplate == nullptr)
        return nullptr;
    return CreateDialogFromTemplate(hInstance, *lpTemplate, hWndParent, lpDialogFunc, dwInitParam, nullptr);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
    LPARAM dwInitParam)
{
    return CreateDialogIndirectParam(hInstance, qel::gui::res::FindDialog(hInstance, lpTemplateName), hWndParent,
        lpDialogFunc, dwInitParam);
}

// Runs the dialog in a message loop of its own until EndDialog, the destruction of the window or
// WM_QUIT. Returns -1 when there is no template or the dialog cannot be created, and 0 when the
// loop stops without an EndDialog result.
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    if (hDialogTemplate == nullptr)
        return -1;
    HWND owner = hWndParent ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
    // An owner that is already disabled, say by an outer modal window, is not this dialog's to
    // enable, so it stays disabled afterwards.
    const bool disable = owner && IsWindowEnabled(owner);
    if (disable)
        EnableWindow(owner, FALSE);
    const HWND hDlg = CreateDialogFromTemplate(hInstance, *hDialogTemplate, owner, lpDialogFunc, dwInitParam, nullptr);
    if (hDlg == nullptr) {
        if (disable)
            EnableWindow(owner, TRUE);
        return -1;
    }
    if (DialogState* state = StateOf(hDlg)) {
        state->modalBox = true;
        state->disabledOwner = disable ? owner : nullptr;
    }
    PushModal(hDlg);
    if (!IsWindowVisible(hDlg))
        ShowWindow(hDlg, SW_SHOWNORMAL);
    MSG msg;
    INT_PTR result = 0;
    for (;;) {
        // Fetched on each round because the message just dispatched may have destroyed the dialog.
        // The ended flag is tested before GetMessage, so a dialog ended during WM_INITDIALOG
        // returns without waiting for a message.
        DialogState* state = StateOf(hDlg);
        if (state == nullptr)
            break;
        if (state->ended) {
            result = state->result;
            break;
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // Posted again so that the loop outside this one sees the quit and stops too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    PopModal(hDlg);
    // Repeats what EndDialog may have done, because the loop can also stop through WM_QUIT or the
    // loss of the window. The owner is enabled before the dialog is destroyed, so that it can be
    // activated.
    if (disable && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(hDlg)) {
        if (GetActiveWindow() == hDlg && owner)
            SetActiveWindow(owner);
        DestroyWindow(hDlg);
    }
    return result;
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
    LPARAM dwInitParam)
{
    return DialogBoxIndirectParam(hInstance, qel::gui::res::FindDialog(hInstance, lpTemplateName), hWndParent,
        lpDialogFunc, dwInitParam);
}

// Marks the dialog as ended and hides it, but does not destroy it: the modal loop does that, and a
// modeless dialog remains until its program destroys it.
BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    DialogState* state = StateOf(hDlg);
    if (state == nullptr)
        return FALSE;
    state->ended = true;
    state->result = nResult;
    if (state->modalBox) {
        // The owner comes back before the dialog goes, so that it is the one activated.
        if (state->disabledOwner && IsWindow(state->disabledOwner)) {
            EnableWindow(state->disabledOwner, TRUE);
            state->disabledOwner = nullptr;
        }
        SetWindowPos(hDlg, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    } else {
        // A modeless dialog is hidden; a class-library modal loop ends the dialog itself.
        CWnd* pWnd = CWnd::FromHandlePermanent(hDlg);
        // A dialog in a class-library modal loop is left visible here for that loop to take down.
        if (pWnd == nullptr || (pWnd->m_nFlags & WF_MODALLOOP) == 0)
            SetWindowPos(hDlg, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Wakes a loop waiting in GetMessage, which would otherwise not notice the ended flag until
    // some other message came.
    PostMessage(hDlg, WM_NULL, 0, 0);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    std::vector<HWND> controls;
    Controls(hDlg, controls);
    auto candidate = [](HWND h) { return Usable(h) && (StyleOf(h) & WS_TABSTOP); };
    if (controls.empty())
        return nullptr;
    auto at = std::find(controls.begin(), controls.end(), hCtl);
    // A control's own child (the edit of a combo box) stands for the control.
    for (HWND up = hCtl ? GetParent(hCtl) : nullptr; at == controls.end() && up != nullptr && up != hDlg; up = GetParent(up))
        at = std::find(controls.begin(), controls.end(), up);
    // Without a starting control the answer is the first tab stop, or the last one when going
    // backwards. If there is none, the caller gets hCtl back, which may be null.
    if (hCtl == nullptr || at == controls.end()) {
        if (bPrevious) {
            for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
                if (candidate(*it))
                    return *it;
            }
        } else {
            for (HWND h : controls) {
                if (candidate(h))
                    return h;
            }
        }
        return hCtl;
    }
    const std::size_t n = controls.size();
    const std::size_t pos = static_cast<std::size_t>(at - controls.begin());
    for (std::size_t k = 1; k < n; ++k) {
        // Adding n keeps the unsigned subtraction from going below zero: with five controls, one
        // step back from index 0 is (0 + 5 - 1) % 5 = 4.
        const std::size_t i = bPrevious ? (pos + n - k) % n : (pos + k) % n;
        if (candidate(controls[i]))
            return controls[i];
    }
    return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (hCtl == nullptr)
        return GetNextDlgTabItem(hDlg, nullptr, bPrevious);
    const HWND parent = GetParent(hCtl);
    // Groups are formed among windows with the same parent, so the arrows in a nested dialog stay
    // inside it.
    std::vector<HWND> siblings = ChildrenOf(parent ? parent : hDlg);
    const auto at = std::find(siblings.begin(), siblings.end(), hCtl);
    if (at == siblings.end())
        return hCtl;
    // A group runs from the nearest WS_GROUP control at or before hCtl up to the next one. Given
    // A, B, C, D with WS_GROUP on A and D, starting from C gives the group A, B, C, and the next
    // item after C wraps to A.
    auto begin = at;
    while (begin != siblings.begin() && (StyleOf(*begin) & WS_GROUP) == 0)
        --begin;
    auto end = at + 1;
    while (end != siblings.end() && (StyleOf(*end) & WS_GROUP) == 0)
        ++end;
    std::vector<HWND> group(begin, end);
    const std::size_t n = group.size();
    const std::size_t pos = static_cast<std::size_t>(std::find(group.begin(), group.end(), hCtl) - group.begin());
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t i = bPrevious ? (pos + n - k) % n : (pos + k) % n;
        if (Usable(group[i]))
            return group[i];
    }
    return hCtl;
}

namespace {

// The dialog keys: true when the key was the dialog's own (navigation, the
// default and cancel buttons, mnemonics) and has been acted on.
bool DialogKey(HWND hDlg, LPMSG lpMsg)
{
    const HWND hCtl = lpMsg->hwnd;
    switch (lpMsg->message) {
    case WM_KEYDOWN: {
        // The control is asked with the actual message, so it can claim this one key, or all keys,
        // before the dialog acts on any.
        const UINT code = DlgCode(hCtl, lpMsg);
        if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
            return FALSE;
        switch (lpMsg->wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB)
                return FALSE;
            const HWND next = GetNextDlgTabItem(hDlg, hCtl, GetKeyState(VK_SHIFT) < 0);
            // Sent as a message rather than done directly, so that the dialog procedure can step
            // in. TRUE marks wParam as a window handle.
            if (next)
                SendMessage(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
            return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS)
                return FALSE;
            const bool back = lpMsg->wParam == VK_LEFT || lpMsg->wParam == VK_UP;
            const HWND next = GetNextDlgGroupItem(hDlg, hCtl, back);
            // A group with no other usable control gives hCtl back; the focus then stays, but the
            // arrow key is still used up.
            if (next && next != hCtl) {
                FocusControl(hDlg, next);
                // Moving onto an automatic radio button checks it.
                const UINT nextCode = DlgCode(next, nullptr);
                if ((nextCode & DLGC_RADIOBUTTON) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessage(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN: {
            // The focused push button, else the default one.
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
                return PressButton(hDlg, GetDlgCtrlID(hCtl), hCtl);
            const LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
            // With no default button known, Enter stands for IDOK, and the command is sent even if
            // the dialog has no such button.
            const int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            return PressButton(hDlg, id, GetDlgItem(hDlg, id));
        }
        case VK_ESCAPE:
        case VK_CANCEL:
            return PressButton(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
        default: return FALSE;
        }
    }
    case WM_CHAR: {
        const UINT code = DlgCode(hCtl, lpMsg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
            return FALSE;
        // Tab, Enter and Escape are acted on at WM_KEYDOWN; their characters are dropped so that
        // no control receives them as text.
        if (lpMsg->wParam == L'\t' || lpMsg->wParam == L'\r' || lpMsg->wParam == 0x1B)
            return TRUE;
        if (lpMsg->wParam == L' ')
            return FALSE; // buttons take the space bar themselves
        // Lets a plain letter work as a mnemonic while the focus is on a control that does not
        // take characters, such as a button.
        return HandleMnemonic(hDlg, static_cast<wchar_t>(lpMsg->wParam), hCtl) ? TRUE : FALSE;
    }
    case WM_SYSCHAR:
        // With Alt held the control is not asked first, so mnemonics work from an edit as well. An
        // unmatched one is dispatched as usual.
        return HandleMnemonic(hDlg, static_cast<wchar_t>(lpMsg->wParam), hCtl) ? TRUE : FALSE;
    default: return FALSE;
    }
}

} // namespace

// TRUE means the message has been fully dealt with, and the caller must not translate or dispatch
// it again. FALSE leaves it to the caller, as with messages for windows outside the dialog.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (lpMsg == nullptr || !IsWindow(hDlg) || !IsInside(hDlg, lpMsg->hwnd))
        return FALSE;
    // Every message for the dialog or one of its controls ends here: what is
    // not a dialog key is translated and dispatched to its window, so that
    // nothing below the dialog (its owner's key filters) sees it.
    if (!DialogKey(hDlg, lpMsg)) {
        TranslateMessage(lpMsg);
        DispatchMessage(lpMsg);
    }
    return TRUE;
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    const HWND h = GetDlgItem(hDlg, nIDButton);
    if (h == nullptr)
        return FALSE;
    SendMessage(h, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    const HWND h = GetDlgItem(hDlg, nIDButton);
    // A missing button reads as 0, the same as an unchecked one.
    return h ? static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

// Expects the radio buttons to have consecutive ids; gaps in the range are skipped. An
// nIDCheckButton outside the range clears them all.
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (const HWND h = GetDlgItem(hDlg, id))
            SendMessage(h, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
