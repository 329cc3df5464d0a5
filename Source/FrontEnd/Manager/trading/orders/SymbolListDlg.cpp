/*
 * Lets the user edit a list of symbols by hand or exchange it with a text file. The list box
 * itself holds the working copy: it is filled from the owner at the start, changed by the buttons,
 * and handed back only in `OnOK`, so leaving the dialog another way keeps the owner's list as it
 * was. Button states are derived anew from the controls after each change and during idle time.
 */
#include "FrontEnd/Manager/trading/orders/SymbolListDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(SymbolListDlg);

namespace {
constexpr int IdEdit = 1093, IdList = 1973, IdAdd = 1090, IdRemove = 1971, IdRemoveAll = 1974, IdLoad = 1965,
              IdSave = 1967;
constexpr UINT IdsDuplicate = 6198, IdsCaption = 4912, IdsRemoveAll = 6199, IdsRemoveAllCaption = 6200,
               IdsExtension = 6201, IdsFileName = 6202, IdsFilter = 6203, IdsUnableToOpen = 2935;
} // namespace

BEGIN_MESSAGE_MAP(CSymbolListDlg, CDialog)
    ON_COMMAND(IdAdd, &CSymbolListDlg::OnAdd)
    ON_COMMAND(IdRemove, &CSymbolListDlg::OnRemove)
    ON_COMMAND(IdRemoveAll, &CSymbolListDlg::OnRemoveAll)
    ON_COMMAND(IdLoad, &CSymbolListDlg::OnLoad)
    ON_COMMAND(IdSave, &CSymbolListDlg::OnSave)
    ON_MESSAGE(WM_KICKIDLE, &CSymbolListDlg::OnKickIdle)
END_MESSAGE_MAP()

CSymbolListDlg::CSymbolListDlg(UINT templateId, CWnd* parent, CSymbolListOwner& owner, CGlobal& global)
    : CDialog(templateId, parent), m_owner(owner), m_global(global)
{
}

void CSymbolListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdEdit, SymbolEdit);
    DDX_Control(pDX, IdList, List);
}

BOOL CSymbolListDlg::OnInitDialog()
{
    // Has to come first: the base class runs `DoDataExchange`, which attaches `List` and
    // `SymbolEdit` to their controls.
    CDialog::OnInitDialog();
    for (const CString& symbol : m_owner.ListSymbols())
        if (!symbol.IsEmpty())
            List.AddString(symbol);
    UpdateButtons();
    return TRUE;
}

// Turns file text into symbols, one per line, keeping the file's order and any repeats.
// "AAA\r\n*note\r\nBBB" offers AAA and BBB to the split, since a line starting with '*' is passed
// over. Only the base part that `SplitSymbolExchange` returns is kept.
std::vector<CString> CSymbolListDlg::ReadStockList(const CString& text, CGlobal& global)
{
    std::vector<CString> symbols;
    int from = 0;
    while (from < text.GetLength()) {
        int end = text.Find(L'\n', from);
        // The last line may lack a line break; it then runs to the end of the text.
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(from, end - from);
        from = end + 1;
        line.TrimRight(L"\r");
        // A longer line is no entry: a cut one would name another symbol.
        if (line.IsEmpty() || line.GetLength() > MaxLine || line == L"~~~" || line[0] == L'*' ||
            global.Cache.HasSymbolEntry(line))
            continue;
        CString base, exchange;
        global.SplitSymbolExchange(line, base, exchange);
        if (!base.IsEmpty())
            symbols.push_back(base);
    }
    return symbols;
}

// Reads the list box each time, so saving and closing both work on what the user sees.
std::vector<CString> CSymbolListDlg::Entries() const
{
    std::vector<CString> entries;
    for (int i = 0; i < List.GetCount(); ++i) {
        CString text;
        List.GetText(i, text);
        if (!text.IsEmpty())
            entries.push_back(text);
    }
    return entries;
}

CString CSymbolListDlg::TrimmedEdit() const
{
    CString text;
    SymbolEdit.GetWindowText(text);
    text.Trim();
    return text;
}

void CSymbolListDlg::UpdateButtons()
{
    const auto enable = [this](int id, bool on) {
        // The template is chosen by the caller, so a button it does not have is passed over.
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(on);
    };
    enable(IdAdd, !TrimmedEdit().IsEmpty());
    enable(IdRemove, List.GetCurSel() >= 0);
    enable(IdRemoveAll, List.GetCount() > 0);
}

// MFC's modal loop sends this when the dialog is idle. That is how Add follows the typing and
// Remove the selection, as neither has a change handler here. Returning 0 ends idle work until the
// next message.
LRESULT CSymbolListDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateButtons();
    return 0;
}

void CSymbolListDlg::OnAdd()
{
    const CString text = TrimmedEdit();
    if (text.IsEmpty())
        return;
    // The list box compares without regard to case, so "abc" is reported as a duplicate of "ABC".
    // The search from -1 covers the whole list.
    if (List.FindStringExact(-1, text) >= 0)
        ShowAppMessageBox(this, LoadResString(IdsDuplicate), LoadResString(IdsCaption), MB_ICONWARNING);
    else
        List.AddString(text);
    // Selects the whole text in both cases, so the next symbol typed replaces it.
    SymbolEdit.SetSel(0, -1);
    UpdateButtons();
}

void CSymbolListDlg::OnRemove()
{
    // Without a selection this is LB_ERR (-1), and nothing is deleted.
    const int selected = List.GetCurSel();
    if (selected >= 0)
        List.DeleteString(static_cast<UINT>(selected));
    UpdateButtons();
}

void CSymbolListDlg::OnRemoveAll()
{
    if (ShowAppMessageBox(this, LoadResString(IdsRemoveAll), LoadResString(IdsRemoveAllCaption),
                          MB_YESNO | MB_ICONQUESTION) == IDYES)
        List.ResetContent();
    UpdateButtons();
}

// Serves loading and saving alike; the text resource takes the path as its argument.
void CSymbolListDlg::ReportUnopened(const CString& path)
{
    CString text;
    text.Format(LoadResString(IdsUnableToOpen), path.GetString());
    ShowAppMessageBox(this, text, m_owner.ListCaption(), MB_ICONWARNING);
}

// Replaces the present entries instead of adding to them.
void CSymbolListDlg::OnLoad()
{
    CFileDialog dialog(TRUE, LoadResString(IdsExtension), LoadResString(IdsFileName),
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       LoadResString(IdsFilter), this);
    if (m_global.DoModalDialog(&dialog, false) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty())
        return;
    CString text;
    // Reading comes before the list is cleared, so a file that cannot be read leaves the entries
    // untouched.
    if (!ReadUnicodeTextFile(path, text)) {
        ReportUnopened(path);
        return;
    }
    List.ResetContent();
    for (const CString& symbol : ReadStockList(text, m_global))
        List.AddString(symbol);
    UpdateButtons();
}

void CSymbolListDlg::OnSave()
{
    CFileDialog dialog(FALSE, LoadResString(IdsExtension), LoadResString(IdsFileName),
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT, LoadResString(IdsFilter), this);
    if (m_global.DoModalDialog(&dialog, false) != IDOK)
        return;
    // One entry per line with a break after the last one too, the layout `ReadStockList` splits.
    // An empty list writes an empty text.
    CString text;
    for (const CString& entry : Entries())
        text += entry + L"\n";
    if (!WriteUnicodeTextFile(dialog.GetPathName(), text))
        ReportUnopened(dialog.GetPathName());
}

void CSymbolListDlg::OnOK()
{
    // The entries are read while the list box still exists, before the dialog is ended.
    m_owner.TakeListSymbols(Entries());
    EndDialog(IDOK);
}
