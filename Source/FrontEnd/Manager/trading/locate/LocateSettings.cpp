// The locate monitor's section "LocateMonitor-0": the list font, the column
// order and widths, the request bar's values and the frame's flags.
#include "FrontEnd/Manager/trading/locate/LocateView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/locate/LocateFrame.h"
#include "Platform/Core/Profile.h"

namespace {
// Counts the columns whose order and width are stored. The filler at index 11 is left out because
// BuildColumns adds it last with its width from the column table.
constexpr int ListedColumns = CLocateView::FillerColumn; // 0 to 10

void WriteInt(LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteProfileValue(CLocateFrame::Section, key, text, ini);
}
} // namespace

// Runs from OnInitialUpdate once m_frame is set and before BuildColumns, which reads m_widths and
// m_order. Without the global object both arrays keep the -1 values from the constructor and the
// list is built with defaults.
void CLocateView::LoadSettings()
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    const LPCTSTR section = CLocateFrame::Section;
    LOGFONT font{};
    bool haveFont = false;
    {
        CClientDC dc(this);
        // A missing or empty SkinFont entry counts as no stored font, so the application font
        // below is used instead. If that is unavailable too, m_font has no handle and
        // OnInitialUpdate leaves the list's font alone.
        haveFont = GetPrivateProfileString(section, _T("SkinFont"), _T(""), ini).GetLength() > 0
                   && ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    }
    if (!haveFont && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr)
        haveFont = global->Font->GetLogFont(&font) != 0;
    m_font = std::make_unique<CFont>();
    if (haveFont)
        m_font->CreateFontIndirect(&font);

    // -1 means no stored width. A short list fills only the leading columns: two stored values set
    // columns 0 and 1, and BuildColumns gives the others their default widths.
    m_widths.fill(-1);
    const std::vector<int> widths = qel::profile::ReadList(section, _T("OrderWidths"), _T(""), ini, Columns);
    std::copy(widths.begin(), widths.end(), m_widths.begin());
    // A short or broken order still shows every column once.
    const std::vector<int> order = qel::profile::RepairColumnOrder(
        qel::profile::ReadList(section, _T("OrderCols"), _T(""), ini, Columns), ListedColumns);
    m_order.fill(-1);
    std::copy(order.begin(), order.end(), m_order.begin());

    Bar.Quantity = static_cast<int>(GetPrivateProfileInt(section, _T("Quantity"), 0, ini));
    Bar.Symbol = GetPrivateProfileString(section, _T("Symbol"), _T(""), ini);
    Bar.Account = GetPrivateProfileString(section, _T("Account"), _T(""), ini);
    Bar.Destination = GetPrivateProfileString(section, _T("Destination"), _T(""), ini);
    // The frame pointer is null when the parent is not a CLocateFrame; the request bar values
    // above are loaded either way.
    if (m_frame != nullptr) {
        m_frame->LinkGroup = static_cast<int>(GetPrivateProfileInt(section, _T("LinkGroup"), 0, ini));
        m_frame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
        m_frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
        m_frame->ApplyTopmost();
    }
}

void CLocateView::SaveSettings()
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr || m_frame == nullptr || GetSafeHwnd() == nullptr)
        return;
    const CString& ini = global->LastStateIni;
    const LPCTSTR section = CLocateFrame::Section;
    // Brings the current contents of the controls into Bar, from which the request bar values
    // below are written.
    UpdateData(TRUE);
    CString bars;
    const bool status = m_frame->StatusBar.GetSafeHwnd() != nullptr && m_frame->StatusBar.IsWindowVisible();
    // Four flags in fixed order: caption, menu, a constant 0, status bar. A frame with caption and
    // menu but a hidden status bar writes "1,1,0,0".
    bars.Format(_T("%d,%d,%d,%d"), (m_frame->GetStyle() & WS_CAPTION) != 0 ? 1 : 0,
                m_frame->GetMenu() != nullptr ? 1 : 0, 0, status ? 1 : 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
    WriteInt(_T("Topmost"), m_frame->Topmost ? 1 : 0, ini);
    WriteInt(_T("Tabstop"), m_frame->TabStop ? 1 : 0, ini);
    WriteInt(_T("LinkGroup"), m_frame->LinkGroup, ini);
    // A minimized or maximized frame is not at its normal position, so the position stored earlier
    // is kept.
    if (!m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    if (m_font != nullptr && m_font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        if (m_font->GetLogFont(&font)) {
            CClientDC dc(this);
            WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
        }
    }
    WriteInt(_T("Quantity"), Bar.Quantity, ini);
    WriteProfileValue(section, _T("Symbol"), Bar.Symbol, ini);
    WriteProfileValue(section, _T("Account"), Bar.Account, ini);
    WriteProfileValue(section, _T("Destination"), Bar.Destination, ini);
    // Before BuildColumns has run there are no columns to read, and the stored order and widths
    // must not be overwritten.
    if (m_list.GetSafeHwnd() == nullptr || !m_columnsReady)
        return;
    int order[Columns];
    // Slots the control does not fill stay -1 and are dropped below, so only real column indexes
    // are written.
    std::fill(std::begin(order), std::end(order), -1);
    m_list.GetColumnOrderArray(order, m_list.GetHeaderCtrl() != nullptr ? m_list.GetHeaderCtrl()->GetItemCount() : 0);
    std::vector<int> kept;
    for (int i = 0; i < ListedColumns; ++i)
        if (order[i] >= 0)
            kept.push_back(order[i]);
    qel::profile::WriteList(section, _T("OrderCols"), ini, kept);
    std::vector<int> widths;
    for (int column = 0; column < ListedColumns; ++column)
        widths.push_back(m_list.GetColumnWidth(column));
    qel::profile::WriteList(section, _T("OrderWidths"), ini, widths);
}
