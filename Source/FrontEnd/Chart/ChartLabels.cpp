// The chart view's labels and value texts: the time axis' labels, the main
// series' title, month names, the period text, volumes in thousands, study
// values, dates in the user's order, the next bar boundary and the price
// text fix-up of the value labels. An x label of the main series is
// "YYYYMMDD" and, on intraday charts, "HHMM" after it (12 characters).
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
CString Text(UINT id) { return qel::gui::LoadResourceString(id); }

// The month number of characters 4-5 of a label, 0 when there is none.
int MonthOf(const CString& label)
{
    if (label.GetLength() < 6)
        return 0;
    const wchar_t a = label[4], b = label[5];
    if (a < L'0' || a > L'9' || b < L'0' || b > L'9')
        return 0;
    // The range is not checked here: "20240315" gives 3, but characters "99" give 99, so callers
    // test for 1 to 12 themselves.
    return (a - L'0') * 10 + (b - L'0');
}
} // namespace

// Rewrites the label in place; each early return leaves the text as it came in. On intraday charts
// the result also depends on the calls before it, because m_strLastAxisLabel carries the last time
// shown from one call to the next.
void CQELChartView::OnGetAxisLabelTChart(int axis, int series, int index, CString& label)
{
    try {
        if (axis != 3 || index == -1 || series != m_chart.FindSeriesIndex(GetSymbolTitle()))
            return;
        const int granularity = m_chartRqst.Granularity;
        if (granularity == 5 || granularity == 6) {
            const int month = MonthOf(label);
            if (month < 1 || month > 12 || label.GetLength() < 8)
                return;
            if (m_bDense) {
                CString text;
                // The month's resource string is itself the format and takes the day as its string
                // argument. The twelve strings must keep consecutive ids in month order.
                text.Format(Text(IDS_MONTH_DAY_FIRST + static_cast<UINT>(month - 1)), label.Mid(6, 2).GetString());
                label = text;
            } else {
                label = label.Mid(6, 2);
            }
        } else if (granularity == 7) {
            label = GetMonthName(MonthOf(label));
        } else if (granularity >= 1 && granularity <= 4) {
            if (label.GetLength() != 12)
                return;
            const CString text = label.Mid(8, 4);
            // With nothing remembered yet, the first time is stored and then equals itself in the
            // next test, so that label is blanked too.
            if (m_strLastAxisLabel.IsEmpty())
                m_strLastAxisLabel = text;
            if (text == m_strLastAxisLabel) {
                label.Empty();
                return;
            }
            m_strLastAxisLabel = text;
            label = m_bColonInTime ? text.Left(2) + L":" + text.Mid(2, 2) : text;
        }
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in OnGetAxisLabelTChart!");
    }
}

// OnGetAxisLabelTChart finds the main series by this text, so the title given to the series has to
// be built the same way. Symbol "ABC" with exchange 'Q' gives "ABC.Q"; a zero, blank or '*'
// exchange adds no suffix.
CString CQELChartView::GetSymbolTitle() const
{
    const char exchange = m_chartRqst.Exch;
    const CString symbol(m_chartRqst.Sym);
    if (exchange == 0 || exchange == ' ' || exchange == '*')
        return symbol;
    CString title;
    // The step through unsigned char keeps a character above 127 from being sign-extended into a
    // different wide character.
    title.Format(L"%s.%c", symbol.GetString(), static_cast<wchar_t>(static_cast<unsigned char>(exchange)));
    return title;
}

CString CQELChartView::GetMonthName(int month) const
{
    // MonthOf answers 0 for an unreadable label, which ends here as an empty text.
    if (month < 1 || month > 12)
        return CString();
    return Text(IDS_MONTH_NAME_FIRST + static_cast<UINT>(month - 1));
}

CString CQELChartView::GetPeriodText() const
{
    const int granularity = m_chartRqst.Granularity, interval = m_chartRqst.Interval;
    CString text;
    switch (granularity) {
    case 2: text.Format(L"%d", interval); text += Text(IDS_PERIOD_SECOND); break;
    case 3:
        // From 60 minutes on the period is told in whole hours: an interval of 120 reads as 2 with
        // the hour text.
        if (interval < 60) {
            text.Format(L"%d", interval);
            text += Text(IDS_PERIOD_MINUTE);
        } else {
            text.Format(L"%d", interval / 60);
            text += Text(IDS_PERIOD_HOUR);
        }
        break;
    case 4: text.Format(L"%d", interval); text += Text(IDS_PERIOD_HOUR); break;
    case 5: case 6: case 7: case 8: text = Text(IDS_PERIOD_DAILY + static_cast<UINT>(granularity - 5)); break;
    default: break;
    }
    if (m_bPercent)
        text += Text(IDS_PERIOD_PERCENT);
    const bool plainTick = granularity == 1 && interval <= 1;
    if (plainTick)
        text += Text(IDS_PERIOD_TICK);
    else
        text += Text(granularity > 4 ? IDS_PERIOD_CHART : IDS_PERIOD_BARS);
    return text;
}

// The division drops the remainder: 1234567 with a threshold of 100000 becomes 1234 and, with a
// comma as separator, "1,234k". Below the threshold the full number is grouped.
CString CQELChartView::FormatThousands(unsigned value, bool thousands, unsigned threshold) const
{
    const bool divided = thousands && value >= threshold;
    if (divided)
        value /= 1000;
    wchar_t digits[16];
    std::swprintf(digits, 16, L"%u", value);
    CString text = GroupThousands(CString(digits));
    if (divided)
        text += L"k";
    return text;
}

// Only the first run of digits is grouped; a sign or parenthesis before it and the decimals after
// it are copied as they are. "-1234567.89" becomes "-1,234,567.89" with a comma. A text without
// digits comes back unchanged.
CString CQELChartView::GroupThousands(const CString& text) const
{
    const int length = text.GetLength();
    int first = 0;
    while (first < length && (text[first] < L'0' || text[first] > L'9'))
        ++first;
    int end = first;
    while (end < length && text[end] >= L'0' && text[end] <= L'9')
        ++end;
    const CString separator = m_strThousandSep.Left(2);
    CString grouped = text.Left(first);
    for (int i = first; i < end; ++i) {
        // A separator goes where a multiple of three digits remains; the test against first keeps
        // "123" from becoming ",123".
        if (i > first && (end - i) % 3 == 0)
            grouped += separator;
        grouped += text[i];
    }
    return grouped + text.Mid(end);
}

CString CQELChartView::FormatDecimal(double value, bool comma, int decimals) const
{
    CString text;
    text.Format(L"%.*lf", decimals, value);
    return comma ? NormalizePriceText(GroupThousands(text)) : text;
}

CString CQELChartView::FormatPriceText(double value, bool comma) const
{
    const int decimals = std::clamp(m_bDecPrices ? m_nPriceDecimals : m_nPrecision, 0, 10);
    // The minus sign is dropped here because the parentheses added below stand for it.
    const double shown = m_bParentheses && value < 0 ? -value : value;
    CString text;
    if (m_bMinPrecision) {
        // Six decimals, trailing zeros dropped down to the asked ones.
        text.Format(L"%.6lf", shown);
        // With two decimals asked for, at most four zeros go: 1.250000 becomes "1.25", while
        // 1.234500 stops at "1.2345" because a digit other than zero ends the loop.
        for (int trimmed = 0; trimmed < 6 - decimals && text.GetLength() > 0 && text[text.GetLength() - 1] == L'0';
             ++trimmed)
            text = text.Left(text.GetLength() - 1);
    } else {
        text.Format(L"%.*lf", decimals, shown);
    }
    // The parentheses go on before grouping, which skips the opening one as a character that is no
    // digit.
    if (m_bParentheses && value < 0)
        text = L"(" + text + L")";
    return comma ? NormalizePriceText(GroupThousands(text)) : text;
}

CString CQELChartView::FormatLocaleDate(std::time_t time) const
{
    std::tm local{};
    localtime_r(&time, &local);
    const char* format = "%m/%d/%y";
    switch (m_nDateOrder) {
    case 1: format = "%d/%m/%y"; break;
    case 2: format = "%y/%m/%d"; break;
    case 3: format = "%y/%d/%m"; break;
    default: break;
    }
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return CString(text);
}

// Missing trailing fields count as zero: "202403150930" is 09:30:00 and "20240315" is midnight,
// but "2024" fails because its month becomes 00. The output is written only on success.
bool ReadChartTime(const CStringA& time, std::tm& local)
{
    CStringA padded = time.Left(14);
    while (padded.GetLength() < 14)
        padded += '0';
    int fields[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    for (int f = 0, at = 0; f < 6; at += widths[f++]) {
        for (int i = at; i < at + widths[f]; ++i) {
            const char c = padded[i];
            if (c < '0' || c > '9')
                return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    const auto [year, month, day, hour, minute, second] = fields;
    if (year <= 1969 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59)
        return false;
    local = std::tm{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative flag leaves it to mktime to find out whether daylight saving time applies.
    local.tm_isdst = -1;
    return true;
}

// For granularity 3, gives the first interval boundary after the given time; for others, the given
// time itself. Failure is logged and returns 0.
std::time_t CQELChartView::GetNextBuildTime(const CStringA& time)
{
    const auto failed = [this] {
        AddDebugLine(L"TRY CATCH Called in GetNextBuildTime!");
        return std::time_t(0);
    };
    std::tm local{};
    if (!ReadChartTime(time, local))
        return failed();
    std::time_t result = std::mktime(&local);
    if (result == static_cast<std::time_t>(-1))
        return failed();
    if (m_chartRqst.Granularity != 3)
        return result;
    // At least 1, since the loop below takes a remainder by it.
    const int interval = std::max(m_chartRqst.Interval, 1);
    std::tm step{};
    // Steps a minute before testing, so a time already on a boundary moves to the next: with
    // interval 5, 09:30:00 gives 09:35:00, and 09:32:40 reaches 09:35:40 before its seconds are
    // cleared. Minute 0 always matches, so the loop ends at the full hour at the latest.
    do {
        result += 60;
        localtime_r(&result, &step);
    } while (step.tm_min % interval != 0);
    step.tm_sec = 0;
    step.tm_isdst = -1;
    result = std::mktime(&step);
    return result == static_cast<std::time_t>(-1) ? failed() : result;
}

CString CQELChartView::NormalizePriceText(const CString& text) const
{
    // A wrapped negative keeps its parentheses whatever its length or
    // separator: they are its sign. Every other text stays as it is.
    if (m_bParentheses && text.GetLength() >= 2 && text[0] == L'(') {
        CString wrapped;
        wrapped.Format(L"(%s)", text.Mid(1, text.GetLength() - 2).GetString());
        return wrapped;
    }
    return text;
}
