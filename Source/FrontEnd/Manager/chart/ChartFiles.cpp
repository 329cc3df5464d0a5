// The chart file commands: "Load Chart...", "Save Chart", "Save As
// Bitmap...", "Save Current as Default" and the CSV import, with the
// settings and chart data commands' routing.
#include "FrontEnd/Manager/chart/ChartCsv.h"
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <vector>

using namespace chartwindow;

namespace {
// Each filter is a list of caption and pattern pairs separated by bars, closed by a double bar.
const LPCTSTR ChartFilter = _T("Chart Files (*.scx)|*.scx|All Files (*.*)|*.*||");
const LPCTSTR BitmapFilter = _T("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*||");
const LPCTSTR CsvFilter = _T("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||");
// Opening demands an existing path and file, while saving asks before it replaces a file.
constexpr DWORD OpenFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr DWORD SaveFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;

// Must list the same commands as the switch in OnSettingsDataFileCommand: a command left out here
// is turned away before it reaches its case.
bool IsOwnCommand(UINT id)
{
    return id == CmdSettings || id == CmdLoadChart || id == CmdSaveChart || id == CmdSaveBitmap
           || id == CmdSaveDefault || id == CmdImportCsv || id == CmdAllData;
}

// The text resource must hold exactly one string placeholder for the argument.
CString Formatted(UINT textId, const CString& argument)
{
    CString text;
    text.Format(LoadResString(textId).GetString(), argument.GetString());
    return text;
}
} // namespace

// Returns an empty path when the user cancels, and the callers then do nothing.
CString CChartView::AskFilePath(bool open, LPCTSTR extension, LPCTSTR filter)
{
    CFileDialog dialog(open ? TRUE : FALSE, extension, nullptr, open ? OpenFlags : SaveFlags, filter, this);
    CFamilyContext* global = Global();
    const INT_PTR result = global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
    return result == IDOK ? dialog.GetPathName() : CString();
}

// True means the command was dealt with here; false lets the caller try other handlers.
bool CChartView::OnSettingsDataFileCommand(UINT id, int code, void* extra)
{
    if (!IsOwnCommand(id))
        return false;
    // One rule serves both the menu state and the command itself, so a command that arrives by
    // another way, such as a key, obeys it too. The data table also needs the chart out of percent
    // mode.
    const bool enabled = id == CmdSaveBitmap ? HasRecords()
                         : id == CmdAllData  ? HasRecords() && !Settings.PctChange
                                             : true;
    if (code == CN_UPDATE_COMMAND_UI) {
        // The extra pointer is a CCmdUI for this code alone, so the cast must stay inside this
        // branch.
        static_cast<CCmdUI*>(extra)->Enable(enabled ? TRUE : FALSE);
        return true;
    }
    if (code != CN_COMMAND)
        return false;
    // A disabled command counts as handled, so no other handler picks it up.
    if (!enabled)
        return true;
    switch (id) {
    case CmdSettings: OnChartSettings(); break;
    case CmdAllData: ShowChartData(true); break;
    case CmdLoadChart:
        if (const CString path = AskFilePath(true, _T(".scx"), ChartFilter); !path.IsEmpty())
            LoadChart(path);
        break;
    case CmdSaveChart:
        if (const CString path = AskFilePath(false, _T(".scx"), ChartFilter); !path.IsEmpty())
            SaveChart(path);
        break;
    case CmdSaveBitmap:
        if (const CString path = AskFilePath(false, _T(".bmp"), BitmapFilter); !path.IsEmpty())
            SaveAsBitmap(path);
        break;
    case CmdSaveDefault: SaveCurrentAsDefault(); break;
    case CmdImportCsv:
        if (const CString path = AskFilePath(true, _T(".csv"), CsvFilter); !path.IsEmpty())
            ImportCsvChart(path);
        break;
    default: break;
    }
    return true;
}

// Must run while Symbol still names the old symbol, so LoadChart and ImportCsvChart call it before
// anything else.
void CChartView::ReleaseQuote()
{
    if (Frame == nullptr)
        return;
    // Unsubscribing with the request flag set makes the frame keep the panel levels and the quote
    // record, which is why the record is dropped separately below.
    Frame->RequestSymbolQuote(Symbol, false, true);
    // The released record may be gone from the cache: the next quote reply
    // brings it back.
    ForgetQuoteRecord();
}

void CChartView::LoadChart(const CString& path)
{
    ReleaseQuote();
    // An unreadable file says so and leaves the control as it was, so the
    // current symbol is reloaded.
    Chart.LoadFile(path);
    ReloadChart(true, true);
}

bool CChartView::SaveChart(const CString& path)
{
    // The file keeps no reference line and the period as its code; the
    // control works with 1. The lines show again at once.
    Chart.ClearPanelLevels(MainPanel);
    // The code is in place just for the write and goes back to 1 whether or not the save
    // succeeded.
    Chart.SetPeriodCode(PeriodToCode(Period));
    const bool saved = Chart.SaveFile(path) == 1;
    Chart.SetPeriodCode(1);
    AddPreviousCloseLevel();
    // The open line is put back under the same settings as before. In percent mode it lies at 0,
    // otherwise at the opening price.
    if (QuoteRecord != nullptr && Settings.OpenLine)
        Chart.AddPanelLevel(MainPanel, Settings.PctChange ? 0 : QuoteRecord->OpenPrice, 1);
    return saved;
}

bool CChartView::SaveAsBitmap(const CString& path)
{
    // SaveImage reports success with 0, whereas SaveFile in SaveChart reports it with 1.
    if (Chart.SaveImage(path) == 0)
        return true;
    CString text;
    text.Format(_T("Unable to write %s."), path.GetString());
    ShowAppMessageBox(this, text, LoadResString(TextChartCaption), MB_OK | MB_ICONWARNING);
    return false;
}

bool CChartView::SaveCurrentAsDefault()
{
    if (Frame == nullptr)
        return false;
    // The settings are written under the frame's section name, so the name is swapped for the
    // template's during the save.
    const CString own = Frame->SectionName;
    Frame->SectionName = _T("PriceChart-0");
    const bool saved = SaveSettings(true);
    // Restored before the message box appears, because messages handled while it is open may read
    // the section name.
    Frame->SectionName = own;
    // "Defaults saved." only when the section and the chart file are both
    // written.
    if (saved)
        ShowAppMessageBox(this, LoadResString(TextDefaultsSaved), LoadResString(TextChartCaption),
            MB_OK | MB_ICONINFORMATION);
    else
        ShowAppMessageBox(this, _T("The defaults were not saved."), LoadResString(TextChartCaption),
            MB_OK | MB_ICONWARNING);
    return saved;
}

// Returns the number of bars read, or -1 when the file cannot be read. A readable file without a
// valid line returns 0.
int CChartView::ImportCsvChart(const CString& path)
{
    ReleaseQuote();
    PreviousSymbol = Symbol;
    Chart.ClearAllValues();
    Chart.SetDisplayTitles(1);

    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(path, lines, CsvMaxLine)) {
        CFamilyContext* global = Global();
        CWnd* owner = global != nullptr ? CWnd::FromHandle(global->MainWindow()) : nullptr;
        ShowAppMessageBox(owner, Formatted(TextUnableToOpen, path), LoadResString(TextChartCaption),
            MB_OK | MB_ICONWARNING);
        return -1;
    }
    const CStringA noLimit = "99999999999999";
    int bars = 0;
    // The k-th pair's series of panel p: "IBM.1_0" for the first pair in panel 1.
    const auto extraName = [this](int panel, size_t k) {
        CString name;
        name.Format(_T("%s.%d_%d"), Symbol.GetString(), panel, static_cast<int>(k));
        return name;
    };
    for (const CString& line : lines) {
        // A line that does not parse, such as a heading, is skipped and not counted, so the first
        // valid line sets up the chart wherever it stands.
        CCsvBar bar;
        if (!ParseCsvBarLine(line, bar))
            continue;
        // The first valid line decides the symbol, the series and the extra panels. The symbol on
        // later lines is not looked at, and their bars join the same chart.
        if (bars == 0) {
            Period = Daily;
            // Set before the extra series are made, because extraName reads Symbol each time it is
            // called.
            Symbol = bar.Symbol;
            Chart.SetSymbol(Symbol);
            HasVolume = false;
            CreatePriceSeries();
            RemovePriceSeries(false);
            for (int i = 0; i < Chart.GetUsedPanelCount(); ++i)
                Chart.ResetPanelScale(i);
            Chart.RemoveSeries(_T("fake.main"));
            Chart.RemoveSeries(_T("fake.vol"));
            Chart.SetRealTimeXLabels(0);
            for (size_t k = 0; k < bar.Extras.size(); ++k) {
                const int panel = bar.Extras[k].Panel;
                if (panel >= Chart.GetUsedPanelCount())
                    Chart.AddPanel();
                Chart.AddSeriesToPanel(extraName(panel, k), kSeriesLine, panel, false, 0xDC00);
            }
        }
        // Counted after the setup block, so that block runs once.
        ++bars;
        CChartItem item;
        item.DateTime = bar.DateTime;
        item.OpenPrice = bar.Open;
        item.HighPrice = bar.High;
        item.LowPrice = bar.Low;
        item.ClosePrice = bar.Close;
        item.Volume = bar.Volume;
        AddChartItem(item, noLimit, false);
        // The extra values are placed by the bar's own date, so they line up with its prices.
        const double jdate = TimeToJDate(DateTimeStringToTime(bar.DateTime.GetString()));
        // A pair whose panel differs from the first line's names a series
        // that does not exist, and its value is left out.
        for (size_t k = 0; k < bar.Extras.size(); ++k)
            if (bar.Extras[k].HasValue)
                Chart.AddSeriesValue(extraName(bar.Extras[k].Panel, k), jdate, bar.Extras[k].Value, false, true);
    }
    // Runs after all bars are in, so the widest zoom covers the whole import.
    HandleCommand(CmdZoomOutMax);
    SyncPeriodBox();
    if (Frame != nullptr)
        Frame->UpdateTitle();
    return bars;
}
