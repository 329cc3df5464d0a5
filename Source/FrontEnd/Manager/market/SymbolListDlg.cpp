/*
 * Runs a dialog that edits a working copy of an owner's symbols in a list box. OnInitDialog fills
 * the box from the owner, the buttons change only the box, and OnOK hands its entries back, so
 * nothing reaches the owner before that. The command handlers are thin: they call AddSymbol,
 * RemoveSelected, RemoveAll, LoadFile or SaveFile, which do the work. The derived dialogs differ
 * only in form, caption, line limit and what happens after a duplicate.
 */
#include "FrontEnd/Manager/market/SymbolListDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(SymbolLists);

namespace {
// The dialog's texts, in the language module's string table.
constexpr UINT IdsUnableToOpen = 2935;        // "Unable to open %s."
constexpr UINT IdsCaption = 4912;             // "Symbol List"
constexpr UINT IdsAlreadyListed = 6198;       // "Symbol is already on list."
constexpr UINT IdsRemoveAll = 6199;           // "Remove all symbols from the list?"
constexpr UINT IdsRemoveAllCaption = 6200;    // "Remove All Symbols Confirmation"
constexpr LPCTSTR DefaultExtension = _T(".stk");
constexpr LPCTSTR InitialName = _T(".\\Stocks\\.stk");
// Pairs of a shown text and its patterns, parted by bars; the double bar ends the list.
constexpr LPCTSTR Filter = _T("Stock List Files (*.stk; *.idx; *.txt)|*.stk; *.idx; *.txt|All Files (*.*)|*.*||");
} // namespace

// Trims the piece in place, so the base class and the caller see it without outer blanks. A piece
// of blanks only is refused before the base class is asked.
bool CSymbolListEdit::CleanPaste(CString& piece) const
{
    piece.Trim();
    return !piece.IsEmpty() && CSymbolEdit::CleanPaste(piece);
}

BEGIN_MESSAGE_MAP(CSymbolListDlg, CDialog)
    ON_COMMAND(CSymbolListDlg::AddId, &CSymbolListDlg::OnAdd)
    ON_COMMAND(CSymbolListDlg::RemoveId, &CSymbolListDlg::OnRemove)
    ON_COMMAND(CSymbolListDlg::RemoveAllId, &CSymbolListDlg::OnRemoveAll)
    ON_COMMAND(CSymbolListDlg::LoadId, &CSymbolListDlg::OnLoad)
    ON_COMMAND(CSymbolListDlg::SaveId, &CSymbolListDlg::OnSave)
    ON_UPDATE_COMMAND_UI(CSymbolListDlg::AddId, &CSymbolListDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(CSymbolListDlg::RemoveId, &CSymbolListDlg::OnUpdateRemove)
    ON_UPDATE_COMMAND_UI(CSymbolListDlg::RemoveAllId, &CSymbolListDlg::OnUpdateRemoveAll)
    ON_MESSAGE(WM_KICKIDLE, &CSymbolListDlg::OnKickIdle)
END_MESSAGE_MAP()

CSymbolListDlg::CSymbolListDlg(UINT formId, const CString& caption, ISymbolListOwner& owner, CWnd* parent,
                               int maxLine)
    : CDialog(formId, parent), m_caption(caption), m_owner(owner), m_maxLine(maxLine)
{
}

CSymbolListDlg::~CSymbolListDlg() = default;

CScannerSymbolListDlg::CScannerSymbolListDlg(ISymbolListOwner& owner, CWnd* parent)
    : CSymbolListDlg(FormId, _T("Scanner"), owner, parent)
{
}

CImbMonSymbolListDlg::CImbMonSymbolListDlg(const CString& caption, ISymbolListOwner& owner, CWnd* parent)
    : CSymbolListDlg(FormId, caption, owner, parent, MaxLine)
{
    // A refused duplicate is selected too, so that the next symbol typed
    // replaces it.
    m_selectAfterDuplicate = true;
}

CMdxSymbolListDlg::CMdxSymbolListDlg(ISymbolListOwner& owner, CWnd* parent)
    : CSymbolListDlg(FormId, _T("Exchange Alerts"), owner, parent)
{
}

BOOL CSymbolListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both controls must be attached before the list is filled, since the calls on Edit and List
    // go to their windows.
    Edit.SubclassDlgItem(EditId, this);
    List.SubclassDlgItem(ListId, this);
    List.ResetContent();
    for (const CString& symbol : m_owner.ListedSymbols())
        if (!symbol.IsEmpty())
            List.AddString(symbol);
    // Sets the buttons' states at once rather than at the first idle moment: with an empty list,
    // Remove and Remove All start disabled. FALSE leaves controls without a handler as they are.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// Copies the texts out of the list box, top to bottom. Without a list window the result is empty,
// so OnOK has to call this while the dialog still stands.
std::vector<CString> CSymbolListDlg::Entries() const
{
    std::vector<CString> entries;
    if (List.GetSafeHwnd() == nullptr)
        return entries;
    for (int i = 0; i < List.GetCount(); ++i) {
        CString text;
        List.GetText(i, text);
        entries.push_back(text);
    }
    return entries;
}

// A modal dialog's loop sends WM_KICKIDLE when its queue is empty; this is what keeps the buttons
// in step with the edit text, the selection and the count. Returning 0 asks for no further idle
// round until new messages come.
LRESULT CSymbolListDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CSymbolListDlg::OnUpdateAdd(CCmdUI* pCmdUI)
{
    CString text;
    if (Edit.GetSafeHwnd() != nullptr)
        Edit.GetWindowText(text);
    // Trimmed as in AddSymbol, so Add is enabled just when there is a text to add.
    text.Trim();
    pCmdUI->Enable(!text.IsEmpty());
}

void CSymbolListDlg::OnUpdateRemove(CCmdUI* pCmdUI) { pCmdUI->Enable(List.GetSafeHwnd() != nullptr && List.GetCurSel() >= 0); }

void CSymbolListDlg::OnUpdateRemoveAll(CCmdUI* pCmdUI) { pCmdUI->Enable(List.GetSafeHwnd() != nullptr && List.GetCount() > 0); }

void CSymbolListDlg::OnAdd() { AddSymbol(); }

bool CSymbolListDlg::AddSymbol()
{
    CString text;
    Edit.GetWindowText(text);
    text.Trim();
    if (text.IsEmpty())
        return false;
    // Compares whole entries and ignores case, starting at the top (-1): with "MSFT" listed,
    // "msft" is refused but "MSF" is not.
    if (List.FindStringExact(-1, text) >= 0) {
        ShowAppMessageBox(this, qel::gui::LoadResourceString(IdsAlreadyListed),
                          qel::gui::LoadResourceString(IdsCaption), MB_OK | MB_ICONWARNING);
        if (m_selectAfterDuplicate)
            Edit.SetSel(0, -1);
        return false;
    }
    List.AddString(text);
    // The next symbol typed replaces this one.
    Edit.SetSel(0, -1);
    return true;
}

void CSymbolListDlg::OnRemove() { RemoveSelected(); }

void CSymbolListDlg::RemoveSelected()
{
    const int selected = List.GetCurSel();
    // No selection gives -1, and the cast below would turn that into a huge index.
    if (selected < 0)
        return;
    List.DeleteString(static_cast<UINT>(selected));
    // No other entry takes the selection.
    List.SetCurSel(-1);
}

void CSymbolListDlg::OnRemoveAll() { RemoveAll(); }

bool CSymbolListDlg::RemoveAll()
{
    if (ShowAppMessageBox(this, qel::gui::LoadResourceString(IdsRemoveAll),
                          qel::gui::LoadResourceString(IdsRemoveAllCaption), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return false;
    // Reached only on Yes. The owner's set is still untouched, so Cancel brings the symbols back
    // at the next opening.
    List.ResetContent();
    return true;
}

// Both a failed load and a failed save end here. The resource text serves as the format, so every
// translation must keep its single %s.
void CSymbolListDlg::CannotOpen(const CString& path)
{
    CString text;
    text.Format(qel::gui::LoadResourceString(IdsUnableToOpen), path.GetString());
    ShowAppMessageBox(this, text, m_caption, MB_OK | MB_ICONWARNING);
}

INT_PTR CSymbolListDlg::RunFileDialog(CFileDialog& dialog)
{
    // A plain modal dialog over this one: the other windows stay as they
    // are.
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
}

void CSymbolListDlg::OnLoad()
{
    CFileDialog dialog(TRUE, DefaultExtension, InitialName,
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, Filter, this);
    if (RunFileDialog(dialog) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!path.IsEmpty())
        LoadFile(path);
}

// Replaces the list with the symbols of a file. Entries are added without the duplicate check of
// AddSymbol, so a symbol that stands twice in the file is listed twice.
bool CSymbolListDlg::LoadFile(const CString& path)
{
    std::vector<CString> lines;
    // The file is read whole before the list is emptied, so a failed read leaves the old entries
    // in place. Lines over m_maxLine are left to the reader to skip.
    if (!ReadUnicodeTextLines(path, lines, m_maxLine)) {
        CannotOpen(path);
        return false;
    }
    const CGlobal* global = CGlobal::Instance();
    List.ResetContent();
    // A copy of each line, because it is trimmed in place.
    for (CString line : lines) {
        line.TrimLeft();
        // Blank rows, titles and spreads are no symbols.
        if (line.IsEmpty() || line == _T("~~~") || line[0] == _T('*'))
            continue;
        // Names that have a symbol entry in the cache are left out; without a CGlobal this test is
        // skipped.
        if (global != nullptr && global->Cache.HasSymbolEntry(line))
            continue;
        CString base, exchange;
        // "MSFT.N" splits into MSFT and its exchange, and only MSFT is listed. If there is no
        // CGlobal, the split fails or it leaves no base, the line is listed whole, overwriting
        // whatever the split put into `base`.
        if (global == nullptr || !global->SplitSymbolExchange(line, base, exchange) || base.IsEmpty())
            base = line;
        List.AddString(base);
    }
    return true;
}

void CSymbolListDlg::OnSave()
{
    // Asks before an existing file is overwritten. OFN_NOCHANGEDIR keeps the current directory, on
    // which the relative InitialName depends.
    CFileDialog dialog(FALSE, DefaultExtension, InitialName, OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                       Filter, this);
    if (RunFileDialog(dialog) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!path.IsEmpty())
        SaveFile(path);
}

// Writes the entries as they stand in the box, including changes not yet confirmed with OK.
bool CSymbolListDlg::SaveFile(const CString& path)
{
    if (!WriteUnicodeTextLines(path, Entries())) {
        CannotOpen(path);
        return false;
    }
    return true;
}

void CSymbolListDlg::OnOK()
{
    // The owner is served first, while the list window still exists; the base call then ends the
    // dialog.
    m_owner.TakeListedSymbols(Entries());
    CDialog::OnOK();
}
