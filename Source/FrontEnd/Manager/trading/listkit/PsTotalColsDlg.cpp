/*
 * Supplies the fixed set of columns that the totals columns dialog offers for the position window.
 * One table holds column numbers and titles; the constructor hands it to the CTotalColsDlg base as
 * a list, and OfferedColumns gives other code the numbers alone. CPsMiscPg puts its current set
 * into the dialog before running it and takes the set back on OK.
 */
#include "FrontEnd/Manager/trading/listkit/PsTotalColsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"

#include <vector>

namespace {

using Offer = TotalColumnOffer;

// Rows stand in the order they are offered, not by column number: the third row is column 17. Keep
// the row count equal to Offered, since missing rows would become zero entries.
const Offer Offers[CPsTotalColsDlg::Offered] = {
    {2, 6423, _T("Qty Bot")},      {3, 6424, _T("Qty Sld")},       {17, 6429, _T("Qty SLng")},
    {18, 6430, _T("Qty SShrt")},   {25, 6437, _T("Total Qty")},    {7, 6425, _T("Exes")},
    {4, 6269, _T("Pos")},          {10, 4531, _T("Opg pos")},      {32, 6443, _T("Day Pos")},
    {28, 6092, _T("Located")},     {29, 6440, _T("Conver")},       {30, 6441, _T("Hedges")},
    {33, 6444, _T("Leverage")},    {16, 6428, _T("PosAvgPrc")},    {21, 6433, _T("AEP Bot")},
    {22, 6434, _T("AEP Sld")},     {23, 6435, _T("AEP SLng")},     {24, 6436, _T("AEP SShrt")},
    {26, 6438, _T("$Fees")},       {8, 2772, _T("$Bot")},          {9, 2773, _T("$Sld")},
    {19, 6431, _T("$Sld Lng")},    {20, 6432, _T("$Sld Shrt")},    {6, 3842, _T("$Real")},
    {5, 6282, _T("$Unreal")},      {11, 6283, _T("$Total P/L")},   {27, 6439, _T("$Net P/L")},
    {34, 6445, _T("$Exp")},        {35, 6446, _T("$DayExp")},      {31, 6442, _T("$P/L/Shr")},
    {55, 6325, _T("$Daily P/L")},  {56, 6451, _T("$Value")},       {62, 6452, _T("$BP Used")},
    {67, 6455, _T("% of Port")},   {75, 6276, _T("Pos Delta")},    {77, 6277, _T("Pos Gamma")},
    {81, 6278, _T("Pos Theta")},   {82, 6457, _T("$Delta Exp")},   {83, 6458, _T("Delta Lev")},
    {84, 6459, _T("$Real NC")},    {85, 6460, _T("$Unreal NC")},   {86, 6461, _T("$Total P/L NC")},
    {87, 6462, _T("$Net P/L NC")}, {88, 6463, _T("$BP Used NC")},
};

// Column 34 gets a different title under one brand. Without a CGlobal instance the table's usual
// title is used.
CString TitleOf(const Offer& offer)
{
    if (offer.column == 34)
        if (const CGlobal* g = CGlobal::Instance(); g != nullptr && g->IsHalvenorBrand())
            return _T("Market Value");
    return TotalColumnTitle(offer);
}

// Built anew for each dialog, so the brand is looked up at that time.
std::vector<CTotalColsOffer> OfferList()
{
    std::vector<CTotalColsOffer> offers;
    for (const Offer& offer : Offers)
        offers.push_back({offer.column, TitleOf(offer)});
    return offers;
}

} // namespace

CPsTotalColsDlg::CPsTotalColsDlg(CWnd* parentPage) : CTotalColsDlg(OfferList(), SetSize, parentPage) {}

const std::array<int, CPsTotalColsDlg::Offered>& CPsTotalColsDlg::OfferedColumns()
{
    // Filled once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const std::array<int, Offered> columns = [] {
        std::array<int, Offered> ids{};
        for (int i = 0; i < Offered; ++i)
            ids[static_cast<std::size_t>(i)] = Offers[i].column;
        return ids;
    }();
    return columns;
}
