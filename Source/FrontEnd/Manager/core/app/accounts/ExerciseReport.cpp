// The exercise report for the clearing firm: a header record, one detail
// record per option exercise trade of the day and a trailer record, each
// exactly 150 characters. Text fields are cut to their width; a number too
// wide for its field refuses the report with a message, so no record ever
// shifts the fields after it.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/File.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr UINT IdsReportCaption = 6851;
constexpr UINT IdsCannotOpen = 6852;
constexpr UINT IdsNumberTooWide = 28904;

struct ExchangeCode {
    UINT nameId;
    LPCTSTR code;
};
constexpr ExchangeCode ExchangeCodes[] = {
    {3239, _T("01")}, {3233, _T("02")}, {3238, _T("03")}, {3237, _T("04")}, {3243, _T("05")}, {3242, _T("06")},
};

CString Field(const CString& text, int width)
{
    CString field = text.Left(width);
    while (field.GetLength() < width)
        field += _T(' ');
    return field;
}

// A zero-padded number, or false when it does not fit (negative numbers do
// not either).
bool Number(long long value, int width, CString& out)
{
    CString digits;
    digits.Format(_T("%0*lld"), width, value);
    if (value < 0 || digits.GetLength() > width)
        return false;
    out += digits;
    return true;
}

CString ExchangeOf(const CString& destination)
{
    for (const ExchangeCode& exchange : ExchangeCodes)
        if (destination == LoadResString(exchange.nameId))
            return exchange.code;
    return _T("00");
}

} // namespace

bool CGlobal::WriteExerciseReport(const CString& path)
{
    std::vector<CString> records;
    const std::time_t when = static_cast<std::time_t>(Now() + ServerTimeDelta + TimeZoneOffset);
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    records.push_back(_T("  ") + CString(stamp) + CString(_T(' '), 4) + Field(ExerciseCompany, 30)
                      + CString(_T(' '), 100));

    // Every cached trade, in record order so that the file does not depend
    // on the maps' order.
    std::vector<std::pair<int, const CTradeUpdateItem*>> trades;
    for (const auto& map : Cache.m_mapTrades) {
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            int key = 0;
            CTradeUpdateItem* trade = nullptr;
            map.GetNextAssoc(pos, key, trade);
            if (trade != nullptr)
                trades.emplace_back(key, trade);
        }
    }
    std::sort(trades.begin(), trades.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int count = 0;
    for (const auto& [key, trade] : trades) {
        const CAcctItem* account = trade->Source == 'H' ? Cache.FindAccount(CString(trade->Acct)) : nullptr;
        if (account == nullptr)
            continue;
        const CString maturity(trade->Maturity);
        const double strike = trade->StrikePrice;
        const double whole = std::floor(strike);
        const CString origin = account->Origin != 0 ? CString(static_cast<TCHAR>(account->Origin)) : CString();
        CString record = Field(ExerciseFirm, 4) + Field(origin, 1) + Field(CString(account->BoAcct), 10)
            + CString(_T(' '), 14);
        bool fits = Number(trade->Qty, 11, record);
        record += Field(trade->PutCall != 0 ? CString(static_cast<TCHAR>(trade->PutCall)) : CString(), 1)
            + Field(GetUnderlyingRoot(CString(trade->Sym)), 10) + Field(maturity.Left(4), 4)
            + Field(maturity.Mid(4, 2), 2);
        fits = fits && std::isfinite(strike) && whole < 1e15 && Number(static_cast<long long>(whole), 5, record)
            && Number(static_cast<long long>((strike - whole) * 1000000 + 1e-10), 6, record);
        if (!fits) {
            CString text;
            text.Format(LoadResString(IdsNumberTooWide), CString(trade->Sym).GetString(),
                        CString(trade->Acct).GetString());
            ShowAppMessageBox(MainFrame, text, LoadResString(IdsReportCaption), MB_OK | MB_ICONWARNING);
            return false;
        }
        record += _T("S") + ExchangeOf(CString(trade->Dest)) + CString(_T(' '), 79);
        records.push_back(record);
        ++count;
    }
    CString trailer = _T("99");
    Number(count, 7, trailer);
    records.push_back(trailer + CString(_T(' '), 141));

    if (!WriteUnicodeTextLines(path, records)) {
        CString text;
        text.Format(LoadResString(IdsCannotOpen), path.GetString());
        ShowAppMessageBox(MainFrame, text, LoadResString(IdsReportCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}
