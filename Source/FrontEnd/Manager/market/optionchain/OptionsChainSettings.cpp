// The chain view's keys in the window's section "OptionsChain-%d": one
// table of colours, flags and numbers read and written in its order, and
// the keys with rules of their own beside it.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"

#include <cstdio>
#include <cwchar>
#include <vector>
#include <variant>

namespace {

using Member = std::variant<COLORREF COcSettings::*, bool COcSettings::*, int COcSettings::*>;
struct Key {
    LPCTSTR Name;
    Member Field;
};

// The order of the section's keys as they are written.
const Key Keys[] = {
    {_T("SkinFirstColor"), &COcSettings::SkinFirstColor},
    {_T("SkinSecondColor"), &COcSettings::SkinSecondColor},
    {_T("SkinGridColor"), &COcSettings::SkinGridColor},
    {_T("SkinTextColor"), &COcSettings::SkinTextColor},
    {_T("SkinDescBack"), &COcSettings::SkinDescBack},
    {_T("SkinDescText"), &COcSettings::SkinDescText},
    {_T("SkinPosColor"), &COcSettings::SkinPosColor},
    {_T("SkinNegColor"), &COcSettings::SkinNegColor},
    {_T("SkinInTheMoneyColor"), &COcSettings::SkinInTheMoneyColor},
    {_T("SkinMonthlyColor"), &COcSettings::SkinMonthlyColor},
    {_T("SkinGridLines"), &COcSettings::SkinGridLines},
    {_T("ShowInTheMoney"), &COcSettings::ShowInTheMoney},
    {_T("ShowMonthly"), &COcSettings::ShowMonthly},
    {_T("HiliteLast"), &COcSettings::HiliteLast},
    {_T("HiliteBidAsk"), &COcSettings::HiliteBidAsk},
    {_T("Hilite"), &COcSettings::Hilite},
    {_T("HiliteDuration"), &COcSettings::HiliteDuration},
    {_T("FiniteHilite"), &COcSettings::FiniteHilite},
    {_T("DoubleClkAct"), &COcSettings::DoubleClkAct},
    {_T("Expanded"), &COcSettings::Expanded},
    {_T("Strikes"), &COcSettings::Strikes},
    {_T("ShowZeroBids"), &COcSettings::ShowZeroBids},
    {_T("SortTabs"), &COcSettings::SortTabs},
    {_T("SymRoot"), &COcSettings::SymRoot},
    {_T("MiniOptions"), &COcSettings::MiniOptions},
    {_T("JumboOptions"), &COcSettings::JumboOptions},
    {_T("KeepOC"), &COcSettings::KeepOC},
    {_T("FilterBySym"), &COcSettings::FilterBySym},
    {_T("PnlGraph"), &COcSettings::PnlGraph},
};

CString Read(LPCTSTR section, LPCTSTR key, LPCTSTR defaultText, LPCTSTR ini, DWORD size = 256)
{
    std::vector<TCHAR> buffer(size + 1, 0);
    ReadProfileValue(section, key, defaultText, buffer.data(), size, ini);
    return buffer.data();
}

// "%d %d %d"; a key that exists but is empty is black; a missing or
// malformed one keeps the current colour.
COLORREF ReadColour(LPCTSTR section, LPCTSTR key, COLORREF current, LPCTSTR ini)
{
    const CString missing = _T("\x01");
    const CString text = Read(section, key, missing, ini);
    if (text == missing)
        return current;
    if (text.IsEmpty())
        return RGB(0, 0, 0);
    int r = 0, g = 0, b = 0;
    if (std::swscanf(text.GetString(), L"%d %d %d", &r, &g, &b) != 3)
        return current;
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

void WriteInt(LPCTSTR section, LPCTSTR key, int value, LPCTSTR ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteProfileValue(section, key, text, ini);
}

// A whole value however long: the buffer grows until the value fits.
CString ReadWholeValue(const CString& section, LPCTSTR key, const CString& ini)
{
    for (DWORD size = 4096; size <= (1u << 24); size *= 4) {
        std::vector<TCHAR> buffer(size + 1, 0);
        const DWORD read = ReadProfileValue(section, key, _T(""), buffer.data(), size, ini);
        if (read + 1 < size)
            return buffer.data();
    }
    return CString();
}

// A comma-joined list of numbers; entries that are no number stay -1.
std::vector<int> ReadNumberList(const CString& section, LPCTSTR key, const CString& ini)
{
    std::vector<int> numbers;
    const CString text = ReadWholeValue(section, key, ini);
    int start = 0;
    while (!text.IsEmpty() && start <= text.GetLength()) {
        int comma = text.Find(_T(','), start);
        if (comma < 0)
            comma = text.GetLength();
        const CString piece = text.Mid(start, comma - start).Trim();
        wchar_t* end = nullptr;
        const long value = std::wcstol(piece.GetString(), &end, 10);
        numbers.push_back(!piece.IsEmpty() && end != nullptr && *end == 0 ? static_cast<int>(value) : -1);
        start = comma + 1;
    }
    return numbers;
}

CString JoinNumbers(const std::vector<std::pair<int, int>>& layout)
{
    CString text;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        CString n;
        n.Format(_T("%d"), layout[i].second);
        text += (i > 0 ? _T(",") : _T("")) + n;
    }
    return text;
}

} // namespace

void COcSettings::Clamp()
{
    if (Expanded > 2)
        Expanded = 2;
    if (Strikes > 10)
        Strikes = 10;
    if (Expanded == -1 && Strikes < 0)
        Strikes = 10;
}

void COptionsChainView::LoadSettings(bool readSection)
{
    if (m_global == nullptr)
        return;
    const CString& ini = m_global->LastStateIni;
    const CString section = m_frame != nullptr ? m_frame->SectionName : CString(_T("OptionsChain-0"));
    if (readSection) {
        for (const Key& key : Keys) {
            std::visit(
                [&](auto field) {
                    using T = std::remove_reference_t<decltype(Settings.*field)>;
                    if constexpr (std::is_same_v<T, COLORREF>) {
                        Settings.*field = ReadColour(section, key.Name, Settings.*field, ini);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        Settings.*field = GetPrivateProfileInt(section, key.Name, Settings.*field ? 1 : 0, ini) != 0;
                    } else {
                        Settings.*field = static_cast<int>(GetPrivateProfileInt(section, key.Name, Settings.*field, ini));
                    }
                },
                key.Field);
        }
        Settings.DescWidth = static_cast<int>(GetPrivateProfileInt(section, _T("DescWidth"), 80, ini));
        if (Settings.DescWidth < 1)
            Settings.DescWidth = 80;
        Settings.Clamp();
        if (m_frame != nullptr && section.Find(_T("-0")) < 0) {
            m_frame->LinkGroup = static_cast<int>(GetPrivateProfileInt(section, _T("LinkGroup"), 0, ini));
            m_frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
            m_frame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
        }
    }
    COcSpreadView* pane = m_frame != nullptr ? m_frame->SpreadView() : nullptr;
    if (readSection && pane != nullptr) {
        pane->FilterByChainSymbol = Settings.FilterBySym;
        if (auto* check = static_cast<CButton*>(pane->GetDlgItem(IDC_OC_FILTER_BY_CHAIN)))
            check->SetCheck(Settings.FilterBySym ? BST_CHECKED : BST_UNCHECKED);
        pane->SetPnlGraphShown(Settings.PnlGraph);
        // The saved widths in screen order over the defaults.
        std::vector<std::pair<int, int>> columns;
        const std::vector<int> widths = ReadNumberList(section, _T("SpreadWidths"), ini);
        for (int c = 0; c < COcSpreadView::SpreadColumnCount; ++c) {
            const int kind = COcSpreadView::SpreadColumnId(c);
            const int width = c < static_cast<int>(widths.size()) && widths[static_cast<std::size_t>(c)] >= 0
                                  ? widths[static_cast<std::size_t>(c)]
                                  : COcSpreadView::DefaultSpreadWidth(kind);
            columns.emplace_back(kind, width);
        }
        pane->BuildSpreadColumns(columns);
        std::vector<int> legWidths = ReadNumberList(section, _T("LegWidths"), ini);
        legWidths.resize(COcSpreadView::LegColumnCount, -1);
        pane->SetLegColumnWidths(legWidths);
        if (section.Find(_T("-0")) < 0) {
            LoadSymbolTabs();
            const CString spreads = ReadWholeValue(section, _T("SpreadList"), ini);
            if (!spreads.IsEmpty())
                pane->LoadSpreadListSetting(spreads);
        }
    }
    if (m_chainGrid.GetSafeHwnd() != nullptr)
        m_chainGrid.SetColumnWidth(DescColumn, Settings.DescWidth);
    ApplyColors();
    if (pane != nullptr)
        pane->ApplyGridColors();
}

void COptionsChainView::WriteSettings(bool copyToDefaults)
{
    if (m_global == nullptr || m_frame == nullptr)
        return;
    const CString& ini = m_global->LastStateIni;
    CString section = m_frame->SectionName;
    if (copyToDefaults) {
        // Only the first window of a layout is the model of new windows.
        if (section != _T("OptionsChain-1"))
            return;
        section = _T("OptionsChain-0");
    }
    const bool defaults = section.Find(_T("-0")) >= 0;
    if (!defaults) {
        WriteInt(section, _T("LinkGroup"), m_frame->LinkGroup, ini);
        WriteInt(section, _T("Tabstop"), m_frame->TabStop ? 1 : 0, ini);
        WriteInt(section, _T("Topmost"), m_frame->Topmost ? 1 : 0, ini);
    }
    COcSpreadView* pane = m_frame->SpreadView();
    if (pane != nullptr) {
        Settings.FilterBySym = pane->FilterByChainSymbol;
        Settings.PnlGraph = pane->PnlGraphShown();
        if (!defaults)
            pane->SaveSpreadListSetting(section);
    }
    if (!defaults)
        SaveSymbolTabs(section);
    for (const Key& key : Keys) {
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(Settings.*field)>;
                if constexpr (std::is_same_v<T, COLORREF>)
                    WritePrivateProfileColor(section, key.Name, Settings.*field, ini);
                else if constexpr (std::is_same_v<T, bool>)
                    WriteInt(section, key.Name, Settings.*field ? 1 : 0, ini);
                else
                    WriteInt(section, key.Name, Settings.*field, ini);
            },
            key.Field);
    }
    WriteInt(section, _T("DescWidth"), Settings.DescWidth, ini);
    if (pane != nullptr) {
        std::vector<std::pair<int, int>> layout;
        pane->GetSpreadColumnLayout(layout);
        WriteProfileValue(section, _T("SpreadWidths"), JoinNumbers(layout), ini);
        if (pane->GetLegColumnLayout(layout))
            WriteProfileValue(section, _T("LegWidths"), JoinNumbers(layout), ini);
    }
    const CString symbol = GetSymbolText();
    WriteProfileValue(section, _T("Symbol"), symbol, ini);
    CString bars;
    bars.Format(_T("%d,%d,%d,%d"), m_frame->ShowTitle ? 1 : 0, m_frame->ShowMenu ? 1 : 0, m_frame->ShowThird ? 1 : 0, 0);
    WriteProfileValue(section, _T("ControlBars"), bars, ini);
    // The older single column list of the chain is gone.
    WriteProfileValue(section, _T("ChainCols"), nullptr, ini);
    WriteProfileValue(section, _T("ChainWidths"), nullptr, ini);
}
