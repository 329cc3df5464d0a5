/*
 * Lists the cached level 2 book of a typed symbol, bids and asks side by side. Enter in the symbol
 * box runs Load, which blanks both lists and then fills them from the book found in the global
 * cache. Each row's colour travels in its item data: Blank and Fill store it, and OnCustomDraw
 * paints with it. The rows are a snapshot that changes only with the next Load. The window is
 * created on the heap by OpenLevelTwoCache and deletes itself in PostNcDestroy.
 */
#include "FrontEnd/Manager/core/app/dialogs/L2CacheDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

namespace {

// Falls back to the English text when the resource string is missing or empty.
CString Text(UINT id, const wchar_t* english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

} // namespace

BEGIN_MESSAGE_MAP(CL2CacheDlg, CDialog)
    ON_WM_CLOSE()
    ON_NOTIFY(NM_CUSTOMDRAW, CL2CacheDlg::BidList, &CL2CacheDlg::OnCustomDraw)
    ON_NOTIFY(NM_CUSTOMDRAW, CL2CacheDlg::AskList, &CL2CacheDlg::OnCustomDraw)
END_MESSAGE_MAP()

COLORREF CL2CacheDlg::LevelColour(int level)
{
    static const COLORREF colours[6] = {RGB(255, 255, 96), RGB(96, 255, 96),  RGB(128, 255, 255),
                                        RGB(255, 96, 96),  RGB(128, 128, 255), RGB(255, 96, 255)};
    // Levels below 1 count as 1. Up to 12 the six colours run through twice, so level 8 gives (8 -
    // 1) % 6 = 1, the second colour; from 13 on it is always the last.
    if (level < 1)
        level = 1;
    if (level > 12)
        return colours[5];
    return colours[(level - 1) % 6];
}

CL2CacheDlg::CL2CacheDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CL2CacheDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, SymbolEdit, m_symbolEdit);
    DDX_Control(pDX, BidList, m_bids);
    DDX_Control(pDX, AskList, m_asks);
}

BOOL CL2CacheDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect client;
    m_bids.GetClientRect(&client);
    // Room for the vertical scroll bar is taken off first, since 300 rows will normally need one.
    // The bid list's width serves for both lists.
    const int w = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    for (CQelListCtrl* list : {&m_bids, &m_asks}) {
        list->SetFont(GetFont());
        list->InsertColumn(0, Text(3505, L"Maker"), LVCFMT_LEFT, w / 3);
        // The price column takes the remainder of the division: a width of 200 gives 66, 68 and
        // 66.
        list->InsertColumn(1, Text(2781, L"Price"), LVCFMT_RIGHT, w / 3 + w % 3);
        list->InsertColumn(2, Text(2609, L"Size"), LVCFMT_RIGHT, w / 3);
        Blank(*list);
    }
    return TRUE;
}

// Leaves exactly 300 empty white rows, which Fill relies on, as it sets texts on existing rows and
// inserts none.
void CL2CacheDlg::Blank(CQelListCtrl& list)
{
    list.DeleteAllItems();
    for (int row = 0; row < Rows; ++row) {
        list.InsertItem(row, CString());
        list.SetItemData(row, static_cast<DWORD_PTR>(RGB(255, 255, 255)));
    }
}

// `side` must point to a CLevelTwoInfo::Levels, as the cast cannot check it; `bids` chooses the
// direction in which prices move away from the best one.
void CL2CacheDlg::Fill(CQelListCtrl& list, const void* side, bool bids)
{
    const auto& levels = *static_cast<const CLevelTwoInfo::Levels*>(side);
    const CGlobal* global = CGlobal::Instance();
    const bool lots = global != nullptr && global->Settings.SizeHundreds;
    int row = 0, level = 0;
    L2Price levelPrice = 0;
    // The row advances for a null entry too, so such an entry leaves a blank row. Entries past the
    // 300th are not shown.
    for (POSITION pos = levels.GetHeadPosition(); pos != nullptr && row < Rows; ++row) {
        const CLevelTwoItem* item = levels.GetNext(pos);
        if (item == nullptr)
            continue;
        // The first entry opens level 1 whatever its price, because levelPrice starts at 0 and a
        // positive bid would not be below it. Bids of 10.02, 10.02 and 10.01 give levels 1, 1 and
        // 2.
        if (level == 0 || (bids ? item->Price < levelPrice : item->Price > levelPrice)) {
            ++level;
            levelPrice = item->Price;
        }
        CString price;
        // Prices are held in ten-thousandths: 1234500 is shown as 123.4500.
        price.Format(_T("%.*lf"), 4, static_cast<double>(item->Price) / 10000.0);
        list.SetItemText(row, 0, item->ParticipantId);
        list.SetItemText(row, 1, price);
        list.SetItemText(row, 2, ConvertSize(item->Size, lots, false));
        list.SetItemData(row, static_cast<DWORD_PTR>(LevelColour(level)));
    }
}

void CL2CacheDlg::Load(const CString& symbol)
{
    // Blanking comes before the lookup, so an unknown or empty symbol shows empty lists and not
    // the previous book.
    Blank(m_bids);
    Blank(m_asks);
    m_entry = nullptr;
    const CGlobal* global = CGlobal::Instance();
    CLevelTwoInfo* book = nullptr;
    if (global == nullptr || symbol.IsEmpty() || !global->Cache.m_mapLevelTwo.Lookup(symbol, book) || book == nullptr)
        return;
    m_entry = book;
    Fill(m_bids, &book->Bids, true);
    Fill(m_asks, &book->Asks, false);
}

BOOL CL2CacheDlg::PreTranslateMessage(MSG* pMsg)
{
    // Keys are caught here because the dialog's own key handling would otherwise take Enter before
    // the edit box sees it.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_symbolEdit.GetSafeHwnd()) {
        // Bit 30 of lParam is set when the key was already down, so holding Enter loads the book
        // once.
        const bool firstPress = (pMsg->lParam & 0x40000000) == 0;
        if (pMsg->wParam == VK_RETURN && firstPress) {
            CString symbol;
            m_symbolEdit.GetWindowText(symbol);
            Load(symbol);
        } else if (pMsg->wParam == VK_BACK) {
            // Backspace empties the whole box, ready for a new symbol; the key then goes on to the
            // base class.
            m_symbolEdit.SetWindowText(_T(""));
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CL2CacheDlg::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // The list sends the per-item stage only if the control-wide stage asks for it, so without
    // this answer no row would get its colour.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        draw->clrTextBk = static_cast<COLORREF>(draw->nmcd.lItemlParam);
        draw->clrText = RGB(0, 0, 0);
    }
}

void CL2CacheDlg::PostNcDestroy()
{
    CGlobal* global = CGlobal::Instance();
    // The main frame's pointer is cleared only if it names this window, and before the delete, so
    // that it is not left dangling.
    if (global != nullptr && global->MainFrame != nullptr && global->MainFrame->L2CacheDlg == this)
        global->MainFrame->L2CacheDlg = nullptr;
    delete this;
}

void CGlobal::OpenLevelTwoCache()
{
    if (MainFrame == nullptr)
        return;
    // An open window is brought to the front, its symbol and rows kept, so there is one at a time.
    if (MainFrame->L2CacheDlg != nullptr && MainFrame->L2CacheDlg->GetSafeHwnd() != nullptr) {
        MainFrame->L2CacheDlg->ShowWindow(SW_SHOW);
        MainFrame->L2CacheDlg->SetForegroundWindow();
        return;
    }
    auto* dialog = new CL2CacheDlg(MainFrame);
    if (!dialog->Create(CL2CacheDlg::IDD, MainFrame)) {
        delete dialog;
        return;
    }
    // The pointer is stored only after creation has succeeded; from then on PostNcDestroy clears
    // it.
    MainFrame->L2CacheDlg = dialog;
    dialog->ShowWindow(SW_SHOW);
}
