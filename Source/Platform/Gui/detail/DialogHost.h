// Inside the dialog layer: what the dialog manager, the standard controls,
// data exchange, message boxes and the modal rules share. Only code under
// Source/Platform includes it.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <deque>
#include <mutex>
#include <vector>

class CWnd;

namespace qel::gui {
// Registers the standard control classes ("BUTTON", "EDIT", "STATIC",
// "COMBOBOX", "LISTBOX") and the dialog class's procedure; idempotent.
void EnsureStandardControls();
} // namespace qel::gui

namespace qel::gui::detail {

// The window whose controls' notifications are held back while data
// exchange fills them (UpdateData), so that EN_CHANGE and the like do not
// reach handlers in the middle of a transfer.
HWND NotifyLockout();
void SetNotifyLockout(HWND hWnd);

// Sends a control notification (WM_COMMAND with the control's id and code) to
// the control's parent, unless the parent is locked out.
void NotifyParent(HWND hCtl, WORD code);

// Creates a dialog window from a template, with hook (a CDialog, or null)
// attached before its first message. The dialog's controls exist and
// WM_INITDIALOG has run when it returns.
HWND CreateDialogFromTemplate(HINSTANCE hInstance, const res::Dialog& dialog, HWND hWndParent, DLGPROC dialogProc,
    LPARAM initParam, CWnd* hook);

// The pixel rectangle of a rectangle in a dialog's units, with base units
// taken from the average character size of a font.
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);
// The font a template names (DS_SETFONT), else the default GUI font; owns
// says whether the caller must delete it.
HFONT DialogFont(const res::Dialog& dialog, bool& owns);

// The mnemonic character of a text ("&Save" -> 'S'), 0 when there is none;
// && is a literal ampersand.
wchar_t MnemonicOf(const CString& text);
// The text without its mnemonic marks.
CString StripMnemonic(const CString& text);

// ------------------------------------------------------------ test answers
// The answers tests queue for what would wait for a person (message boxes,
// pop-up menus), and the records of what was shown.
template <typename Answer, typename Record> class AnswerQueue {
public:
    void Queue(Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_answers.push_back(answer);
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_answers.clear();
    }
    // The oldest answer, when there is one.
    bool Take(Answer& answer)
    {
        std::lock_guard lock(m_mutex);
        if (m_answers.empty())
            return false;
        answer = m_answers.front();
        m_answers.pop_front();
        return true;
    }
    void Shown(Record record)
    {
        std::lock_guard lock(m_mutex);
        m_shown.push_back(std::move(record));
    }
    std::vector<Record> TakeShown()
    {
        std::lock_guard lock(m_mutex);
        std::vector<Record> out;
        out.swap(m_shown);
        return out;
    }

private:
    std::mutex m_mutex;
    std::deque<Answer> m_answers;
    std::vector<Record> m_shown;
};

// ------------------------------------------------------------ modal rules
// While a modal window is up (a modal dialog, a message box), a click on any
// other top-level window of the program is eaten and the modal window is
// activated instead; a modal window's own pop-ups stay usable. Modal windows
// nest; the innermost rules.
void PushModal(HWND hWnd);
void PopModal(HWND hWnd);
HWND CurrentModal();
// A modal window that ended gives its owner back before it goes: the owner
// is enabled again (enableOwner: the modal window had disabled it), the
// modal window hidden and, when it was the active window, the owner
// activated, so that the owner is the window activated next.
void ReturnToOwner(HWND hWnd, HWND owner, bool enableOwner);

} // namespace qel::gui::detail
