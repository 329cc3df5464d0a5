// The chart view's settings: one ini section, the window's own in
// ".\$QelLast.ini" ("Chart-0", "Chart-%d") or "Chart-X" of a chart file of
// the trader's choice. Its readers and its writer, SaveSettings, which
// writes the keys in one order (every write of a save replaces the file
// once, through a temporary file, so a failed save leaves the old file);
// and saving: Save, Save As, the save kinds, the Saved and SavedFile marks
// and the questions before a modified chart is closed.
//
// A chart file is a file like any other: every stored value is untrusted.
// Numbers are read strictly in the "C" form (an unreadable entry is
// skipped), lists are read cut at their lengths, and a study, line or
// panel index outside the chart's panels adds a panel or is dropped.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartSection.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Resource.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unistd.h>

using qel::chart::CSectionReader;
using qel::chart::CSectionWriter;
using qel::chart::ParseDouble;
using qel::chart::ParseInt;

namespace {
constexpr LPCTSTR LastIni = L".\\$QelLast.ini";
constexpr LPCTSTR FileSection = L"Chart-X";
// The longest text, in characters, taken from each list key. The cut comes before the list is
// split, so an entry cut in the middle has lost its closing "|" and Entries drops it instead of
// reading half a number.
constexpr int StudiesLength = 1023, LinesLength = 255, SectionPosLength = 255;

// The colour as one decimal number, the form used inside the lists: RGB(255, 0, 0) gives "255" and
// RGB(0, 0, 255) gives "16711680", since red is the lowest byte of a COLORREF.
CString ColourNumber(COLORREF colour)
{
    CString text;
    text.Format(L"%lu", static_cast<unsigned long>(colour));
    return text;
}

// The fields of one list entry "a:b:c" up to its end.
std::vector<CString> Fields(const CString& entry, wchar_t separator)
{
    // Empty fields are kept so that positions hold: "a::c" gives "a", "" and "c". An empty text
    // gives one empty field, so the result has at least one element; Entries relies on this for
    // pop_back, and LoadStudies for fields[0].
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int at = entry.Find(separator, start);
        if (at < 0) {
            fields.push_back(entry.Mid(start));
            return fields;
        }
        fields.push_back(entry.Mid(start, at - start));
        start = at + 1;
    }
}

// The entries of a "|"-ended list; text after the last "|" is dropped.
std::vector<CString> Entries(const CString& list)
{
    std::vector<CString> entries = Fields(list, L'|');
    // The last field is what follows the final "|": empty for "x|y|", which gives x and y, but "y"
    // for "x|y", which gives x alone.
    entries.pop_back();
    return entries;
}
} // namespace

CString ChartFileName(const CString& path)
{
    // The later of the two separators counts, so a path mixing both is cut correctly. ReverseFind
    // gives -1 for a missing one, and a path with neither comes back whole.
    const int at = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return at < 0 ? path : path.Mid(at + 1);
}

CString CQELChartView::FrameSection() const
{
    return m_pMainFrame != nullptr ? m_pMainFrame->m_strSection : CString(L"Chart-0");
}

// Settles which file and section the view reads from. LoadViewSettings, LoadStudies, LoadLines and
// LoadSectionPos all use the two names set here, so this has to run before them; it calls
// LoadViewSettings itself as its last step.
void CQELChartView::TakeSettingsLocation()
{
    const CString frameSection = FrameSection();
    const CString frameFile = m_pMainFrame != nullptr ? m_pMainFrame->m_strIniFile : CString(LastIni);
    m_strSettingsFile = frameFile;
    m_strSettingsSection = frameSection;
    // A window other than "Chart-0" may have left Saved = 2 in its own section, the mark of
    // WriteSavedKeys(2): its chart lives in the file named by SavedFile, under "Chart-X". With any
    // other mark the frame's own section and file stay in force.
    if (frameSection != L"Chart-0") {
        const CSectionReader own(frameSection, LastIni);
        if (own.Int(L"Saved", 0) == 2) {
            const CString path = own.Text(L"SavedFile");
            m_strSettingsFile = path;
            m_strSettingsSection = path.IsEmpty() ? CString() : CString(FileSection);
        }
    }
    m_chartRqst.Sym.Empty();
    m_chartRqst.RqstFields = 1;
    m_chartRqst.Exch = '*';
    m_chartRqst.Interval = 1;
    const CSectionReader section(m_strSettingsSection, m_strSettingsFile);
    // The day's hours go to the view and to the properties dialog's copy in one step, so the two
    // start equal. LoadViewSettings reads the same keys again; its defaults, 8:30 to 16:30, have
    // to match these.
    m_nStartDayHour = m_dlgChartProp.m_nStartDayHour = section.Int(L"StartDayHour", 8);
    m_nStartDayMin = m_dlgChartProp.m_nStartDayMin = section.Int(L"StartDayMin", 30);
    m_nEndDayHour = m_dlgChartProp.m_nEndDayHour = section.Int(L"EndDayHour", 16);
    m_nEndDayMin = m_dlgChartProp.m_nEndDayMin = section.Int(L"EndDayMin", 30);
    // These values survive only where a stored GeneralSettings text is shorter than seven
    // characters. With the key missing, LoadViewSettings falls back to "1110000", which replaces
    // all seven.
    const bool options[7] = {true, true, true, false, false, true, true};
    std::copy(std::begin(options), std::end(options), m_bGeneral);
    m_nBarType = section.Int(L"BarType", 1);
    UpdateWindowTitle();
    LoadViewSettings();
}

// Members are assigned one by one as their keys are read, so an exception ends the reading
// halfway: what was read stays, the rest keeps its former value, and the caller learns of it only
// through the debug line.
void CQELChartView::LoadViewSettings()
{
    try {
        const CSectionReader section(m_strSettingsSection, m_strSettingsFile);
        m_bShowMenu = section.Flag(L"ShowMenu", true);
        m_bShowTitle = section.Flag(L"ShowTitle", true);
        // The frame is told only when its window exists. The flags are stored in the members
        // either way.
        if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr) {
            m_pMainFrame->ApplyViewSettings(m_bShowMenu, m_bShowTitle);
            m_pMainFrame->LoadDockState(m_strSettingsSection, m_strSettingsFile);
        }
        m_bShowStatus = section.Flag(L"ShowStatus", false);
        if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
            m_pMainFrame->ShowStatusBar(m_bShowStatus);
        m_bShowLastTickBox = section.Flag(L"ShowLastTickBox", true);
        // Fractions are stored as whole numbers: the default 3000 over 100000 is 0.03 points per
        // pixel, and 10 over 100 is a buffer of 0.1. SaveSettings multiplies by the same scales,
        // so a scale changed on one side alone would shift the value at each save and load.
        m_dlgChartProp.m_dZoomPointsPerPixel = section.Scaled(L"ZoomPointsPerPixel", 3000, 100000.0);
        m_dlgChartProp.m_dRepaintBuffer = section.Scaled(L"RepaintBuffer", 1, 100.0);
        m_dlgChartProp.m_dTopBottomBuffer = section.Scaled(L"TopBottomBuffer", 10, 100.0);
        m_bUseComma = section.Flag(L"UseComma", true);
        m_chart.SetThousandsSeparator(m_bUseComma);
        m_bUseVolumeColor = section.Flag(L"UseVolumeColor", true);
        m_chart.UseVolumeColor = m_bUseVolumeColor;
        m_bDrawBorders = section.Flag(L"DrawBorders", true);
        m_chart.DrawBorders = m_bDrawBorders;
        m_dlgChartProp.m_nDataChopped = section.Int(L"DataChopped", 1200);
        m_dlgChartProp.m_nDataMax = section.Int(L"DataMax", 1800);
        m_dZoomInc = section.Scaled(L"ZoomInc", 20, 100.0);
        m_bColonInTime = section.Flag(L"ColonInTime", false);
        m_bDailyLine = section.Flag(L"DailyLine", true);
        m_bDateLabel = section.Flag(L"DateLabel", true);
        m_bTabstop = section.Flag(L"Tabstop", false);
        m_bTopmost = section.Flag(L"Topmost", false);
        if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
            m_pMainFrame->ApplyTopmost(m_bTabstop, m_bTopmost);

        // This section and the hot keys below come from LastIni even when the chart lives in a
        // file of its own, and SaveSettings writes none of them: opening another chart file does
        // not change them.
        const CSectionReader general(L"General", LastIni);
        m_bSizeHundreds = general.Flag(L"SizeHundreds", true);
        m_bVolThousands = general.Flag(L"VolThousands", true);
        // Raised to 0 before the cast: a stored -1 would otherwise become the largest unsigned
        // number.
        m_nVolThreshold = static_cast<unsigned>(std::max(0, general.Int(L"VolThreshold", 1000000)));
        m_bParentheses = general.Flag(L"Parentheses", false);
        m_nPrecision = std::clamp(general.Int(L"Precision", 2), 0, 10);
        m_bDecPrices = general.Flag(L"DecPrices", true);
        m_bMinPrecision = general.Flag(L"MinPrecision", false);
        if (m_pMainFrame != nullptr)
            m_pMainFrame->LoadPriceFormat();
        const CSectionReader hotKeys(L"OES-HotKeys", LastIni);
        m_bHotKeysEnabled = hotKeys.Flag(L"Enable", false);
        m_nHotKeyMode = hotKeys.Int(L"Mode", 2);
        m_bHotKeyOverride = hotKeys.Flag(L"Override", true);
        EnableChartHotKeys(m_bHotKeysEnabled);

        // Each character sets the option at its position, "1" for on and anything else for off. A
        // shorter text leaves the remaining options as they were: "10" sets the first two and
        // keeps five. Characters after the seventh are ignored.
        const CString options = section.Text(L"GeneralSettings", L"1110000");
        for (int i = 0; i < std::min(options.GetLength(), 7); ++i)
            m_bGeneral[i] = options[i] == L'1';

        // With a data window already open only its caption is renewed; the stored kind and
        // position are not read, so the members keep their current values.
        if (m_pDataWindow != nullptr) {
            m_pDataWindow->caption.Format(L"%s (%s)", qel::gui::LoadResourceString(IDS_DIALOG_CHART).GetString(),
                                          GetFullSymbol(CString(m_chartRqst.Sym), m_chartRqst.Exch).GetString());
        } else {
            const CString dataView = section.Text(L"ActiveDataView", L"1 0 0");
            // Read into locals first, so that the members change only when all three numbers are
            // there: "2 40" leaves kind and position as they were.
            int kind = m_nDataView, x = m_nDataViewX, y = m_nDataViewY;
            if (!dataView.IsEmpty() && std::swscanf(dataView.GetString(), L"%d %d %d", &kind, &x, &y) == 3) {
                m_nDataView = kind;
                m_nDataViewX = x;
                m_nDataViewY = y;
            }
        }

        m_strTitleFace = section.Text(L"TitleFaceName", L"Arial").Left(31);
        m_nTitlePointSize = section.Int(L"TitlePointSize", 8);
        // A size outside 1 to 100 becomes the default rather than the nearest limit: 200 gives 8,
        // not 100.
        if (m_nTitlePointSize > 100 || m_nTitlePointSize < 1)
            m_nTitlePointSize = 8;
        // Two flags in one number: 1 is bold, 2 is italic, 3 is both. SaveSettings packs them the
        // same way.
        const int titleStyle = section.Int(L"TitleBoldItalic", 0);
        m_bTitleBold = (titleStyle & 1) != 0;
        m_bTitleItalic = (titleStyle & 2) != 0;
        m_bDrawTitle = section.Flag(L"DrawTitle", true);
        m_bShowSectionValue = section.Flag(L"ShowSectionValue", true);
        m_bSnapCrossHair = section.Flag(L"SnapCrossHair", true);
        m_bPrevDayCloseLine = section.Flag(L"PrevDayCloseLine", true);
        m_bExtendTrendlines = section.Flag(L"ExtendTrendlines", false);
        m_bTimeRange = section.Flag(L"TimeRange", false);
        m_strRangeStart = CStringA(section.Text(L"RangeStart", L"093000").Left(6));
        m_strRangeEnd = CStringA(section.Text(L"RangeEnd", L"160000").Left(6));
        m_nStartDayHour = m_dlgChartProp.m_nStartDayHour = section.Int(L"StartDayHour", 8);
        m_nStartDayMin = m_dlgChartProp.m_nStartDayMin = section.Int(L"StartDayMin", 30);
        m_nEndDayHour = m_dlgChartProp.m_nEndDayHour = section.Int(L"EndDayHour", 16);
        m_nEndDayMin = m_dlgChartProp.m_nEndDayMin = section.Int(L"EndDayMin", 30);
        LoadRequestDialogSettings(m_strSettingsSection, m_strSettingsFile);
        SetChartTitle();
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in LoadViewSettings!");
    }
}

void CQELChartView::LoadRequestDialogSettings(const CString& sectionName, const CString& file)
{
    // Section and file come as arguments, so the request dialogs' values can be read from a place
    // other than the view's current one.
    const CSectionReader section(sectionName, file);
    m_bDsLive = section.Flag(L"DS_Live", true);
    m_nDsLastCntl = section.Int(L"DS_LastCntl", 0);
    m_nDsIntervalCntl = section.Int(L"DS_IntervalCntl", 0);
    m_bBsLive = section.Flag(L"BS_Live", true);
    m_nBsLastCntl = section.Int(L"BS_LastCntl", 0);
    // A stored 0 or negative interval is raised to 1.
    m_nBsInterval = std::max(1, section.Int(L"BS_Interval", 1));
    m_bTsLive = section.Flag(L"TS_Live", true);
    m_nTsLastCntl = section.Int(L"TS_LastCntl", 0);
}

// Each entry reads "name:source:panel:colour", or "name:colour" in the older form. A name the
// chart already has only gets its colour; another is added as a study. On a chart with the price
// panel alone, "RSI:0:1:255|" reads source 0, finds that panel 1 does not exist yet, passes -1 for
// a panel of its own and colours the series red. Unusable entries are skipped one by one, and the
// rest still load.
void CQELChartView::LoadStudies()
{
    try {
        const CSectionReader section(m_strSettingsSection, m_strSettingsFile);
        const CString studies = section.Cut(L"Studies", StudiesLength);
        // A text that is no number, or one outside 0 to 0xFFFFFF, gives the fallback: "16777216"
        // is one too high.
        const auto colourOf = [](const CString& text, COLORREF fallback) {
            long long value = 0;
            return ParseInt(text, value) && value >= 0 && value <= 0xFFFFFF ? static_cast<COLORREF>(value) : fallback;
        };
        for (const CString& entry : Entries(studies)) {
            const std::vector<CString> fields = Fields(entry, L':');
            CString name = fields[0];
            if (name.IsEmpty() || fields.size() < 2)
                continue;
            // The colon separates the fields, so SaveSettings stores one within a name as "~"; it
            // is turned back before the name is looked up.
            name.Replace(L'~', L':');
            // The main series and the series the chart already made (the
            // volume, the overlay) take their colours only.
            const int existing = name == L"ID_DATA1" ? 0 : m_chart.FindSeriesIndex(name);
            if (fields.size() == 2) {
                // The older form: name and colour.
                const CString code = name.Left(3);
                int series = existing;
                if (series < 0) {
                    // The older form holds no panel, so the first three letters decide: these
                    // codes get a panel of their own (-1), and other names are drawn in the price
                    // panel (0).
                    const bool ownPanel = code == L"VOL" || code == L"MAC" || code == L"ADX" || code == L"RSI"
                                          || code == L"MMD" || code == L"STC";
                    series = m_chart.AddStudySeries(name, 0, ownPanel ? -1 : 0);
                }
                // An unreadable colour leaves the series' present one here, while the longer form
                // below falls back to 0, black.
                if (PlotSeries* s = m_chart.GetSeries(series))
                    s->colour = colourOf(fields[1], s->colour);
                continue;
            }
            // From here on there are at least three fields, so fields[2] exists; the colours in
            // fields[3] may still be missing.
            long long source = 0, panel = 0;
            if (!ParseInt(fields[1], source) || !ParseInt(fields[2], panel))
                continue;
            // Tested before anything is added. A series the chart already has is skipped as well
            // if its name is not allowed, and then keeps its colour.
            if (m_nChartType == ChartTick && !m_chart.IsTickStudyAllowed(name))
                continue;
            const std::vector<CString> colours = fields.size() > 3 ? Fields(fields[3], L'^') : std::vector<CString>{};
            const COLORREF first = colours.size() > 0 ? colourOf(colours[0], 0) : 0;
            int series = existing;
            if (series < 0) {
                // A source that is not a series of the chart reads the main one.
                const int from = source >= 0 && source < m_chart.GetSeriesCount() ? static_cast<int>(source) : 0;
                // The counts are asked again for each entry, because the entries before it may
                // have added series and panels. A study can therefore name a source or a panel
                // that came into being earlier in the same list, and the order of the list
                // matters.
                const int onPanel = panel >= 0 && panel < m_chart.GetPanelCount() ? static_cast<int>(panel) : -1;
                series = m_chart.AddStudySeries(name, from, onPanel);
            }
            if (PlotSeries* s = m_chart.GetSeries(series))
                s->colour = first;
            // A three-colour study's two further lines (-1: their own).
            if (GetStudyKind(m_chart, series) == 12)
                for (std::size_t line = 1; line < 3 && line < colours.size(); ++line)
                    if (long long value = 0; ParseInt(colours[line], value) && value >= 0 && value <= 0xFFFFFF)
                        m_chart.SetStudyColour(series, static_cast<int>(line), static_cast<COLORREF>(value));
        }
        // Once all entries are in, the studies are calculated together. RefreshPanels groups the
        // entries RefreshSeries has just made, so the two cannot change places.
        RecalcStudies();
        m_series.RefreshSeries(m_chart);
        m_series.RefreshPanels(m_chart);
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in LoadStudies!");
    }
}

// An entry "101.500:0:255|" becomes a red line at 101.5 on panel 0. Panels are checked against the
// chart as it stands, so the studies have to be loaded first, or the lines on their panels are
// dropped. Lines are appended to HLines, and a second call without emptying the list would double
// them.
void CQELChartView::LoadLines()
{
    try {
        const CSectionReader section(m_strSettingsSection, m_strSettingsFile);
        for (const CString& entry : Entries(section.Cut(L"Lines", LinesLength))) {
            const std::vector<CString> fields = Fields(entry, L':');
            double value = 0;
            long long axis = 0, colour = 0;
            // The size is tested first, which makes the accesses to fields[1] and fields[2] valid.
            // Fields after the third are ignored.
            if (fields.size() < 3 || fields[0].IsEmpty() || !ParseDouble(fields[0], value) || !ParseInt(fields[1], axis)
                || !ParseInt(fields[2], colour))
                continue;
            // The axis field names a panel (the control's axis number
            // minus 5); one the chart does not have is dropped.
            if (axis < 0 || axis >= m_chart.GetPanelCount() || colour < 0 || colour > 0xFFFFFF)
                continue;
            m_chart.HLines.push_back({value, static_cast<int>(axis), static_cast<COLORREF>(colour)});
        }
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in LoadLines!");
    }
}

// Takes over all panel positions or none. "0|70|70|100|" holds two pairs and suits a chart of two
// panels, giving (0, 70) and (70, 100). With another number of panels, or with one unreadable
// value, the chart keeps its present layout. The studies' panels have to exist by now for the
// counts to agree.
void CQELChartView::LoadSectionPos()
{
    const CSectionReader section(m_strSettingsSection, m_strSettingsFile);
    const std::vector<CString> values = Entries(section.Cut(L"SectionPos", SectionPosLength));
    if (static_cast<int>(values.size()) / 2 != m_chart.GetPanelCount())
        return;
    std::vector<std::pair<int, int>> positions;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        long long start = 0, end = 0;
        if (!ParseInt(values[i], start) || !ParseInt(values[i + 1], end))
            return;
        // Limited while still a long long, so that a huge stored number cannot wrap when it is
        // narrowed to int.
        positions.emplace_back(static_cast<int>(std::clamp<long long>(start, -1, 101)),
                               static_cast<int>(std::clamp<long long>(end, -1, 101)));
    }
    m_chart.SetPanelPositions(positions);
}

bool CQELChartView::SaveSettings(const CString& sectionName, const CString& file)
{
    // Opened before the first write, the dock state's included, and closed by Commit at the end,
    // whose result is the function's.
    qel::CProfileBatch batch;
    CSectionWriter out(sectionName, file);
    // "Chart-0" is stored without what belongs to one particular chart: the overlay, a series
    // titled "OL" and the horizontal lines are left out below.
    const bool defaultWindow = sectionName == L"Chart-0";
    const CChartRqstMsg& rqst = m_chartRqst;
    if (m_pMainFrame != nullptr && m_pMainFrame->GetSafeHwnd() != nullptr)
        m_pMainFrame->SaveDockState(sectionName, file);
    out.Flag(L"ShowTitle", m_bShowTitle);
    out.Flag(L"ShowMenu", m_bShowMenu);
    out.Flag(L"ShowStatus", m_bShowStatus);
    out.Scaled(L"ZoomPointsPerPixel", m_dlgChartProp.m_dZoomPointsPerPixel, 100000.0);
    out.Scaled(L"RepaintBuffer", m_dlgChartProp.m_dRepaintBuffer, 100.0);
    out.Scaled(L"TopBottomBuffer", m_dlgChartProp.m_dTopBottomBuffer, 100.0);
    // A spread is stored as "&" and its name in place of a symbol. A colon becomes "~", as in the
    // study names.
    CString symbol = m_bSpread ? L"&" + m_strSpreadName : CString(rqst.Sym);
    symbol.Replace(L':', L'~');
    // A key not written would leave an older chart's value behind.
    if (symbol.IsEmpty())
        out.Remove(L"ChartRqstSym");
    else
        out.Text(L"ChartRqstSym", symbol);
    // An Exch of 0 means none, and its key is removed. The step through unsigned char keeps a code
    // above 127 from turning negative and widening into a different character.
    if (rqst.Exch == 0)
        out.Remove(L"ChartRqstExch");
    else
        out.Text(L"ChartRqstExch", CString(static_cast<wchar_t>(static_cast<unsigned char>(rqst.Exch))));
    // The overlay counts only when it is switched on, has a symbol and the section is not the
    // default one. The same flag decides further down whether its colour is written.
    const bool overlay = m_bOverlay && !m_strOverlaySym.IsEmpty() && !defaultWindow;
    out.Flag(L"OL", overlay);
    if (overlay)
        out.Text(L"OLSymbol", m_strOverlaySym);
    out.Flag(L"OLLeft", m_bOverlayLeft);
    out.Int(L"ChartRqstFields", rqst.RqstFields);
    out.Int(L"ChartRqstDuration", rqst.Duration);
    out.Text(L"ChartRqstStartTime", CString(rqst.StartTime));
    out.Text(L"ChartRqstEndTime", CString(rqst.EndTime));
    out.Int(L"ChartRqstGranularity", rqst.Granularity);
    out.Int(L"ChartRqstInterval", rqst.Interval);
    out.Flag(L"ShowLastTickBox", m_bShowLastTickBox);
    // The stored type follows from the request's granularity, not from m_nChartType: 2 to 4 is
    // intraday, 5 to 7 is daily, and anything else, such as 1, is a tick chart.
    const int g = rqst.Granularity;
    out.Int(L"ChartType", g >= 2 && g <= 4 ? ChartIntraday : g >= 5 && g <= 7 ? ChartDaily : ChartTick);
    out.Flag(L"BarLine", m_bBarLine);
    out.Flag(L"Percent", m_bPercent);
    CString dataView;
    dataView.Format(L"%d %d %d", m_nDataView, m_nDataViewX, m_nDataViewY);
    out.Text(L"ActiveDataView", dataView);
    out.Int(L"StartDayHour", m_nStartDayHour);
    out.Int(L"StartDayMin", m_nStartDayMin);
    out.Int(L"EndDayHour", m_nEndDayHour);
    out.Int(L"EndDayMin", m_nEndDayMin);
    out.Int(L"DataChopped", m_dlgChartProp.m_nDataChopped);
    out.Int(L"DataMax", m_dlgChartProp.m_nDataMax);
    out.Scaled(L"ZoomInc", m_dZoomInc, 100.0);
    out.Flag(L"ColonInTime", m_bColonInTime);
    out.Flag(L"DailyLine", m_bDailyLine);
    out.Flag(L"DateLabel", m_bDateLabel);
    out.Flag(L"BarLine", m_bBarLine);
    out.Flag(L"DS_Live", m_bDsLive);
    out.Int(L"DS_LastCntl", m_nDsLastCntl);
    out.Int(L"DS_IntervalCntl", m_nDsIntervalCntl);
    out.Flag(L"BS_Live", m_bBsLive);
    out.Int(L"BS_LastCntl", m_nBsLastCntl);
    out.Int(L"BS_Interval", m_nBsInterval);
    out.Flag(L"TS_Live", m_bTsLive);
    out.Int(L"TS_LastCntl", m_nTsLastCntl);
    out.Flag(L"DrawTitle", m_bDrawTitle);
    out.Flag(L"ShowSectionValue", m_bShowSectionValue);
    out.Flag(L"SnapCrossHair", m_bSnapCrossHair);
    out.Flag(L"PrevDayCloseLine", m_bPrevDayCloseLine);
    out.Flag(L"ExtendTrendlines", m_bExtendTrendlines);
    out.Flag(L"Tabstop", m_bTabstop);
    out.Flag(L"Topmost", m_bTopmost);
    out.Flag(L"TimeRange", m_bTimeRange);
    out.Text(L"RangeStart", CString(m_strRangeStart));
    out.Text(L"RangeEnd", CString(m_strRangeEnd));
    // What follows describes the chart itself. Without a control window or a series the keys are
    // left alone; writing them would replace the stored studies, lines and positions with empty
    // lists.
    if (m_chart.GetSafeHwnd() != nullptr && m_chart.GetSeriesCount() > 0) {
        out.Int(L"MainAxisStartPos", 0);
        out.Int(L"MainAxisEndPos", 100);
        out.Colour(L"VertAxisColor", m_clrVertAxis);
        out.Colour(L"HorzAxisColor", m_clrHorzAxis);
        out.Colour(L"GridColor", m_clrGrid);
        out.Colour(L"BKColor", m_clrChartBack);
        out.Colour(L"MainColor", m_clrMain);
        out.Colour(L"VolumeColor", m_clrVolume);
        out.Flag(L"HorzGridVisable", m_bHorzGrid);
        out.Flag(L"VertGridVisable", m_bVertGrid);
        out.Flag(L"UseComma", m_bUseComma);
        out.Int(L"BarType", m_nBarType);
        out.Flag(L"UseVolumeColor", m_bUseVolumeColor);
        out.Flag(L"DrawBorders", m_bDrawBorders);
        if (overlay)
            out.Colour(L"OLColor", m_clrOverlay);
        out.Int(L"Theme", m_nTheme);
        CString options;
        for (const bool on : m_bGeneral)
            options += on ? L'1' : L'0';
        out.Text(L"GeneralSettings", options);
        out.Colour(L"BarUpColor", m_clrBarUp);
        out.Colour(L"BarDownColor", m_clrBarDown);
        out.Colour(L"BarEvenColor", m_clrBarEven);
        out.Colour(L"PrevDayLineColor", m_clrPrevDayLine);
        out.Colour(L"TradePtLineColor", m_clrTradePtLine);
        // Written panel by panel, and within a panel in the chart's order. LoadStudies appends a
        // panel for a number the chart does not have yet, so panel 1 has to be listed before panel
        // 2 for the numbers to come out the same.
        CString studies;
        for (int panel = 0; panel < m_chart.GetPanelCount(); ++panel) {
            for (int i = 0; i < m_chart.GetSeriesCount(); ++i) {
                const PlotSeries* s = m_chart.GetSeries(i);
                // A study counts as shown with or without points: the chart
                // keeps it until it is removed, and its values may not be
                // in yet.
                const CQELTChart::Study* study = m_chart.FindStudy(i);
                // Left out are series of another panel, which have their turn in the outer loop,
                // and series with neither points nor a study behind them.
                if (s->panel != panel || (s->points.empty() && study == nullptr)
                    || (defaultWindow && s->title == L"OL"))
                    continue;
                // The first series is stored under a fixed name, whatever its title, so that
                // LoadStudies finds it at index 0 for any symbol.
                CString name = i == 0 ? CString(L"ID_DATA1") : s->title;
                name.Replace(L':', L'~');
                // A series without a study, such as the main one, is stored with source 0.
                const int source = study != nullptr ? study->source : 0;
                CString entry;
                entry.Format(L"%s:%d:%d:%s", name.GetString(), source, panel, ColourNumber(s->colour).GetString());
                // The first colour is the series' own, already in the entry; the study holds the
                // two others. On reading, one outside 0 to 0xFFFFFF is ignored and that line is
                // left as the study made it.
                if (study != nullptr && GetStudyKind(m_chart, i) == 12)
                    entry += L"^" + ColourNumber(study->colours[1]) + L"^" + ColourNumber(study->colours[2]);
                studies += entry + L"|";
            }
        }
        out.Text(L"Studies", studies);
        if (defaultWindow) {
            // Removed rather than skipped, so that lines left by an earlier save go too.
            out.Remove(L"Lines");
        } else {
            CString lines;
            for (const PlotHLine& line : m_chart.HLines) {
                // Three decimals are kept: a line at 101.23456 is stored as 101.235 and comes back
                // there.
                char text[64];
                // snprintf formats in the "C" form: the program never
                // switches the process's locale.
                std::snprintf(text, sizeof text, "%.3f:%d:%lu|", line.value, line.section,
                              static_cast<unsigned long>(line.colour));
                lines += CString(text);
            }
            out.Text(L"Lines", lines);
        }
        // One pair for each position the chart reports; LoadSectionPos accepts the list only when
        // the number of pairs equals its panel count.
        CString positions;
        for (const auto& [start, end] : m_chart.GetPanelPositions()) {
            CString pair;
            pair.Format(L"%d|%d|", start, end);
            positions += pair;
        }
        out.Text(L"SectionPos", positions);
        out.Int(L"PointSize", m_nPointSize);
        out.Int(L"BoldItalic", m_nBoldItalic);
        out.Text(L"FaceName", m_strFaceName);
        out.Int(L"TitleBoldItalic", (m_bTitleBold ? 1 : 0) | (m_bTitleItalic ? 2 : 0));
        out.Int(L"TitlePointSize", m_nTitlePointSize);
        out.Text(L"TitleFaceName", m_strTitleFace);
    }
    return batch.Commit() != FALSE;
}

// ------------------------------------------------------------------ saving

bool CQELChartView::SaveChartSettings(int kind)
{
    // Kind 1 writes to the frame's own section of LastIni, kind 2 to "Chart-X" of
    // m_strSettingsFile, which the caller has to have set to the target beforehand. Other kinds
    // are refused before anything is written.
    if (m_pMainFrame == nullptr || (kind != 1 && kind != 2))
        return false;
    try {
        const bool saved = kind == 1 ? SaveSettings(FrameSection(), LastIni)
                                     : SaveSettings(FileSection, m_strSettingsFile);
        // A failed commit and an exception end alike, with a debug line and false, so callers need
        // to test the result only.
        if (!saved)
            AddDebugLine(L"TRY CATCH Called in SaveSettings!", true);
        return saved;
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in SaveSettings!", true);
        return false;
    }
}

// Leaves the marks that TakeSettingsLocation looks for when the window is set up again: Saved = 2
// sends it to the chart file in SavedFile, and any other value to the frame's own section. A kind
// other than 1 or 2 is stored as 0. Both keys go into one batch so that mark and path belong
// together.
bool CQELChartView::WriteSavedKeys(int kind)
{
    if (m_pMainFrame == nullptr)
        return false;
    try {
        qel::CProfileBatch batch;
        CSectionWriter out(FrameSection(), LastIni);
        out.Int(L"Saved", kind == 1 || kind == 2 ? kind : 0);
        out.Text(L"SavedFile", kind == 2 ? m_strSettingsFile : CString(LastIni));
        if (batch.Commit() == FALSE) {
            AddDebugLine(L"TRY CATCH Called in SaveSettings!", true);
            return false;
        }
        return true;
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in SaveSettings!", true);
        return false;
    }
}

// Gives 0 when the chart was saved and 2 when it was not, be it through a failed write or a
// cancelled dialog. PromptSaveOnClose hands the value on, where 2 stops the close.
int CQELChartView::SaveChart()
{
    // Outside the "Chart-X" section the chart has no file of its own yet, so a name is asked for
    // first.
    if (m_strSettingsSection != FileSection)
        return SaveChartAs() == 2 ? 2 : 0;
    return FinishChartSave();
}

int CQELChartView::FinishChartSave()
{
    // The changed mark is cleared only after the write has succeeded; clearing it earlier would
    // let a failed save pass for a finished one.
    if (!SaveChartSettings(2)) {
        // Nothing of the chart may be lost: it stays marked as changed, and
        // a close that asked for the save stops.
        CString text;
        text.Format(qel::gui::LoadResourceString(IDS_SAVE_FAILED), ChartFileName(m_strSettingsFile).GetString());
        const UINT style = MB_OK | MB_ICONEXCLAMATION;
        // AskQuestion, when set, stands in for the message box here and in the two prompts below.
        if (AskQuestion)
            AskQuestion(text, style);
        else
            ShowAppMessageBox(this, text, L"Chart", style);
        return 2;
    }
    m_bModified = false;
    UpdateWindowTitle();
    return 0;
}

bool CQELChartView::RunChartFileDialog(bool open, CString& path)
{
    // LastIni is a relative path, so a dialog that left the program in another folder would make
    // later reads and writes go to a different file. If getcwd fails, for instance on a path
    // longer than the buffer, there is nothing to go back to and chdir is skipped.
    char remembered[511] = {};
    const bool haveFolder = getcwd(remembered, sizeof remembered - 1) != nullptr;
    bool ok = false;
    // RunOpenDialog or RunSaveDialog, when set, replaces the file dialog and fills in the path
    // itself. The folder is restored after either.
    if (const auto& seam = open ? RunOpenDialog : RunSaveDialog) {
        ok = seam(path);
    } else {
        CFileDialog dialog(open ? TRUE : FALSE, open ? CString(L".chr") : qel::gui::LoadResourceString(IDS_CHART_FILE_EXT),
                           open ? L".\\Charts\\.chr" : nullptr,
                           open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           qel::gui::LoadResourceString(IDS_CHART_FILE_FILTER), this);
        ok = dialog.DoModal() == IDOK;
        if (ok)
            path = dialog.GetPathName();
    }
    // The program's relative paths depend on the current folder.
    if (haveFolder && chdir(remembered) != 0)
        AddDebugLine(L"The current folder could not be restored");
    return ok;
}

int CQELChartView::SaveChartAs()
{
    CString path;
    const bool ok = RunChartFileDialog(false, path);
    // A cancelled dialog counts as not saved; the chart's file and section have not been touched
    // at this point.
    if (!ok || path.IsEmpty())
        return 2;
    // SaveChartSettings(2) writes to m_strSettingsFile, so the new location has to be set before
    // the save. The old one is kept to be put back if the write fails; otherwise the next save
    // would go to a file that was never written.
    const CString oldFile = m_strSettingsFile, oldSection = m_strSettingsSection;
    m_strSettingsFile = path;
    m_strSettingsSection = FileSection;
    const int result = FinishChartSave();
    if (result != 0) {
        // The chart still lives where it was read from.
        m_strSettingsFile = oldFile;
        m_strSettingsSection = oldSection;
    }
    return result;
}

namespace {
// Compares the last three characters exactly, in lower case: LastIni matches, a name ending in
// ".chr" does not.
bool KeptInIni(const CString& path) { return path.Right(3) == L"ini"; }
} // namespace

// Answers 0 when the chart was saved, 1 when the window may close without a save, and 2 when it
// has to stay open. A chart kept in an ini file is not asked about. The changed mark is not looked
// at here, so that test is up to the caller.
int CQELChartView::PromptSaveOnClose()
{
    if (KeptInIni(m_strSettingsFile))
        return 1;
    CString text;
    text.Format(qel::gui::LoadResourceString(IDS_SAVE_CHANGES), ChartFileName(m_strSettingsFile).GetString());
    const UINT style = MB_YESNOCANCEL | MB_ICONQUESTION | MB_SYSTEMMODAL;
    const int answer = AskQuestion ? AskQuestion(text, style) : ShowAppMessageBox(this, text, L"Chart", style);
    if (answer == IDYES)
        return SaveChart();
    // Anything but yes or no, such as Cancel, keeps the window open.
    return answer == IDNO ? 1 : 2;
}

// The same question without a Cancel button, for callers that carry on in any case: the outcome of
// SaveChart is not passed on, though a failed write still shows its message.
void CQELChartView::PromptSave()
{
    if (KeptInIni(m_strSettingsFile))
        return;
    CString text;
    text.Format(qel::gui::LoadResourceString(IDS_SAVE_CHANGES), ChartFileName(m_strSettingsFile).GetString());
    const UINT style = MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL;
    const int answer = AskQuestion ? AskQuestion(text, style) : ShowAppMessageBox(this, text, L"Chart", style);
    if (answer == IDYES)
        SaveChart();
}

bool CQELChartView::SaveWorkspace()
{
    // A chart with a file of its own gets only the marks that lead back to it. The chart file is
    // not written, so unsaved changes are left to the prompts above.
    if (!KeptInIni(m_strSettingsFile) && m_strSettingsSection == FileSection)
        return WriteSavedKeys(2);
    // The settings are written first and the marks follow even if that failed, because
    // WriteSavedKeys stands to the left of "&&". The result is true only when both succeeded.
    const bool saved = SaveChartSettings(1);
    return WriteSavedKeys(1) && saved;
}
