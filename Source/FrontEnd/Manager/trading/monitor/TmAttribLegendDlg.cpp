/*
 * Supplies the rows of the two attribute legends and the window that shows one of them. The
 * constructor's flag picks the title and the table together and hands both to the base class. When
 * the window goes, OnGone reports it to the monitor frame that was given at construction.
 */
#include "FrontEnd/Manager/trading/monitor/TmAttribLegendDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmSettingsIds.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinGdi.h"

#include <algorithm>

QEL_USE_RESOURCES(TmSettings);

namespace {

// The frame's icon; the kind's own when the module lacks it.
constexpr UINT LegendIcon = 375;

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and each later call gives the same vector.
const std::vector<TmLegendEntry>& TmTradeLegend()
{
    // A letter has a meaning only within its own table. "Desk" is R here and Y among the orders,
    // and "Allocation" is G here and R there, though the number beside each description is the
    // same in both. A change to a shared description therefore concerns both tables, while a
    // change of letter concerns one.
    static const std::vector<TmLegendEntry> entries = {
        {_T("A"), 3854, _T("ECN Fee")},           {_T("B"), 3919, _T("Billable")},
        {_T("C"), 3920, _T("Clearable")},         {_T("D"), 3921, _T("Prime")},
        {_T("E"), 3922, _T("CNS")},               {_T("F"), 3923, _T("Nasdaq Bulletin Board")},
        {_T("G"), 6576, _T("Allocation")},        {_T("H"), 3924, _T("Overbooked")},
        {_T("I"), 3566, _T("Buy to Cover")},      {_T("J"), 3925, _T("NOW Order")},
        {_T("K"), 3926, _T("Mismatch")},          {_T("L"), 3927, _T("CHXpress")},
        {_T("M"), 3928, _T("Allocation Parent")}, {_T("N"), 3929, _T("AOE")},
        {_T("O"), 3930, _T("Carded")},            {_T("P"), 5740, _T("Trade Entry")},
        {_T("Q"), 3931, _T("Reversed basket")},   {_T("R"), 3035, _T("Desk")},
        {_T("S"), 3932, _T("Desk Parent")},       {_T("T"), 0, _T("ETB account locate")},
        {_T("U"), 7385, _T("Solicited")},         {_T("V"), 0, _T("Multi Leg")},
    };
    return entries;
}

// Built once and kept like the trade table, so callers may hold the reference but can't change the
// rows.
const std::vector<TmLegendEntry>& TmOrderLegend()
{
    // Keys are case-sensitive: the rows run from A to Z and go on with a to y. "B" is the smart
    // swipe order and "b" the auto hedge, so a lookup or comparison that ignores case would mix up
    // two attributes.
    static const std::vector<TmLegendEntry> entries = {
        {_T("A"), 3933, _T("Auto T-STP order attached")},
        {_T("B"), 3934, _T("Smart swipe order")},
        {_T("C"), 3935, _T("Auto-convert to after hours trading")},
        {_T("D"), 3936, _T("Now order")},
        {_T("E"), 6092, _T("Located")},
        {_T("F"), 3937, _T("Server stop")},
        {_T("G"), 3938, _T("Released")},
        {_T("H"), 3939, _T("Add Liquidity Only")},
        {_T("I"), 3566, _T("Buy to Cover")},
        {_T("J"), 3940, _T("Exempt HTB")},
        {_T("K"), 3941, _T("Odd lot")},
        {_T("L"), 3927, _T("CHXpress")},
        {_T("M"), 3942, _T("Forward Desk fills")},
        {_T("N"), 3943, _T("Server held")},
        {_T("O"), 3944, _T("Processing")},
        {_T("P"), 3945, _T("Dollar-based")},
        {_T("Q"), 3928, _T("Allocation Parent")},
        {_T("R"), 6576, _T("Allocation")},
        {_T("S"), 3929, _T("AOE")},
        {_T("T"), 3946, _T("OATS")},
        {_T("U"), 3947, _T("Trail stop")},
        {_T("V"), 3948, _T("Trail stop primary")},
        {_T("W"), 3949, _T("Order Maint")},
        {_T("X"), 3950, _T("OTS Report")},
        {_T("Y"), 3035, _T("Desk")},
        {_T("Z"), 3951, _T("Manual")},
        {_T("a"), 3931, _T("Reversed basket")},
        {_T("b"), 3952, _T("Auto hedge")},
        {_T("c"), 3953, _T("OCO-Partial fills cancels orders")},
        {_T("d"), 0, _T("ETB share limit")},
        {_T("e"), 0, _T("ETB account locate")},
        {_T("f"), 0, _T("Exchange cancel")},
        {_T("g"), 0, _T("Short restriction")},
        {_T("h"), 7385, _T("Solicited")},
        {_T("i"), 0, _T("Complex option")},
        {_T("j"), 0, _T("Complex option leg")},
        {_T("k"), 0, _T("Pre-Open Included")},
        {_T("l"), 0, _T("Instinct X Only")},
        {_T("m"), 0, _T("Allow Post")},
        {_T("n"), 0, _T("MOC Only")},
        {_T("o"), 0, _T("Single fill when done")},
        {_T("p"), 0, _T("Buy Back")},
        {_T("q"), 0, _T("Exclude block trades")},
        {_T("r"), 0, _T("Omit MOO")},
        {_T("s"), 0, _T("Omit MOC")},
        {_T("t"), 0, _T("Insider")},
        {_T("u"), 0, _T("Significant shareholder")},
        {_T("v"), 0, _T("POSIT - In Line")},
        {_T("w"), 0, _T("POSIT - All Residuals")},
        {_T("x"), 0, _T("POSIT - On")},
        {_T("y"), 0, _T("Auction Only")},
    };
    return entries;
}

// The base class is constructed before m_trade is set, so the title and the rows are chosen from
// the parameter; reading the member there would read an uninitialized value. Both choices must
// follow the same flag, or the window would show one kind's title above the other kind's letters.
CTmAttribLegendDlg::CTmAttribLegendDlg(CSingleMonitorFrame* frame, bool trade)
    : CAttribLegendDlg(frame, nullptr, IDD, LoadResString(trade ? TradeTitle : OrderTitle),
                       trade ? TmTradeLegend() : TmOrderLegend(), LegendIcon),
      m_frame(frame), m_trade(trade)
{
}

// Passes its own address so that the frame can tell which of its legends is gone. The frame is
// held as a plain pointer and not owned, so it must still exist when this runs.
void CTmAttribLegendDlg::OnGone()
{
    // A legend constructed with a null frame has nobody to tell.
    if (m_frame != nullptr)
        m_frame->ForgetLegend(this);
}
