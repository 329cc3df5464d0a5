// Trend lines shared between the chart programs of one Manager: the record
// texts, the change notices (general code 71), the merge of a received
// list, and the trend-line file the owner keeps.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Core/File.h"
#include "Platform/Core/LastError.h"
#include "Platform/Core/NamedMutex.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>

namespace {

constexpr LPCTSTR TrendFile = L"$TrendData.dat";
// A received list's line and the most lines a list may carry.
constexpr int MaxLineLength = 1023;
constexpr int MaxListLines = 100000;

// CString::Replace edits in place and returns a count, so this helper works on its own copy and
// returns the text, which lets the escape steps below nest.
CString Replace(CString text, LPCTSTR from, LPCTSTR to)
{
    text.Replace(from, to);
    return text;
}

} // namespace

// Writes one record as tag=value~ fields closed by a newline, such as "1=ABC~2=6~...12=7~".
// FromText reads the same tags, so a tag number must change in both places. The same form serves
// the messages and the file.
CString CQELTrendLineData::ToText() const
{
    CString text, field;
    const auto put = [&](int tag, const CString& value) {
        // An empty text leaves its tag out altogether, and the reader then keeps what its record
        // already held for that field.
        if (!value.IsEmpty()) {
            field.Format(L"%d=%s~", tag, value.GetString());
            text += field;
        }
    };
    const auto number = [](double value) {
        CString out;
        out.Format(L"%f", value);
        out.Replace(L",", L"."); // the "C" form whatever the locale
        return out;
    };
    const auto whole = [](int value) {
        CString out;
        out.Format(L"%d", value);
        return out;
    };
    put(1, m_strKey);
    put(2, whole(m_nChartKind));
    put(3, whole(m_nBarType));
    put(4, whole(m_nPercent));
    put(5, whole(m_nUnits));
    put(6, number(m_dStartX));
    put(7, number(m_dStartValue));
    put(8, number(m_dEndX));
    put(9, number(m_dEndValue));
    put(10, m_strStartTime);
    put(11, m_strEndTime);
    put(12, whole(m_nId));
    return text + L"\n";
}

// Reads fields in whatever order they come; a repeated tag takes the last value. On false the
// record may be half filled, so the callers drop it.
bool CQELTrendLineData::FromText(const CString& line)
{
    int at = 0;
    bool haveId = false;
    while (at < line.GetLength()) {
        const int equals = line.Find(L'=', at);
        const int end = line.Find(L'~', at);
        // A tail without "=" or "~", or a "~" that comes before the next "=", ends the reading.
        // The fields taken so far still count.
        if (equals < 0 || end < 0 || equals > end)
            break;
        const int tag = std::wcstol(line.Mid(at, equals - at).GetString(), nullptr, 10);
        // For "12=7~" with at = 0, equals is 2 and end is 4: the tag is 12, the value "7", and the
        // next field starts at 5.
        const CString value = line.Mid(equals + 1, end - equals - 1);
        at = end + 1;
        wchar_t* stop = nullptr;
        const double number = std::wcstod(value.GetString(), &stop);
        // The whole value must be one finite number: an empty value, "5x", "inf" and "nan" all
        // fail here.
        const bool numeric = stop != value.GetString() && *stop == 0 && std::isfinite(number);
        // The range is tested before the cast below, since converting a double outside int's range
        // is undefined. A fraction passes and is cut, so "2.9" becomes 2.
        const bool integer = numeric && number >= INT_MIN && number <= INT_MAX;
        switch (tag) {
        case 1: m_strKey = value; break;
        case 10: m_strStartTime = value; break;
        case 11: m_strEndTime = value; break;
        case 2: case 3: case 4: case 5: case 12:
            if (!integer)
                return false;
            (tag == 2 ? m_nChartKind : tag == 3 ? m_nBarType : tag == 4 ? m_nPercent : tag == 5 ? m_nUnits : m_nId) =
                static_cast<int>(number);
            haveId = haveId || tag == 12;
            break;
        case 6: case 7: case 8: case 9:
            if (!numeric)
                return false;
            (tag == 6 ? m_dStartX : tag == 7 ? m_dStartValue : tag == 8 ? m_dEndX : m_dEndValue) = number;
            break;
        // Unknown tags are passed over, so a record with additional fields still loads.
        default: break;
        }
    }
    // Without an id a record cannot be matched to a held line, so tag 12 is required while the
    // other fields may be absent.
    return haveId && m_nId >= 0;
}

// "A_B=1~" becomes "A%5FB=1~", then "A%5FB_1|". "%" has to be escaped before the others, or the
// "%" of a fresh "%5F" would be escaped again. Newlines stay as they are and keep separating the
// records.
CString EscapeTrendText(const CString& text)
{
    // "%", "_" and "|" first, so that the text comes back as it was.
    CString out = Replace(Replace(Replace(text, L"%", L"%25"), L"_", L"%5F"), L"|", L"%7C");
    return Replace(Replace(out, L"=", L"_"), L"~", L"|");
}

// Undoes EscapeTrendText in reverse, "%25" last: an original "%5F" travels as "%255F", and
// decoding "%25" first would turn it into "_".
CString UnescapeTrendText(const CString& text)
{
    CString out = Replace(Replace(text, L"_", L"="), L"|", L"~");
    return Replace(Replace(Replace(out, L"%7C", L"|"), L"%5F", L"_"), L"%25", L"%");
}

int CQELChartView::NewTrendLineId()
{
    // Beyond the ids a file's records keep (0, 1, 2 ...) and drawn at
    // random, so that two programs adding at once keep both lines.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(1 << 20, INT_MAX - 1);
    int id = pick(random);
    while (m_trendLines.count(id) != 0)
        id = pick(random);
    return id;
}

// Without a hub link the text is dropped and the change stays in this program.
void CQELChartView::SendTrendText(const CString& text)
{
    if (m_pHub != nullptr)
        m_pHub->SendGeneralMsg(71, CStringA(EscapeTrendText(text)));
}

// The owner fills the set from the file at once; any other program only asks here, and its lines
// arrive later through MergeTrendLineList.
void CQELChartView::LoadTrendLines()
{
    if (!m_bChartMutexOwner) {
        // The owner's list answers: the set held from here on is the shared one.
        m_bTrendSetHeld = true;
        if (m_pHub != nullptr)
            m_pHub->SendGeneralMsg(71, "Trendline List Request");
        return;
    }
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(TrendFile, lines, MaxLineLength)) {
        // No file yet: nothing stored can be lost, so lines drawn from now
        // on are saved. A file that is there but cannot be read is left.
        const DWORD error = GetLastError();
        m_bTrendSetHeld = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return;
    }
    m_bTrendSetHeld = true;
    m_nNextTrendLineId = 0;
    for (const CString& line : lines) {
        auto record = std::make_unique<CQELTrendLineData>();
        if (!record->FromText(line))
            continue;
        // Stored ids are replaced by 0, 1, 2 in file order, and a line that fails to parse uses up
        // no number.
        record->m_nId = m_nNextTrendLineId++;
        const int id = record->m_nId;
        m_trendLines[id] = std::move(record);
    }
}

void CQELChartView::TakeChartMutex()
{
    m_bChartMutexOwner = true;
    // The mutex is never waited on: the existence of its name marks the owner, hence FALSE for
    // initial ownership.
    m_hChartMutex = CreateMutex(nullptr, FALSE, L"VelmoraChart");
    if (m_hChartMutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        // An open handle would keep the name alive after the owner exits, and no program could
        // then take over. The null handle also lets a later "Access Open" try again.
        CloseHandle(m_hChartMutex);
        m_hChartMutex = nullptr;
        m_bChartMutexOwner = false;
    }
}

void CQELChartView::WriteTrendLineFile()
{
    std::vector<CString> lines;
    for (const auto& [id, record] : m_trendLines) {
        CString text = record->ToText();
        // ToText ends each record with a newline for the messages, while here each vector element
        // is already one line.
        text.TrimRight(L"\n");
        lines.push_back(text);
    }
    if (!WriteUnicodeTextLines(TrendFile, lines))
        AddDebugLine(L"The trend-line file could not be written");
}

// The two commands are compared with the raw text because they contain none of the escaped
// characters. Anything else is taken as records, be it a full list or a single change.
void CQELChartView::OnTrendLineMessage(const CString& text)
{
    if (text == L"Trendline List Request") {
        SendTrendLineList();
    } else if (text == L"Access Open") {
        if (m_hChartMutex == nullptr)
            TakeChartMutex();
    } else {
        MergeTrendLineList(text);
    }
}

void CQELChartView::SendTrendLineList()
{
    // Only the owner answers, so a request does not bring a reply from every running chart
    // program.
    if (!m_bChartMutexOwner)
        return;
    CString text;
    for (const auto& [id, record] : m_trendLines)
        text += record->ToText();
    SendTrendText(text);
}

// Merges by id: a known id is replaced, or erased by a removal notice; an unknown one is added
// unless it is a removal. Held lines that the text does not mention stay.
void CQELChartView::MergeTrendLineList(const CString& escaped)
{
    const CString text = UnescapeTrendText(escaped);
    int at = 0, count = 0;
    while (at < text.GetLength() && count++ < MaxListLines) {
        int end = text.Find(L'\n', at);
        // The last record may lack its newline; it then runs to the end of the text.
        if (end < 0)
            end = text.GetLength();
        const CString line = text.Mid(at, end - at);
        at = end + 1;
        // Another program's text: a line over the bound, numbers that are
        // not finite or a negative id are skipped.
        auto record = std::make_unique<CQELTrendLineData>();
        if (line.GetLength() > MaxLineLength || !record->FromText(line))
            continue;
        const int id = record->m_nId;
        const auto it = m_trendLines.find(id);
        if (it != m_trendLines.end()) {
            if (record->IsRemovalNotice())
                m_trendLines.erase(it);
            else
                it->second = std::move(record);
        } else if (!record->IsRemovalNotice()) {
            m_trendLines[id] = std::move(record);
            ++m_nNextTrendLineId;
        }
    }
    // Erasing or replacing a record above leaves m_toolLines pointing at a destroyed object. The
    // repaint rebuilds that map, so it must follow before the pointers are used.
    DoChartRepaint();
}

// Copies the line's position and the chart's current symbol and kind, but leaves m_nId alone, so a
// changed line keeps its identity.
void CQELChartView::FillTrendRecord(CQELTrendLineData& record, const PlotLine& line) const
{
    record.m_dStartX = line.x1;
    record.m_dStartValue = line.v1;
    record.m_dEndX = line.x2;
    record.m_dEndValue = line.v2;
    record.m_strKey = m_strTrendSymbol;
    record.m_nChartKind = m_nChartKind;
    record.m_nBarType = m_nChartKindBarType;
    record.m_nPercent = m_nChartKindPercent;
    record.m_nUnits = m_nChartKindUnits;
    // The cast drops the fraction: a start at x 12.7 takes the label of point 12.
    record.m_strStartTime = m_chart.GetXLabel(0, static_cast<int>(line.x1));
    record.m_strEndTime = m_chart.GetXLabel(0, static_cast<int>(line.x2));
}

// Updates the records for an added (A), changed (C) or removed (R) line or for all lines on the
// chart (X), then sends the matching text in one message. A case that finds nothing to report
// returns without sending.
void CQELChartView::NotifyTrendLineChange(char action, int index, const std::vector<int>& list)
{
    CString text;
    switch (action) {
    case 'A': {
        const PlotLine* line = m_chart.GetLine(index);
        if (line == nullptr)
            return;
        auto record = std::make_unique<CQELTrendLineData>();
        FillTrendRecord(*record, *line);
        record->m_nId = NewTrendLineId();
        text = record->ToText();
        // m_trendLines owns the record and m_toolLines only points to it. Moving the unique_ptr
        // does not move the object, so the pointer stays valid.
        m_toolLines[index] = record.get();
        m_trendLines[record->m_nId] = std::move(record);
        break;
    }
    case 'C': {
        const std::vector<int> indices = list.empty() ? std::vector<int>{index} : list;
        for (int i : indices) {
            const auto it = m_toolLines.find(i);
            const PlotLine* line = m_chart.GetLine(i);
            if (it == m_toolLines.end() || line == nullptr)
                continue;
            FillTrendRecord(*it->second, *line);
            text += it->second->ToText();
        }
        if (text.IsEmpty())
            return;
        break;
    }
    case 'R': {
        const auto it = m_toolLines.find(index);
        if (it == m_toolLines.end())
            return;
        // A copy is needed because the erase below destroys the record, while its id is still used
        // afterwards.
        CQELTrendLineData notice = *it->second;
        // A removal travels as an ordinary record whose four coordinates are 0; the id tells the
        // receiver which line to drop.
        notice.m_dStartX = notice.m_dStartValue = notice.m_dEndX = notice.m_dEndValue = 0;
        text = notice.ToText();
        m_trendLines.erase(notice.m_nId);
        m_trendPens.erase(notice.m_nId);
        m_toolLines.erase(it);
        break;
    }
    case 'X':
        // Runs over the lines on this chart's line tool only, so records without a line there are
        // kept. The pointers dangle once their records are erased, hence the clear right after the
        // loop.
        for (const auto& [i, record] : m_toolLines) {
            CQELTrendLineData notice = *record;
            notice.m_dStartX = notice.m_dStartValue = notice.m_dEndX = notice.m_dEndValue = 0;
            text += notice.ToText();
            m_trendLines.erase(notice.m_nId);
            m_trendPens.erase(notice.m_nId);
        }
        m_toolLines.clear();
        break;
    default:
        return;
    }
    SendTrendText(text);
}

void CQELChartView::OnTrendDraw()
{
    // Other modes are cancelled first, so that the cancel cannot undo the line mode switched on
    // next.
    CancelMouseModes();
    m_chart.LineToolActive = true;
    PressToolbarButton(ID_TREND_DRAW, true);
    DoChartRepaint();
}

void CQELChartView::OnTrendDelete()
{
    // The index is kept in a local because it is still needed for the notice after the control has
    // removed the line.
    const int selected = m_chart.SelectedLine;
    if (selected < 0 || m_chart.GetLine(selected) == nullptr)
        return;
    m_chart.RemoveLine(selected);
    NotifyTrendLineChange('R', selected);
    DoChartRepaint();
}

void CQELChartView::OnTrendDeleteAll()
{
    m_chart.RemoveAllLines();
    // The control's lines are already gone here; the notice is built from m_toolLines, which still
    // holds their records.
    NotifyTrendLineChange('X', 0);
    DoChartRepaint();
}
