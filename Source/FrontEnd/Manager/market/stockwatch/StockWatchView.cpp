// The stock watch view's start-up, columns, rows, quote requests, the row
// comparison of the sort and the window messages.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"
#include "Platform/Gui/ImageList.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/net/SpreadInfo.h"
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

namespace {

// Runs the list of a stock watch: builds its columns from one table, keeps a CSwRow behind each
// list item, asks for quotes for those rows, orders them and carries out the menu commands. A
// column's index in the table is its id throughout, serving as subitem number, as case label in
// the value functions and as the number stored in the settings. At start-up the frame is found
// first, then the settings are loaded, and only then are the columns inserted, since each step
// uses the one before. List items own their rows, while the row index only points to them.
struct ColumnDef {
    UINT text;          // 0: the literal title
    const wchar_t* title;
    int format;
    int width;          // the width of a new section
};

constexpr int L = LVCFMT_LEFT, R = LVCFMT_RIGHT, C = LVCFMT_CENTER;

// The position of an entry is its column id, so an entry put in the middle would shift the case
// labels below and the ids already saved: 14 in a saved order means "Last Trend" because that is
// entry 14 here. The last entry is the untitled filler. A width of 0 marks a column that starts
// hidden.
const ColumnDef Columns[CStockWatchView::ListColumns] = {
    {2619, L"Sym", L, 60},          {2834, L"Last", R, 60},        {2835, L"Chg", R, 60},
    {2841, L"% Chg", R, 60},        {7333, L"Bid", R, 60},         {7334, L"Ask", R, 60},
    {2609, L"Size", C, 60},         {2840, L"Vol", R, 60},         {2838, L"High", R, 60},
    {2839, L"Low", R, 60},          {6700, L"Open", R, 0},         {2843, L"Last Sz", R, 0},
    {2623, L"Alerts", L, 0},        {2741, L"Updated", R, 0},      {2844, L"Last Trend", L, 60},
    {2845, L"Quote Trend", L, 0},   {6699, L"Close", R, 0},        {7457, L"Cur Imb", R, 0},
    {0, L"Avg Vol", R, 0},          {0, L"Spread", R, 0},          {2849, L"OpnChg", R, 0},
    {2850, L"% OpnChg", R, 0},      {2851, L"Opg Bid", R, 0},      {2852, L"Opg Ask", R, 0},
    {2853, L"Bid Sz", R, 0},        {2854, L"Ask Sz", R, 0},       {2988, L"POS", R, 0},
    {3842, L"$Real", R, 0},         {6282, L"$Unreal", R, 0},      {6283, L"$Total P/L", R, 0},
    {6442, L"$P/L/Shr", R, 0},      {0, L"VWAP", R, 0},            {6534, L"Up", R, 0},
    {6018, L"Down", R, 0},          {6055, L"Unchanged", R, 0},    {3918, L"Description", L, 0},
    {6056, L"% Range", R, 0},       {6453, L"52 Hi", R, 0},        {6454, L"52 Lo", R, 0},
    {6054, L"LRP Hi", R, 0},        {6057, L"LRP Lo", R, 0},       {2796, L"Delta", R, 0},
    {6270, L"Gamma", R, 0},         {6271, L"Theta", R, 0},        {6272, L"Vega", R, 0},
    {6273, L"Rho", R, 0},           {6274, L"TheoPrice", R, 0},    {6275, L"ImpVol", R, 0},
    {6276, L"Pos Delta", R, 0},     {6277, L"Pos Gamma", R, 0},    {6058, L"HiChg", R, 0},
    {6059, L"% HiChg", R, 0},       {6060, L"LoChg", R, 0},        {6061, L"% LoChg", R, 0},
    {6063, L"OpnGap", R, 0},        {6064, L"% OpnGap", R, 0},     {6278, L"Pos Theta", R, 0},
    {3830, L"Underlying", L, 0},    {6065, L"B/A Mid", R, 0},      {5021, L"ExDivDate", L, 0},
    {7378, L"Fin Vol", R, 0},       {0, L"Today Close", R, 0},     {0, L"Today Chg", R, 0},
    {0, L"Today % Chg", R, 0},      {0, L"", L, 70}};

// The commands of the view's message table.
constexpr UINT ListCommands[] = {32901, 32902, 32903, 33330, 33331, 32921, 32907, 32908, 32915, 32909, 32910, 32911,
                                 32912, 32897, 32898, 32899, 32900, 32913, 32851, 32916, 33353, 33355, 32917, 32919,
                                 33120, 33121, 33122, 33124, 33126, 33128, 33129, 33130, 33131, 33317, 33318, 32961,
                                 32966, 32967, 32968, 32969};

} // namespace

// The map sends the whole span 32851 to 33355 to two handlers, though only some of those ids
// belong to the view. Each handler therefore sorts out the foreign ids itself and lets them travel
// on.
IMPLEMENT_DYNCREATE(CStockWatchView, CSwListView)

BEGIN_MESSAGE_MAP(CStockWatchView, CSwListView)
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CStockWatchView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CLICK, &CStockWatchView::OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CStockWatchView::OnDblClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CStockWatchView::OnRowRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDIT, &CStockWatchView::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, &CStockWatchView::OnEndLabelEdit)
    ON_NOTIFY_REFLECT(LVN_KEYDOWN, &CStockWatchView::OnKeyDownList)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CStockWatchView::OnBeginDrag)
    ON_MESSAGE(CStockWatchView::EditRowMessage, &CStockWatchView::OnEditRowMessage)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CStockWatchView::OnIdleUpdateCmdUI)
    ON_COMMAND_EX_RANGE(32851, 33355, &CStockWatchView::OnListCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32851, 33355, &CStockWatchView::OnUpdateListCommand)
END_MESSAGE_MAP()

CStockWatchView::CStockWatchView() : CSwListView(DataColumns)
{
    // -1 means not set, as distinct from a width of 0, which hides a column. If no settings get
    // loaded, InsertColumns replaces -1 by the natural order and the widths of the table.
    ColumnOrder.fill(-1);
    ColumnWidths.fill(-1);
    m_rowIndex.reserve(1201);
    m_symbolRows.reserve(1201);
    m_statusRows.reserve(1201);
    m_dirty.reserve(127);
    m_hiliteSyms.reserve(1201);
}

CStockWatchView::~CStockWatchView()
{
    // OnDestroy has done this already when a window existed; a view that never got one is covered
    // here. The index holds plain pointers, so clearing it frees no rows.
    m_rowIndex.clear();
    ClearSymbolMaps();
}

CGlobal& CStockWatchView::Global() const { return *CGlobal::Instance(); }

BOOL CStockWatchView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The view type is a small number inside the style, not a set of separate bits, so the old one
    // must be cleared first: report (1) combined with small icon (2) would give 3, the plain list
    // view. LVS_EDITLABELS is what allows EditLabel to work on the rows.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK | LVS_SMALLICON)) | LVS_REPORT | LVS_EDITLABELS
        | LVS_SHOWSELALWAYS | WS_BORDER | WS_VISIBLE;
    return CSwListView::PreCreateWindow(cs);
}

void CStockWatchView::OnInitialUpdate()
{
    CSwListView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    // Needed before LoadSettings, which takes the section name from the frame. Under another kind
    // of frame the cast gives null, and loading then stops after the precision.
    m_frame = dynamic_cast<CStockWatchFrame*>(GetParentFrame());
    if (m_frame != nullptr) {
        // The frame now points back at the view; OnDestroy takes this pointer away again.
        m_frame->View = this;
        if (!m_frame->ShowStatus && m_frame->StatusBar.GetSafeHwnd() != nullptr) {
            m_frame->StatusBar.ShowWindow(SW_HIDE);
            // The layout has to be worked out anew, or the space of the hidden status bar would
            // stay empty.
            m_frame->RecalcLayout();
        }
    }
    m_dropTarget.Register(this);
    // An empty font object is enough here, but it must exist before the settings are loaded, as
    // the code that applies a font tests for it.
    ListFont = std::make_unique<CFont>();
    SetupListControl();
    LoadSettings(true);
    // Uses ColumnWidths and ColumnOrder as LoadSettings has just left them. The other way round,
    // the list would show the table's widths and ignore the saved ones.
    InsertColumns();
    ApplyGridColors();
    ApplyHeaderStyle();
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
}

void CStockWatchView::OnDestroy()
{
    // The frame can outlive the view, so its pointer is cleared before anything else is taken
    // down.
    if (m_frame != nullptr)
        m_frame->View = nullptr;
    // The pointers are dropped before the base class handles the message, so no lookup during the
    // teardown can find a row through them.
    m_rowIndex.clear();
    ClearSymbolMaps();
    CSwListView::OnDestroy();
}

void CStockWatchView::SetupListControl() { SetupList(); }

CString CStockWatchView::ColumnTitle(int column)
{
    if (column < 0 || column >= ListColumns)
        return CString();
    // The resource text is preferred. The literal title serves when the entry has no id, as for
    // "VWAP", or when the text loads empty, so a missing resource never leaves a titled column
    // blank.
    if (Columns[column].text != 0) {
        const CString loaded = LoadResString(Columns[column].text);
        if (!loaded.IsEmpty())
            return loaded;
    }
    return CString(Columns[column].title);
}

int CStockWatchView::ColumnFormat(int column)
{
    return column >= 0 && column < ListColumns ? Columns[column].format : LVCFMT_LEFT;
}

void CStockWatchView::InsertColumns()
{
    CListCtrl& list = GetListCtrl();
    ColumnsReady = false;
    // Deletes the first column until that fails, which empties the list whatever number of columns
    // it had.
    while (list.DeleteColumn(0)) {
    }
    // Columns go in by id, so a subitem number equals the column id. The order on the screen is
    // set separately below and does not disturb that.
    for (int column = 0; column < DataColumns; ++column) {
        const int stored = ColumnWidths[static_cast<std::size_t>(column)];
        // 0 is a valid stored width and keeps the column hidden; only a negative one falls back to
        // the table.
        list.InsertColumn(column, ColumnTitle(column), ColumnFormat(column), stored >= 0 ? stored : Columns[column].width,
                          column);
    }
    std::array<int, DataColumns> order{};
    // A slot without a usable id gets its own index, so that the control receives a full array of
    // valid numbers.
    for (int i = 0; i < DataColumns; ++i)
        order[static_cast<std::size_t>(i)] = ColumnOrder[static_cast<std::size_t>(i)] >= 0
                                                     && ColumnOrder[static_cast<std::size_t>(i)] < DataColumns
                                                 ? ColumnOrder[static_cast<std::size_t>(i)]
                                                 : i;
    // Set while only the data columns exist, so the count matches the list. The filler follows
    // afterwards and so lands to the right of all of them.
    list.SetColumnOrderArray(DataColumns, order.data());
    list.InsertColumn(FillerColumn, CString(), LVCFMT_LEFT, 70, FillerColumn);
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
}

void CStockWatchView::ReadColumnLayout()
{
    CListCtrl& list = GetListCtrl();
    // Fewer columns than expected means the list has not been built yet or is being rebuilt.
    // Reading it then would replace good settings with part of a layout.
    if (list.GetHeaderCtrl() == nullptr || list.GetHeaderCtrl()->GetItemCount() < ListColumns)
        return;
    // Read into a local array first, so that a failed call leaves ColumnOrder as it was.
    std::array<int, ListColumns> order{};
    if (list.GetColumnOrderArray(order.data(), ListColumns))
        ColumnOrder = order;
    for (int column = 0; column < ListColumns; ++column)
        ColumnWidths[static_cast<std::size_t>(column)] = list.GetColumnWidth(column);
}

// `subscribe` chooses between asking for quotes and giving them up, and `registering` is passed
// through to the service. SaveSettings calls it with false and true when it releases a window.
void CStockWatchView::RequestQuotes(bool subscribe, bool registering)
{
    if (m_frame == nullptr || GetSafeHwnd() == nullptr)
        return;
    CGlobal& global = Global();
    CQuoteRqstMsg request;
    std::vector<CString> spreads;
    const int count = GetListCtrl().GetItemCount();
    for (int i = 0; i < count; ++i) {
        const CSwRow* row = reinterpret_cast<const CSwRow*>(GetListCtrl().GetItemData(i));
        // Label rows and rows without a key have nothing to ask for.
        if (row == nullptr || row->IsText || row->QuoteKey.IsEmpty())
            continue;
        // Spreads travel in a call of their own, so they are collected here and kept out of the
        // symbol message.
        if (row->IsSpread) {
            spreads.push_back(row->QuoteKey);
            continue;
        }
        CString base, exchange;
        global.SplitSymbolExchange(row->QuoteKey, base, exchange);
        // If the split yields no base, the whole key is asked for rather than an empty symbol.
        if (base.IsEmpty())
            base = row->QuoteKey;
        // The narrow copy needs a name, because the pointer taken from it below has to stay valid
        // until AddSym returns. An empty exchange is passed as null.
        const CStringA source(exchange);
        request.AddSym(CStringA(base), exchange.IsEmpty() ? nullptr : source.GetString());
    }
    // A list with spreads only sends no symbol message, and one without spreads skips the second
    // call.
    if (request.GetSymCount() > 0) {
        request.Level = 1;
        request.Registering = subscribe;
        request.SnapQuote = subscribe;
        request.TimeSalesType = 'q';
        request.FundamentalData = 1;
        request.SourceThreadId = m_frame->GetFrameId();
        global.Services.RequestQuotes(&request, m_frame, registering);
    }
    if (!spreads.empty())
        global.Services.RequestSpreadQuotes(subscribe, spreads, m_frame);
}

// Adds a copy of `source`, or a blank row without one, at the end if `position` is negative. Pass
// false for `rebuildIndex` to add many rows at the cost of one rebuild, but call RebuildRowIndex
// afterwards: RowAt trusts the index first, and after an insertion in the middle it would return
// the wrong rows.
CSwRow* CStockWatchView::AddRow(const CSwRow* source, bool rebuildIndex, int position)
{
    auto row = std::make_unique<CSwRow>(source != nullptr ? *source : CSwRow());
    CListCtrl& list = GetListCtrl();
    const int at = position < 0 ? list.GetItemCount() : position;
    // No text is stored in the item. The control asks for it when it needs it, and the item data
    // carries the row that supplies it.
    const int item = list.InsertItem(LVIF_TEXT | LVIF_PARAM, at, LPSTR_TEXTCALLBACK, 0, 0, 0,
                                     reinterpret_cast<LPARAM>(row.get()));
    if (item < 0)
        return nullptr;
    Modified = true;
    // Ownership passes to the list item only now that the insertion has worked. On the failure
    // path above, the smart pointer still frees the row.
    CSwRow* added = row.release();
    if (rebuildIndex)
        RebuildRowIndex();
    return added;
}

// The index answers first; a position it does not hold, such as a row just added without a
// rebuild, is looked up by the base class.
CSwRow* CStockWatchView::RowAt(int position) const
{
    if (const auto found = m_rowIndex.find(position); found != m_rowIndex.end())
        return found->second;
    return CSwListView::RowAt(position);
}

namespace {

// Gives just -1, 0 or 1, and 0 as well if either side is not a number, since both tests then fail.
int Compare(double a, double b) { return a > b ? 1 : a < b ? -1 : 0; }

// Compares by character code, so case counts and "Z" comes before "a". The result is cut to -1, 0
// or 1 to match Compare.
int CompareText(const CString& a, const CString& b)
{
    const int r = std::wcscmp(a.GetString(), b.GetString());
    return r > 0 ? 1 : r < 0 ? -1 : 0;
}

// The case labels are the column ids of the table at the top. A missing quote and a column without
// a number both give 0, so such rows sort together with true zeros.
double QuoteValue(const CQuoteInfo* q, int column)
{
    if (q == nullptr)
        return 0;
    switch (column) {
    case 1: return q->LastPrice;
    case 2: return q->Change;
    case 3: return q->PctChange;
    case 4: return q->BidPrice;
    case 5: return q->AskPrice;
    case 7: return q->CumVolume;
    case 8: return q->HighPrice;
    case 9: return q->LowPrice;
    case 10: return q->OpenPrice;
    case 11: return q->LastSize;
    case 16: return q->ClosePrice;
    case 19: return q->Spread;
    case 20: return q->OpenChange;
    case 21: return q->OpenPctChange;
    case 24: return q->BidSize;
    case 25: return q->AskSize;
    case 31: return q->Vwap;
    // The numbered fields do not follow the column order: "Up" (32) takes Value2, "Down" (33)
    // takes Value4 and "Unchanged" (34) takes Value3.
    case 32: return q->Value2;
    case 33: return q->Value4;
    case 34: return q->Value3;
    case 37: return q->High52Week;
    case 38: return q->Low52Week;
    case 41: return q->Delta;
    case 42: return q->Gamma;
    case 43: return q->Theta;
    case 44: return q->Vega;
    case 45: return q->Rho;
    case 46: return q->TheoPrice;
    case 47: return q->ImpVol;
    case 50: return q->HighChange;
    case 51: return q->HighPctChange;
    case 52: return q->LowChange;
    case 53: return q->LowPctChange;
    case 54: return q->GapChange;
    case 55: return q->GapPctChange;
    case 58: return q->Mid;
    case 60: return q->TradedValue;
    case 61: return q->RefPrice;
    case 62: return q->RefChange;
    case 63: return q->RefPctChange;
    default: return 0;
    }
}

// A row without a position counts as 0, which places it between negative and positive values
// rather than at one end.
double PositionValue(const CPositionItemEx* p, int column)
{
    if (p == nullptr)
        return 0;
    switch (column) {
    case 26: return p->Position;
    case 27: return p->Real;
    case 28: return p->Unreal;
    case 29: return p->TotalPl;
    case 30: return p->PlPerShare;
    case 48: return p->PosDelta;
    case 49: return p->PosGamma;
    case 56: return p->PosTheta;
    default: return 0;
    }
}

CString QuoteText(const CQuoteInfo* q, int column)
{
    // An empty text sorts ahead of all others, so rows without a quote come first in ascending
    // order.
    if (q == nullptr)
        return CString();
    switch (column) {
    case 13: return CString(q->UpdateTime);
    case 35: return q->Description;
    case 57: return CString(qel::quote::Underlying(*q));
    case 59: return CString(q->ExDivDate);
    default: return CString();
    }
}

} // namespace

int CStockWatchView::CompareRows(const CSwRow* first, const CSwRow* second, int column, bool ascending)
{
    if (first == nullptr || second == nullptr)
        return 0;
    int r = 0;
    switch (column) {
    case 0: r = CompareText(first->Symbol, second->Symbol); break;
    case 1:
    case 2: {
        // Last and change are the two columns in which a spread row has figures too. A quote is
        // preferred, then the spread, and a row with neither counts as 0.
        const auto value = [column](const CSwRow* row) {
            if (row->Quote != nullptr)
                return QuoteValue(row->Quote, column);
            if (row->Spread != nullptr)
                return column == 1 ? row->Spread->Value : row->Spread->Change;
            return 0.0;
        };
        r = Compare(value(first), value(second));
        break;
    }
    case 13:
    case 35:
    case 57:
    case 59: r = CompareText(QuoteText(first->Quote, column), QuoteText(second->Quote, column)); break;
    // This figure comes from the Mdx record instead of the quote. A row without a record counts as
    // 0, the same as a balanced one.
    case 17:
        r = Compare(first->Mdx != nullptr ? first->Mdx->NetImbalance : 0,
                    second->Mdx != nullptr ? second->Mdx->NetImbalance : 0);
        break;
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 48:
    case 49:
    case 56: r = Compare(PositionValue(first->Position, column), PositionValue(second->Position, column)); break;
    case 36: r = Compare(first->RangePct, second->RangePct); break;
    // These columns have no ordering: any two rows compare as equal. Without the labels they would
    // reach the default branch, which would have to look for a number that QuoteValue does not
    // know.
    case 6:
    case 12:
    case 14:
    case 15:
    case 18:
    case 22:
    case 23:
    case 39:
    case 40: r = 0; break;
    default: r = Compare(QuoteValue(first->Quote, column), QuoteValue(second->Quote, column)); break;
    }
    // Reversing the sign is enough for descending order because r is only -1, 0 or 1, and equal
    // rows remain equal.
    return ascending ? r : -r;
}

// ---------------------------------------------------------- list messages

void CStockWatchView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    SortByHeader(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
}

void CStockWatchView::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    // Column 12 is "Alerts", the one cell that reacts to a single click. A click beside the rows
    // carries item -1 and is ignored.
    if (info->iItem >= 0 && info->iSubItem == 12)
        OnAlertsCellClick(info->iItem, info->ptAction);
}

void CStockWatchView::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    DoubleClick(info->iItem, info->iSubItem);
}

void CStockWatchView::OnRowRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // A press may have started a row drag; it is ended before the menu takes over the mouse.
    CancelRowDrag();
    CPoint screen;
    ::GetCursorPos(&screen);
    ShowRowMenu(screen);
}

LRESULT CStockWatchView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Starts a label edit that was put off until the program is idle, so it does not begin in the
    // middle of the handling that asked for it.
    if (ChainedEditPending) {
        const int row = PendingEditRow;
        // Both marks are cleared before the edit starts. EditLabel sends messages of its own, and
        // a second pass through here must not start the same edit again.
        PendingEditRow = -1;
        ChainedEditPending = false;
        // Rows may have gone between the request and this moment, so the position is checked
        // afresh.
        if (row >= 0 && row < GetListCtrl().GetItemCount()) {
            // Set ahead of EditLabel, which sends the begin-edit notice before it returns. The
            // focus has to be on the list as well, or the control refuses to edit.
            ChainedEntry = true;
            GetListCtrl().SetFocus();
            GetListCtrl().EditLabel(row);
        }
    }
    return 0;
}

int CStockWatchView::ShowBox(const CString& text, UINT type, const CString& caption) const
{
    // MessageBox here is a replaceable handler of the view. When set, it gets the text and type
    // but not the caption; otherwise an empty caption is replaced by the window's own.
    if (MessageBox)
        return MessageBox(text, type);
    return ShowAppMessageBox(const_cast<CStockWatchView*>(this), text, caption.IsEmpty() ? WindowCaption() : caption,
                             type);
}

// ---------------------------------------------------------------- commands

BOOL CStockWatchView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // lParam is 0 for menus and accelerators and holds a window handle for controls, so only the
    // former are tried as hot keys.
    if (lParam == 0 && OnHotKeyCommand(id))
        return TRUE;
    // The header's right button: the window moves, a click shows its menu.
    if (RouteHeaderMouse(wParam, lParam))
        return TRUE;
    return CSwListView::OnCommand(wParam, lParam);
}

BOOL CStockWatchView::OnListCommand(UINT id)
{
    switch (id) {
    // Uses the text from the resources and the literal word only if that is empty.
    case 32901: OpenOrderEntry(LoadResString(2709).IsEmpty() ? CString(_T("BUY")) : LoadResString(2709)); break;
    case 32902: OpenOrderEntry(_T("SELL")); break;
    case 32903: OpenOrderEntry(_T("SSHRT")); break;
    // Taken here without any action, which ends their routing; OnUpdateListCommand keeps both
    // disabled.
    case 33330:
    case 33331: break;
    case 32921: InsertSymbol(); break;
    case 32907: InsertLabel(); break;
    case 32908: InsertBlankRow(GetSelectionMark()); break;
    case 32915: AddSpreadFromList(); break;
    case 32909: EditSymbol(); break;
    case 32910: MoveRowUp(); break;
    case 32911: MoveRowDown(); break;
    case 32912: DeleteRow(true); break;
    case 32897: NewList(); break;
    case 32898: LoadListCommand(); break;
    case 32899: SaveListCommand(); break;
    case 32900: SaveListAsCommand(); break;
    case 32913: SetLinkSymbol(); break;
    case 32851: SwitchToFocusWindow(); break;
    case 32916: ToggleSpecificHighlight(); break;
    case 33353: RemoveAlertHighlight(); break;
    case 33355: RemoveAllAlertHighlights(); break;
    case 32917: ToggleColumnHeader(); break;
    case 32919: OnSettings(); break;
    // The last argument separates two groups. 33120 and 33121 pass false and are enabled for one
    // quoted row only; 33122 to 33128 pass true and need just one quoted row somewhere in the
    // selection.
    case 33120: CoverPositions(19, 100, false); break;
    case 33121: CoverPositions(19, 50, false); break;
    case 33122: CoverPositions(19, 100, true); break;
    case 33124: CoverPositions(19, 75, true); break;
    case 33126: CoverPositions(19, 50, true); break;
    case 33128: CoverPositions(19, 25, true); break;
    case 33129: CloseAllVisible(19); break;
    case 33130: CloseAllVisible(20); break;
    case 33131: CloseAllVisible(21); break;
    case 33317: CloseAllVisible(59); break;
    case 33318: CloseAllVisible(58); break;
    case 32961:
    case 32966:
    case 32967:
    case 32968:
    case 32969: CancelSelectedOrders(id); break;
    // FALSE tells the framework that the command was not handled, so it goes on looking for
    // another target. This is how ids in the span that are not the view's get through.
    default: return FALSE;
    }
    return TRUE;
}

bool CStockWatchView::HasSingleQuotedSelection() const { return IsQuotedSymbolRow(GetSingleSelectedRow()); }

void CStockWatchView::ToggleColumnHeader()
{
    if (m_frame == nullptr)
        return;
    // Only the flag is flipped here; ApplyHeaderStyle carries it to the control. SaveSettings
    // stores the same flag as the last number of ControlBars.
    m_frame->ShowHeader = !m_frame->ShowHeader;
    ApplyHeaderStyle();
}

void CStockWatchView::OnUpdateListCommand(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    // An id not in ListCommands is passed on untouched. A command added to OnListCommand has to be
    // added to that table too, or its menu entry would never get its state from this function.
    if (std::find(std::begin(ListCommands), std::end(ListCommands), id) == std::end(ListCommands)) {
        pCmdUI->ContinueRouting();
        return;
    }
    CListCtrl& list = GetListCtrl();
    const int selected = static_cast<int>(list.GetSelectedCount());
    const int mark = GetSelectionMark();
    const int count = list.GetItemCount();
    const CSwRow* single = GetSingleSelectedRow();
    const bool symbolRow = HasSingleQuotedSelection();
    switch (id) {
    case 32901:
    case 32902:
    // With ListOe on, any selection will do, even several rows; without it, exactly one quoted
    // symbol row is needed.
    case 32903: pCmdUI->Enable(Global().CmdLine.ListOe ? selected > 0 : symbolRow); break;
    case 33330:
    case 33331: pCmdUI->Enable(FALSE); break;
    case 32915: pCmdUI->Enable(TRUE); break;
    case 32916:
        // Picking out single symbols makes sense only under the settings that keep m_hiliteSyms;
        // under all others the list is cleared when settings are applied.
        pCmdUI->Enable(Settings.HiliteType != 1 && Settings.FiniteHilite && !Settings.HiliteAll && symbolRow);
        pCmdUI->SetCheck(single != nullptr && single->Hilite);
        break;
    case 32908: pCmdUI->Enable(selected == 1); break;
    // Asks for a marked row and at most one selected, so it also works on a marked row when
    // nothing is selected.
    case 32912: pCmdUI->Enable(mark >= 0 && selected <= 1); break;
    // Moving up needs a row above and moving down, in the next case, a row below: of five rows, 0
    // cannot go up and 4 cannot go down.
    case 32910: pCmdUI->Enable(count > 1 && selected == 1 && mark > 0); break;
    case 32911: pCmdUI->Enable(count > 1 && selected == 1 && mark >= 0 && mark < count - 1); break;
    case 32917: pCmdUI->SetCheck(m_frame != nullptr && m_frame->ShowHeader); break;
    case 33120:
    case 33121: pCmdUI->Enable(symbolRow); break;
    case 33122:
    case 33124:
    case 33126:
    case 33128:
    case 32961:
    case 32966:
    case 32967:
    case 32968:
    case 32969: {
        bool any = false;
        // Walks the selected rows and stops at the first that qualifies. This runs whenever the
        // menu state is refreshed, so a long selection is not searched to the end without need.
        for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0 && !any;
             item = list.GetNextItem(item, LVNI_SELECTED)) {
            any = IsQuotedSymbolRow(RowAt(item));
        }
        pCmdUI->Enable(any);
        break;
    }
    case 33129:
    case 33130:
    case 33131:
    case 33317:
    case 33318: pCmdUI->Enable(!Global().IsStationTypeS()); break;
    // Needs a link group of 1 or more besides the quoted row; below that there is no group to pass
    // the symbol to.
    case 32913: pCmdUI->Enable(symbolRow && m_frame != nullptr && m_frame->LinkGroup >= 1); break;
    case 33353: {
        bool running = false;
        for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0 && !running;
             item = list.GetNextItem(item, LVNI_SELECTED))
            running = RowAt(item) != nullptr && RowAt(item)->AlertHilite > 0;
        pCmdUI->Enable(running);
        break;
    }
    // Reached only by ids in ListCommands without a rule of their own, such as inserting a symbol
    // or opening the settings; these are available at all times.
    default: pCmdUI->Enable(TRUE); break;
    }
}
