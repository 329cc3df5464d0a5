/*
 * Edits one special hot key row in a modal dialog, with an extended form that adds the cancel
 * sequence. OnInitDialog fills the controls from the row, PreTranslateMessage hands the hot key
 * field certain keys before the dialog acts on them, and OnOK runs its checks before it writes to
 * the row. The row and the page are held by reference and must outlive the dialog. The extended
 * dialog fits into this flow through virtual methods for the texts, the Tab key and the extra
 * check.
 */
#include "FrontEnd/Manager/core/app/settings/HotkeyActionDlgs.h"

#include "FrontEnd/Manager/core/app/settings/HotkeysPage.h"
#include "FrontEnd/Manager/core/app/text/KeyNames.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

QEL_USE_RESOURCES(HotkeyActionDlgs);

namespace {

enum : UINT {
    IdFunction = 1382, IdDescription = 1527, IdNotes = 1528, IdCurrent = 1383, IdName = 1142, IdHotKey = 1377,
    IdSequence = 1651,
};
enum : UINT {
    IdsNone = 2681, IdsKeyUsed = 4458, IdsNameUsed = 4459, IdsCaption = 4524, IdsLifo = 4525, IdsFifo = 4526,
    IdsCxlLastDescription = 4527, IdsCxlLastNotes = 4528, IdsNoSequence = 4529, IdsTilde = 4477,
};

} // namespace

// Looks the code up in the table of string ids, then tries the two codes whose text is written out
// here. Any other code, such as 9 or 69, gives an empty string; the text for 9 comes from
// CEditSpecialHotkeyExDlg::Description.
CString GetSpecialHotkeyDescription(int action)
{
    static const struct { int code; UINT id; } ids[] = {
        {10, 4468}, {11, 4469}, {12, 4470}, {13, 4471}, {14, 4649}, {15, 4645}, {16, 4646}, {17, 4644}, {18, 4647},
        {19, 4648}, {20, 4478}, {21, 4479}, {22, 4651}, {23, 4652}, {24, 4653}, {25, 4654}, {26, 4655}, {27, 4480},
        {30, 4481}, {31, 4482}, {32, 4483}, {33, 4484}, {34, 4485}, {35, 4486}, {36, 4487}, {37, 4488}, {38, 4489},
        {39, 4490}, {40, 4491}, {41, 4492}, {42, 4493}, {43, 4656}, {44, 4494}, {45, 4495}, {46, 4496}, {47, 4497},
        {48, 4498}, {49, 4499}, {50, 4500}, {51, 4501}, {52, 4502}, {53, 4503}, {54, 4657}, {55, 4658}, {56, 4659},
        {60, 4660}, {61, 4515}, {62, 7425}, {63, 7450},
    };
    for (const auto& d : ids)
        if (d.code == action)
            return LoadResString(d.id);
    if (action == 66)
        return _T("Cancel all orders for the selected symbols (Watchlist, Position Summary, Trading Monitor)");
    if (action == 67)
        return _T("Close all notification messages (Notifications page of Global Settings)");
    return CString();
}

CString GetSpecialHotkeyNotes(int action)
{
    switch (action) {
    case 22: return LoadResString(4519);
    case 23: return LoadResString(4520);
    case 24: return LoadResString(4521);
    case 25: return LoadResString(4522);
    case 26: return LoadResString(4523);
    case 30: return LoadResString(4516);
    case 46: return LoadResString(4517);
    case 52:
    case 53: return LoadResString(4518);
    case 66: return _T("Also cancels all open orders for current symbol in order entry windows");
    default: return CString();
    }
}

IMPLEMENT_DYNAMIC(CEditSpecialHotkeyDlg, CDialog)
IMPLEMENT_DYNAMIC(CEditSpecialHotkeyExDlg, CEditSpecialHotkeyDlg)

CEditSpecialHotkeyDlg::CEditSpecialHotkeyDlg(CHotKeyRow& row, CHotkeysPage& page, UINT templateId)
    : CDialog(templateId, &page), m_row(row), m_page(page)
{
}

CString CEditSpecialHotkeyDlg::Description() const { return GetSpecialHotkeyDescription(m_row.Action); }
CString CEditSpecialHotkeyDlg::Notes() const { return GetSpecialHotkeyNotes(m_row.Action); }

BOOL CEditSpecialHotkeyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IdFunction, GetSpecialHotkeyActionText(m_row.Action));
    SetDlgItemText(IdDescription, Description());
    SetDlgItemText(IdNotes, Notes());
    SetDlgItemText(IdName, m_row.Name);
    const CString current = GetHotkeyText(m_row.Key, m_row.Modifiers);
    SetDlgItemText(IdCurrent, current.IsEmpty() ? LoadResString(IdsNone) : current);
    // The control takes the virtual key in the low byte and the modifier flags in the high byte: C
    // (0x43) with HOTKEYF_CONTROL (2) is sent as 0x0243. OnOK unpacks the same layout.
    SendDlgItemMessage(IdHotKey, HKM_SETHOTKEY, MAKEWORD(m_row.Key & 0xFF, m_row.Modifiers & 0xFF), 0);
    return TRUE;
}

bool TakeHotkeyFieldKey(CWnd* field, const MSG* pMsg, bool takeTab)
{
    // A key pressed together with Alt arrives as WM_SYSKEYDOWN, so it fails this test and takes
    // the normal way.
    if (pMsg->message != WM_KEYDOWN || field == nullptr || pMsg->hwnd != field->m_hWnd)
        return false;
    // GetKeyState sets the high bit while a key is down, which makes the result negative.
    const bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0;
    WORD modifiers = 0;
    switch (pMsg->wParam) {
    case VK_TAB:
        if (!takeTab)
            return false;
        break;
    case VK_ESCAPE: modifiers = shift ? HOTKEYF_SHIFT : 0; break;
    // Shift wins when both are held: Ctrl+Shift+Space is stored as Shift+Space.
    case VK_SPACE: modifiers = shift ? HOTKEYF_SHIFT : ctrl ? HOTKEYF_CONTROL : 0; break;
    default: return false;
    }
    field->SendMessage(HKM_SETHOTKEY, MAKEWORD(static_cast<BYTE>(pMsg->wParam), modifiers), 0);
    return true;
}

BOOL CEditSpecialHotkeyDlg::PreTranslateMessage(MSG* pMsg)
{
    // This has to come before the base call, where the dialog would take Esc as Cancel and Tab as
    // a move to the next control.
    if (TakeHotkeyFieldKey(GetDlgItem(IdHotKey), pMsg, TakesTab()))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Returns FALSE so that a check can show its message and fail in one statement, as CheckExtra
// does.
BOOL CEditSpecialHotkeyDlg::Refuse(UINT textId, UINT focusId)
{
    ShowAppMessageBox(this, LoadResString(textId), LoadResString(IdsCaption), MB_OK | MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(static_cast<int>(focusId)))
        control->SetFocus();
    return FALSE;
}

void CEditSpecialHotkeyDlg::OnOK()
{
    // CheckExtra may already have set Lifo when a later check refuses; the page reads Lifo only
    // after IDOK.
    if (!UpdateData(TRUE) || !CheckExtra())
        return;
    const auto value = static_cast<WORD>(SendDlgItemMessage(IdHotKey, HKM_GETHOTKEY, 0, 0));
    const UINT key = LOBYTE(value), modifiers = HIBYTE(value);
    // The edited row is itself among the page's rows, so an unchanged key must skip the test or
    // the row would clash with itself. Key 0 means no key, which many rows share.
    if (key != 0 && (key != m_row.Key || modifiers != m_row.Modifiers) && m_page.IsKeyUsed(key, modifiers)) {
        Refuse(IdsKeyUsed, IdHotKey);
        return;
    }
    CString name;
    GetDlgItemText(IdName, name);
    // The hot key file has no escape for the field end.
    if (name.Find(_T('~')) >= 0) {
        Refuse(IdsTilde, IdName);
        return;
    }
    // The same holds for names: an empty one may repeat, and an unchanged one would find its own
    // row.
    if (!name.IsEmpty() && name != m_row.Name && m_page.IsNameUsed(name)) {
        Refuse(IdsNameUsed, IdName);
        return;
    }
    // The row is written after the last check, so a refused or cancelled dialog leaves it as it
    // was.
    m_row.Key = static_cast<std::uint16_t>(key);
    m_row.Modifiers = static_cast<std::uint16_t>(modifiers);
    m_row.Name = name;
    EndDialog(IDOK);
}

CEditSpecialHotkeyExDlg::CEditSpecialHotkeyExDlg(CHotKeyRow& row, CHotkeysPage& page, bool lifo)
    : CEditSpecialHotkeyDlg(row, page, IDD), Lifo(lifo)
{
}

CString CEditSpecialHotkeyExDlg::Description() const
{
    return m_row.Action == 9 ? LoadResString(IdsCxlLastDescription) : CString();
}
CString CEditSpecialHotkeyExDlg::Notes() const { return m_row.Action == 9 ? LoadResString(IdsCxlLastNotes) : CString(); }

BOOL CEditSpecialHotkeyExDlg::OnInitDialog()
{
    CEditSpecialHotkeyDlg::OnInitDialog();
    auto* sequence = static_cast<CComboBox*>(GetDlgItem(IdSequence));
    // CheckExtra recognises the choice by comparing its text with IdsLifo, so both places must
    // load the same string.
    sequence->AddString(LoadResString(IdsLifo));
    sequence->AddString(LoadResString(IdsFifo));
    sequence->SetCurSel(Lifo ? 0 : 1);
    return TRUE;
}

BOOL CEditSpecialHotkeyExDlg::CheckExtra()
{
    auto* sequence = static_cast<CComboBox*>(GetDlgItem(IdSequence));
    const int chosen = sequence != nullptr ? sequence->GetCurSel() : -1;
    // GetCurSel gives -1 when nothing is chosen, and a missing control is treated the same way.
    if (chosen < 0)
        return Refuse(IdsNoSequence, IdSequence);
    CString text;
    sequence->GetLBText(chosen, text);
    Lifo = text == LoadResString(IdsLifo);
    return TRUE;
}
