/*
 * Two dialogs edit maps that belong to the caller: the makers highlighted for a symbol, and a
 * maker's colour pair. Each copies its map into a list control on opening, works on that list
 * alone and rebuilds the map from it in OnOK, so cancelling leaves the map as it was. The first
 * can also replace its rows from a text file of "symbol,makers" lines, or save them to one. Typed
 * and loaded text must pass FitsMakerRecords before it becomes a row. In the colour dialog a row
 * owns a heap-allocated pair through its item data.
 */
#include "FrontEnd/Manager/trading/leveltwo/L2MakerDialogs.h"

#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoSettingsPages.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerDialogSupport.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(LevelTwoMakerDlgs);

// ------------------------------------------------------------ makers file

bool ReadSymbolMakersFile(const CString& path, std::vector<CSymbolMakersLine>& lines)
{
    // Cleared first, so a failed read returns an empty vector and not the caller's earlier lines.
    lines.clear();
    std::vector<CString> texts;
    if (!ReadUnicodeTextLines(path, texts, MakersFileLineLength))
        return false;
    for (const CString& text : texts) {
        // A line needs 1 to MakersFileSymbolLength characters before its first comma and at least
        // one after it. "ABC," is skipped, as comma + 1 is 4 and so is its length. Skipped lines
        // do not fail the read.
        const int comma = text.Find(L',');
        if (comma <= 0 || comma > MakersFileSymbolLength || comma + 1 >= text.GetLength())
            continue;
        // A "~" would start a record of its own in the window's settings.
        if (!makerdlg::FitsMakerRecords(text, true))
            continue;
        // Only the first comma splits: "ABC,M1,M2" gives the symbol "ABC" and the makers "M1,M2".
        lines.push_back({text.Left(comma), text.Mid(comma + 1)});
    }
    // A readable file without one usable line still succeeds, with no lines.
    return true;
}

bool WriteSymbolMakersFile(const CString& path, const std::vector<CSymbolMakersLine>& lines)
{
    std::vector<CString> texts;
    for (const CSymbolMakersLine& line : lines) {
        // Spaces are taken out of a copy, so the caller's lines stay as they are: "M1, M2" is
        // written as "M1,M2".
        CString makers = line.Makers;
        makers.Remove(L' ');
        texts.push_back(line.Symbol + L"," + makers);
    }
    return WriteUnicodeTextLines(path, texts) != FALSE;
}

namespace {

using namespace makerdlg;

// The width the columns share: the client less a vertical scroll bar.
int ColumnSpace(const CListCtrl& list)
{
    CRect client;
    list.GetClientRect(&client);
    // A client area narrower than the scroll bar gives 0, not a negative width.
    return std::max(0, static_cast<int>(client.Width()) - GetSystemMetrics(SM_CXVSCROLL));
}

// Gives -1 when no row is selected, which the callers test for.
int SelectedRow(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

CString FullPath(const CString& path) { return qel::Utf8ToWide(qel::ToNativePath(path).c_str()); }

} // namespace

// ------------------------------------------------------ highlighted makers

BEGIN_MESSAGE_MAP(CL2SymMakersDlg, CDialog)
    ON_COMMAND(IDC_L2SM_ADD, &CL2SymMakersDlg::OnAdd)
    ON_COMMAND(IDC_L2SM_DELETE, &CL2SymMakersDlg::OnDelete)
    ON_COMMAND(IDC_L2SM_DELETE_ALL, &CL2SymMakersDlg::OnDeleteAll)
    ON_COMMAND(IDC_L2SM_LOAD, &CL2SymMakersDlg::OnLoad)
    ON_COMMAND(IDC_L2SM_SAVE, &CL2SymMakersDlg::OnSave)
    ON_NOTIFY(NM_CLICK, IDC_L2SM_LIST, &CL2SymMakersDlg::OnListClick)
    ON_MESSAGE(WM_KICKIDLE, &CL2SymMakersDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_L2SM_ADD, &CL2SymMakersDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IDC_L2SM_DELETE, &CL2SymMakersDlg::OnUpdateDelete)
END_MESSAGE_MAP()

CL2SymMakersDlg::CL2SymMakersDlg(SymbolMakerMap& symbolMakers, CWnd* parent)
    : CDialog(IDD, parent), SymbolMakers(symbolMakers)
{
}

void CL2SymMakersDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L2SM_SYMBOL, SymbolBox);
    DDX_Control(pDX, IDC_L2SM_MAKERS, MakersBox);
    DDX_Control(pDX, IDC_L2SM_LIST, List);
}

BOOL CL2SymMakersDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    if (CWnd* parent = GetParent(); parent != nullptr && parent->GetFont() != nullptr)
        List.SetFont(parent->GetFont());
    const int space = ColumnSpace(List);
    // The symbol column gets a quarter and the remainder, the makers three quarters, so together
    // they fill the space exactly: 403 gives 103 and 300.
    List.InsertColumn(0, LoadResString(IDS_L2D_SYMBOL), LVCFMT_LEFT, space / 4 + space % 4);
    List.InsertColumn(1, LoadResString(IDS_L2D_MAKERS), LVCFMT_LEFT, 3 * (space / 4));
    for (POSITION pos = SymbolMakers.GetStartPosition(); pos != nullptr;) {
        CString symbol;
        CStringList* makers = nullptr;
        SymbolMakers.GetNextAssoc(pos, symbol, makers);
        const int row = List.InsertItem(List.GetItemCount(), symbol);
        // A symbol whose list pointer is null still gets a row, with no makers.
        List.SetItemText(row, 1, makers != nullptr ? ListToString(*makers) : CString());
    }
    // Gives the Add and Delete buttons their first state; OnKickIdle keeps it current afterwards.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// A copy of the list as it stands, from which both OnSave and OnOK work.
std::vector<CSymbolMakersLine> CL2SymMakersDlg::Rows() const
{
    std::vector<CSymbolMakersLine> rows;
    for (int i = 0; i < List.GetItemCount(); ++i)
        rows.push_back({List.GetItemText(i, 0), List.GetItemText(i, 1)});
    return rows;
}

// Replaces the makers of the row with exactly this symbol, or appends a row, so adding by hand
// does not produce a second row for a symbol.
void CL2SymMakersDlg::SetRow(const CString& symbol, const CString& makers)
{
    for (int i = 0; i < List.GetItemCount(); ++i)
        if (List.GetItemText(i, 0) == symbol) {
            List.SetItemText(i, 1, makers);
            return;
        }
    const int row = List.InsertItem(List.GetItemCount(), symbol);
    List.SetItemText(row, 1, makers);
}

void CL2SymMakersDlg::ClearEntries()
{
    SymbolBox.SetWindowText(L"");
    MakersBox.SetWindowText(L"");
    SymbolBox.SetFocus();
}

// The checks run in order and the first to fail warns, puts the focus on its field and leaves the
// list and both boxes unchanged. Adding a symbol that is already listed replaces its makers.
void CL2SymMakersDlg::OnAdd()
{
    const CString symbol = TrimmedText(SymbolBox);
    if (symbol.IsEmpty()) {
        Warn(this, IDS_L2D_ENTER_SYMBOL, IDS_L2D_HIGHLIGHTED_MAKERS);
        SymbolBox.SetFocus();
        return;
    }
    if (!FitsMakerRecords(symbol)) {
        Warn(this, IDS_L2D_BAD_SYMBOL, IDS_L2D_HIGHLIGHTED_MAKERS);
        SymbolBox.SetFocus();
        return;
    }
    const CString makers = TrimmedText(MakersBox);
    if (makers.IsEmpty()) {
        Warn(this, IDS_L2D_ENTER_MAKERS, IDS_L2D_HIGHLIGHTED_MAKERS);
        MakersBox.SetFocus();
        return;
    }
    if (!FitsMakerRecords(makers, true)) {
        Warn(this, IDS_L2D_BAD_MAKERS, IDS_L2D_HIGHLIGHTED_MAKERS);
        MakersBox.SetFocus();
        return;
    }
    SetRow(symbol, makers);
    ClearEntries();
}

void CL2SymMakersDlg::OnDelete()
{
    // The Delete key comes here without regard to the button's state, so there may be no selected
    // row.
    const int row = SelectedRow(List);
    if (row < 0)
        return;
    List.DeleteItem(row);
    ClearEntries();
}

void CL2SymMakersDlg::OnDeleteAll()
{
    if (!AskDeleteAllEntries(this))
        return;
    List.DeleteAllItems();
    ClearEntries();
}

void CL2SymMakersDlg::OnLoad()
{
    const CString ext = LoadResString(IDS_L2D_TEXT_EXT);
    CFileDialog dialog(TRUE, ext, ext, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       LoadResString(IDS_L2D_TEXT_FILES), this);
    if (RunDialog(dialog) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    std::vector<CSymbolMakersLine> lines;
    // The whole file is read before the list is emptied, so a failed read leaves the rows alone.
    if (!ReadSymbolMakersFile(path, lines)) {
        Warn(this, IDS_L2D_CANNOT_READ, IDS_L2D_ERROR, MB_ICONWARNING, FullPath(path));
        return;
    }
    // Loading replaces the rows, it does not merge them. A symbol that occurs twice in the file
    // gets two rows here; OnOK settles which one counts.
    List.DeleteAllItems();
    for (const CSymbolMakersLine& line : lines) {
        const int row = List.InsertItem(List.GetItemCount(), line.Symbol);
        List.SetItemText(row, 1, line.Makers);
    }
}

void CL2SymMakersDlg::OnSave()
{
    CFileDialog dialog(FALSE, LoadResString(IDS_L2D_TEXT_EXT), L"",
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(IDS_L2D_TEXT_FILES),
                       this);
    if (RunDialog(dialog) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // Saves the rows as edited so far, whether or not they are later accepted with OK.
    if (!WriteSymbolMakersFile(path, Rows()))
        Warn(this, IDS_L2D_CANNOT_WRITE, IDS_L2D_ERROR, MB_ICONERROR, FullPath(path));
}

void CL2SymMakersDlg::OnListClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The selected row goes into the boxes, where its makers can be changed and put back with Add
    // under the same symbol. A click that leaves no row selected keeps the boxes as they are.
    const int row = SelectedRow(List);
    if (row < 0)
        return;
    SymbolBox.SetWindowText(List.GetItemText(row, 0));
    MakersBox.SetWindowText(List.GetItemText(row, 1));
}

BOOL CL2SymMakersDlg::PreTranslateMessage(MSG* pMsg)
{
    // Taken before the list sees the key; TRUE ends the message's handling.
    if (IsDeleteKeyIn(pMsg, List)) {
        OnDelete();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CL2SymMakersDlg::OnOK()
{
    // The map is emptied first, so symbols whose rows were deleted do not stay in it.
    CL2LevelTwoPg::ClearSymbolMakers(SymbolMakers);
    for (const CSymbolMakersLine& row : Rows()) {
        CString makers = row.Makers;
        makers.Remove(L' ');
        // The map holds plain pointers, so the list must outlive this dialog and is not freed
        // here. The 10 is the block size the list grows by, not a limit on makers.
        auto* list = new CStringList(10);
        StringToList(makers, *list);
        CStringList* old = nullptr;
        // Rows from a file can repeat a symbol. The earlier row's list is deleted before SetAt
        // overwrites its pointer, which would otherwise leak it; the last row wins.
        if (SymbolMakers.Lookup(row.Symbol, old))
            delete old;
        SymbolMakers.SetAt(row.Symbol, list);
    }
    EndDialog(IDOK);
}

// The dialog's message loop sends this when it runs out of messages, so the buttons follow the
// text and the selection without handlers for either. Returning 0 asks for no more idle calls
// until another message has come.
LRESULT CL2SymMakersDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CL2SymMakersDlg::OnUpdateAdd(CCmdUI* pCmdUI)
{
    // Length alone is tested, so a box with just blanks enables the button; OnAdd trims the text
    // and warns.
    pCmdUI->Enable(SymbolBox.GetWindowTextLength() > 0 && MakersBox.GetWindowTextLength() > 0);
}

void CL2SymMakersDlg::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedRow(List) >= 0); }

// --------------------------------------------------------- maker colours

BEGIN_MESSAGE_MAP(CL2MakerColorsDlg, CDialog)
    ON_COMMAND(IDC_L2MC_ADD, &CL2MakerColorsDlg::OnAdd)
    ON_COMMAND(IDC_L2MC_DELETE, &CL2MakerColorsDlg::OnDelete)
    ON_COMMAND(IDC_L2MC_DELETE_ALL, &CL2MakerColorsDlg::OnDeleteAll)
    ON_NOTIFY(LVN_DELETEITEM, IDC_L2MC_LIST, &CL2MakerColorsDlg::OnDeleteItem)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_L2MC_LIST, &CL2MakerColorsDlg::OnCustomDraw)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_KICKIDLE, &CL2MakerColorsDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_L2MC_ADD, &CL2MakerColorsDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IDC_L2MC_DELETE, &CL2MakerColorsDlg::OnUpdateDelete)
END_MESSAGE_MAP()

CL2MakerColorsDlg::CL2MakerColorsDlg(MakerColorMap& makerColors, CWnd* parent)
    : CDialog(IDD, parent), MakerColors(makerColors)
{
}

void CL2MakerColorsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L2MC_MAKER, MakerBox);
    DDX_Control(pDX, IDC_L2MC_BACK, BackButton);
    DDX_Control(pDX, IDC_L2MC_TEXT, TextButton);
    DDX_Control(pDX, IDC_L2MC_LIST, List);
}

BOOL CL2MakerColorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString automatic = LoadResString(IDS_L2D_DEFAULT_COLOUR);
    // The starting colour is also the button's default: blue for the background, white for the
    // text.
    for (auto [button, colour] : {std::pair{&BackButton, RGB(0, 0, 255)}, std::pair{&TextButton, RGB(255, 255, 255)}}) {
        button->SetColor(colour);
        button->SetDefaultColor(colour);
        button->SetDefaultText(automatic);
    }
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    List.InsertColumn(0, LoadResString(IDS_L2D_MAKER), LVCFMT_LEFT, ColumnSpace(List));
    for (POSITION pos = MakerColors.GetStartPosition(); pos != nullptr;) {
        CString maker;
        COLORPAIR* pair = nullptr;
        MakerColors.GetNextAssoc(pos, maker, pair);
        // An entry without a name gets no row, and since OnOK rebuilds the map from the rows,
        // accepting drops it. A null pair is shown as a default COLORPAIR.
        if (!maker.IsEmpty())
            AddRow(maker, pair != nullptr ? *pair : COLORPAIR{});
    }
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// The row gets its own copy, so the map's pair is neither shared nor changed. It is allocated only
// once the row exists; a failed insertion leaves nothing to free.
void CL2MakerColorsDlg::AddRow(const CString& maker, const COLORPAIR& pair)
{
    const int row = List.InsertItem(List.GetItemCount(), maker);
    if (row >= 0)
        List.SetItemData(row, reinterpret_cast<DWORD_PTR>(new COLORPAIR(pair)));
}

int CL2MakerColorsDlg::FindRow(const CString& maker) const
{
    for (int i = 0; i < List.GetItemCount(); ++i)
        if (List.GetItemText(i, 0) == maker)
            return i;
    return -1;
}

void CL2MakerColorsDlg::OnAdd()
{
    const CString maker = TrimmedText(MakerBox);
    if (maker.IsEmpty()) {
        Warn(this, IDS_L2D_ENTER_MAKER, IDS_L2D_MAKER_COLORS);
        MakerBox.SetFocus();
        return;
    }
    if (!FitsMakerRecords(maker)) {
        Warn(this, IDS_L2D_BAD_MAKER, IDS_L2D_MAKER_COLORS);
        MakerBox.SetSel(0, -1);
        MakerBox.SetFocus();
        return;
    }
    // A listed maker is refused, not replaced as in the other dialog: to change its colours,
    // delete its row first. OnOK relies on names being unique, for it stores pairs without looking
    // for an earlier one.
    if (FindRow(maker) >= 0) {
        Warn(this, IDS_L2D_MAKER_IN_LIST, IDS_L2D_MAKER_COLORS);
        MakerBox.SetSel(0, -1);
        MakerBox.SetFocus();
        return;
    }
    COLORPAIR pair;
    pair.Back = BackButton.GetColor();
    pair.Text = TextButton.GetColor();
    AddRow(maker, pair);
    // The colour buttons keep their choice, so several makers can be added with the same pair.
    MakerBox.SetWindowText(L"");
}

void CL2MakerColorsDlg::OnDelete()
{
    const int row = SelectedRow(List);
    // Deleting a row makes the list send LVN_DELETEITEM, and OnDeleteItem frees the pair. The same
    // holds for every row that DeleteAllItems removes.
    if (row >= 0)
        List.DeleteItem(row);
}

void CL2MakerColorsDlg::OnDeleteAll()
{
    if (AskDeleteAllEntries(this))
        List.DeleteAllItems();
}

// The one place where a row's pair is freed, however the row goes. The item data is set to 0
// afterwards, so OnCustomDraw cannot reach the freed pair through it.
void CL2MakerColorsDlg::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    delete reinterpret_cast<COLORPAIR*>(List.GetItemData(item->iItem));
    List.SetItemData(item->iItem, 0);
    *pResult = 0;
}

void CL2MakerColorsDlg::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // The list reports its single items only if the answer to this first stage asks for them.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // This is the item data AddRow stored. When it is null the row keeps the list's own
        // colours.
        if (const auto* pair = reinterpret_cast<const COLORPAIR*>(draw->nmcd.lItemlParam)) {
            draw->clrText = pair->Text;
            draw->clrTextBk = pair->Back;
        }
    }
}

void CL2MakerColorsDlg::OnDestroy()
{
    // The rows' pairs go with the rows, before the list does.
    if (List.GetSafeHwnd() != nullptr)
        List.DeleteAllItems();
    CDialog::OnDestroy();
}

BOOL CL2MakerColorsDlg::PreTranslateMessage(MSG* pMsg)
{
    if (IsDeleteKeyIn(pMsg, List)) {
        OnDelete();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CL2MakerColorsDlg::OnOK()
{
    // The map receives copies, because the rows still own their pairs and OnDestroy frees those
    // when the window closes. Handing over a row's pointer would leave the map pointing to freed
    // memory.
    CL2LevelTwoPg::ClearMakerColors(MakerColors);
    for (int i = 0; i < List.GetItemCount(); ++i)
        if (const auto* pair = reinterpret_cast<const COLORPAIR*>(List.GetItemData(i)))
            MakerColors.SetAt(List.GetItemText(i, 0), new COLORPAIR(*pair));
    EndDialog(IDOK);
}

LRESULT CL2MakerColorsDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CL2MakerColorsDlg::OnUpdateAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(MakerBox.GetWindowTextLength() > 0); }

void CL2MakerColorsDlg::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedRow(List) >= 0); }
