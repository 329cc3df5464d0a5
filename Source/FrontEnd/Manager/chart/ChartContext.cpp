// The view's remaining interaction: the context menus of the chart's
// objects (menu 388) and of its empty area (the "Chart" pop-up of 573), the
// symbol tab bar, symbols dropped on the view, hot keys, order windows for
// the chart's symbol, the cross-hair while the button is held, the
// description text and the last-price box with the open line.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/SymbolTabs.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

using namespace chartwindow;

namespace {
// The pop-up of menu 388 for a right-click code; null for none.
LPCTSTR ObjectPopupOf(int typeCode)
{
    // The texts must equal the item texts of the menu exactly, as PopupNamed compares them with
    // ==. A code outside these four gives null, and ShowObjectMenu then opens nothing.
    switch (typeCode) {
    case 1000: return _T("SERIES");
    case 604: return _T("OBJECT");
    case 1002: return _T("YSCALE");
    case 508: return _T("OVERLAYS");
    default: return nullptr;
    }
}

// Finds a pop-up by its visible text, so the order of entries in the menu resource does not
// matter, but renaming one there does. The result is part of the given menu and is gone once that
// menu is destroyed, so the caller must keep the menu alive while it tracks the pop-up.
CMenu* PopupNamed(CMenu& menu, LPCTSTR text)
{
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
        CString item;
        menu.GetMenuString(static_cast<UINT>(i), item, MF_BYPOSITION);
        if (item == text)
            return menu.GetSubMenu(i);
    }
    return nullptr;
}

CPoint CursorPoint()
{
    CPoint screen;
    ::GetCursorPos(&screen);
    return screen;
}
} // namespace

// The window that receives the commands picked from the pop-ups: the frame when there is one, else
// the view itself.
CWnd* CChartView::MenuOwner() { return Frame != nullptr ? static_cast<CWnd*>(Frame) : this; }

// ------------------------------------------------------------- menus

void CChartView::OnChartRightClick(int typeCode, const CString& name) { ShowObjectMenu(typeCode, name, CursorPoint()); }

void CChartView::ShowObjectMenu(int typeCode, const CString& name, CPoint screen)
{
    const LPCTSTR popupName = ObjectPopupOf(typeCode);
    if (popupName == nullptr)
        return;
    CMenu menu;
    if (!menu.LoadMenu(ObjectMenuId))
        return;
    // Stored before the menu opens, so the name is in place by the time a picked command is
    // handled. An unknown code or a menu that fails to load returns earlier and leaves the
    // previous name.
    ContextName = name;
    if (CMenu* popup = PopupNamed(menu, popupName))
        popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x, screen.y, MenuOwner());
}

void CChartView::OnChartContextMenu()
{
    // With something selected in the chart, the menu of the empty area stays closed.
    if (Chart.GetSelectedCount() == 0)
        ShowChartMenu(CursorPoint());
}

void CChartView::ShowChartMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(TemplateId))
        return;
    // Taken by position, not by text: index 1 is the second entry, so reordering the menu resource
    // changes what opens here.
    CMenu* popup = menu.GetSubMenu(1);
    if (popup == nullptr)
        return;
    // TrackPopupMenu returns when the menu has closed, so the flag is true for just that time, and
    // a redraw on each side lets the chart paint in both states. The early returns stand above
    // this line, so none can leave the flag set.
    Chart.m_MenuOpen = true;
    Chart.Redraw();
    popup->TrackPopupMenu(TPM_LEFTBUTTON, screen.x, screen.y, MenuOwner());
    Chart.m_MenuOpen = false;
    Chart.Redraw();
}

// ------------------------------------------------------------- cross-hair

void CChartView::OnChartButtonDown()
{
    // A press ends any hint: both of its timers stop and it hides.
    PopupText.Cancel();
    // With the setting on, the cross-hair is not tied to the button, so neither the press nor the
    // release touches it. A view without a symbol gets none.
    if (!Settings.CrossHairs && !Symbol.IsEmpty())
        Chart.SetCrossHairs(1);
}

void CChartView::OnChartButtonUp()
{
    // The indicators follow what the press changed.
    Chart.ClearCalculatedFlags();
    Chart.Update();
    // Posted, not called, so the cross-hair goes off after the handling of the release has
    // finished. The zero lParam is the state that OnCrossHairsOff hands to the chart.
    if (!Settings.CrossHairs && GetSafeHwnd() != nullptr)
        PostMessage(CrossHairsOffMessage, 0, 0);
}

LRESULT CChartView::OnCrossHairsOff(WPARAM, LPARAM lParam)
{
    // Tested again, because the setting may have been switched on between the post and this call.
    if (!Settings.CrossHairs)
        Chart.SetCrossHairs(static_cast<int>(lParam));
    return 0;
}

// ------------------------------------------------------------- tabs

void CChartView::AddSymbolTab(const CString& symbol) { symboltabs::AddSymbolTab(TabBar, symbol, Settings.SortTabs); }

void CChartView::SaveSymbolTabs() { symboltabs::WriteSymbolList(Section(), Ini(), TabBar); }

void CChartView::LoadSymbolTabs()
{
    // A template section keeps its tab bar as it is: no list is read for it.
    if (IsTemplateSection(Section()))
        return;
    for (const CString& text : symboltabs::ParseSymbolList(symboltabs::ReadSymbolList(Section(), Ini())))
        AddSymbolTab(text);
}

void CChartView::SortSymbolTabs() { symboltabs::ResortSymbolTabs(TabBar, Settings.SortTabs); }

void CChartView::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // Selecting the tab of the symbol already shown is harmless, since ChangeSymbol returns at
    // once for an equal symbol. The true asks it to pass the change on to linked windows.
    const CString symbol = symboltabs::TabText(TabBar, TabBar.GetCurSel());
    if (!symbol.IsEmpty())
        ChangeSymbol(symbol, true);
}

void CChartView::OnTabRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const CPoint screen = CursorPoint();
    // Two copies of the point are needed: the hit test wants client coordinates of the tab bar,
    // while the menu opens at screen coordinates.
    CPoint point = screen;
    TabBar.ScreenToClient(&point);
    ShowTabMenu(TabBar.TabFromPoint(point), screen);
}

void CChartView::ShowTabMenu(int tab, CPoint screen)
{
    // Remembered for RemoveTab, which runs later as a command and has no other way to know which
    // tab was clicked.
    CurrentTab = tab;
    symboltabs::ShowTabMenu(TabBar, tab, screen, MenuOwner());
}

void CChartView::RemoveTab()
{
    const int count = symboltabs::TabCount(TabBar);
    if (CurrentTab >= 0 && CurrentTab < count) {
        // The tab of the symbol on the chart cannot be removed; this exit also leaves CurrentTab
        // unchanged.
        if (symboltabs::TabText(TabBar, CurrentTab) == Symbol)
            return;
        TabBar.DeleteItem(CurrentTab);
    }
    // A deletion shifts the indexes behind it, so the old one must not be used again. With -1, a
    // further RemoveTab without a new right-click deletes nothing.
    CurrentTab = -1;
}

void CChartView::RemoveAllTabs()
{
    // Runs from the end, because deleting a tab moves the later ones down. Going upwards, deleting
    // tab 1 would turn tab 2 into tab 1 and the loop would step over it.
    for (int i = symboltabs::TabCount(TabBar) - 1; i >= 0; --i)
        if (symboltabs::TabText(TabBar, i) != Symbol)
            TabBar.DeleteItem(i);
}

// ------------------------------------------------------------- drops

bool CChartView::DropSymbolText(const CString& text)
{
    const CString symbol = DroppedSymbol(text);
    // A symbol of the record's bounds only: nothing else goes to a request.
    if (symbol.IsEmpty() || !CDragAndDropInfo::IsSymbolForm(symbol))
        return false;
    ChangeSymbol(symbol, true);
    return true;
}

DROPEFFECT CChartView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Unicode text is offered as a copy whatever it says; its form is checked at the drop. Other
    // data is left to the base class.
    if (pDataObject != nullptr && pDataObject->IsDataAvailable(CF_UNICODETEXT))
        return DROPEFFECT_COPY;
    return CFormView::OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CChartView::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CString text;
    if (!ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    // The result is not used: once text could be read, the drop counts as handled, even if it
    // holds no symbol.
    DropSymbolText(text);
    return TRUE;
}

// ------------------------------------------------------------- hot keys

void CChartView::RunHotKey(UINT id)
{
    const CHotKeyTable* table = CHotKeyTable::Instance();
    if (table == nullptr)
        return;
    // Both id ranges lead to the same rows. An id in the secondary range loses the offset first,
    // so SecondaryOffset + 12 finds row 12, just as 12 does in the primary range.
    int rowId = 0;
    if (table->InPrimaryRange(static_cast<int>(id)))
        rowId = static_cast<int>(id);
    else if (table->InSecondaryRange(static_cast<int>(id)))
        rowId = static_cast<int>(id) - CHotKeyTable::SecondaryOffset;
    else
        return;
    const CHotKeyRow* row = table->GetRowById(rowId);
    // Rows of another kind are ignored here. For special rows, the two brackets zoom this chart
    // and other actions go to the application together with the frame.
    if (row == nullptr || row->Kind != CHotKeyRow::SpecialKind)
        return;
    if (row->Action == '(')
        SendMessage(WM_COMMAND, CmdZoomIn);
    else if (row->Action == ')')
        SendMessage(WM_COMMAND, CmdZoomOut);
    else if (CFamilyContext* global = Global())
        global->ExecuteFrameCommand(row->Action, Frame);
}

// ------------------------------------------------------------- order windows

bool CChartView::CanOpenOrderEntry() const { return QuoteRecord != nullptr && CString(QuoteRecord->Sym) == Symbol; }

void CChartView::OpenOrderEntry(UINT command)
{
    CFamilyContext* global = Global();
    if (QuoteRecord == nullptr || global == nullptr)
        return;
    // The instrument decides before the command does: 'O' and 'F' open their own window whichever
    // entry was picked. For the rest, CmdLevelOneEntry opens level one and another command level
    // two.
    switch (QuoteRecord->Instrument) {
    case 'O': global->OpenOptionsOrderEntry(false, Symbol, CString()); break;
    case 'F': global->OpenDome(Symbol, CString(), CString()); break;
    default:
        if (command == CmdLevelOneEntry) {
            CLevelOneOpening opening;
            opening.Symbol = Symbol;
            opening.Quote = QuoteRecord;
            global->OpenLevelOne(false, opening);
        } else {
            global->OpenLevelTwo(false, Symbol, CString());
        }
        break;
    }
}

// ------------------------------------------------------------- description and last price

void CChartView::UpdateDescription()
{
    // Removed in each case, so one call serves both a changed text and a watermark that was
    // switched off.
    Chart.RemoveObject(504, _T("Watermark_1"));
    if (Settings.WatermarkOn)
        Chart.AddWatermark(MainPanel, Symbol + _T(" - ") + GetPeriodText(false), Settings.Watermark);
}

void CChartView::RefreshLastPriceBox(int panelIndex)
{
    if (panelIndex != MainPanel || !Settings.ShowLastTickBox || QuoteRecord == nullptr)
        return;
    // The box is tied to the close series when Period is above 0; otherwise the name stays empty.
    const CString close = Period > 0 ? Symbol + _T(".close") : CString();
    const CString time(QuoteRecord->UpdateTime);
    // Compared as text, which gives the order of time when all three have the same zero-padded
    // form. Both ends of the range count as inside. Outside it, the live bar's close is drawn
    // without a direction, provided it is above 0.
    if (time >= Settings.RangeStart && time <= Settings.RangeEnd) {
        int direction = 0;
        if (Settings.LastTickUpdown)
            direction = QuoteRecord->LastTick == 'D' ? -1 : (QuoteRecord->LastTick == 'U' ? 1 : 0);
        Chart.DrawLastTickBox(close, QuoteRecord->LastPrice, direction);
    } else if (LiveBar.Close > 0) {
        Chart.DrawLastTickBox(close, LiveBar.Close, 0);
    }
    if (!Chart.m_Panels.empty()) {
        auto& levels = Chart.m_Panels[0]->levels;
        levels.erase(std::remove_if(levels.begin(), levels.end(), [](const ChartLevel& l) { return l.kind == 1; }),
            levels.end());
    }
    // Holds the open price in both modes; in percent mode the line itself is drawn at 0 instead.
    OpenLineValue = QuoteRecord->OpenPrice;
    if (Settings.OpenLine)
        Chart.AddPanelLevel(MainPanel, Settings.PctChange ? 0 : OpenLineValue, 1);
}

CString CChartView::FormatAbbrevNumber(double value)
{
    if (const CFamilyContext* global = Global())
        return global->FormatAbbrevNumber(value);
    return CChartOwner::FormatAbbrevNumber(value);
}

// ------------------------------------------------------------- commands

BOOL CChartView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Sees each command id before the base class does. An id outside the hot key ranges returns
    // without effect, and normal handling follows in either case.
    RunHotKey(LOWORD(wParam));
    return CFormView::OnCommand(wParam, lParam);
}

// Serves both questions about a menu command, whether it is enabled and what it does, so the two
// cannot disagree. True means the command is dealt with; false leaves it to the caller.
bool CChartView::OnContextCommand(UINT nID, int nCode, void* pExtra)
{
    bool enabled = true;
    switch (nID) {
    case symboltabs::RemoveCommand:
    case symboltabs::RemoveAllCommand:
    case CmdFocusWindows: break;
    case CmdLevelOneEntry:
    case CmdLevelTwoEntry: enabled = CanOpenOrderEntry(); break;
    case CmdDeleteStudy:
    case CmdColorStudy:
    case CmdDeleteAllStudies:
    case CmdDeleteSymbolStudies:
    case CmdEditAlert:
    case CmdRemoveAlert: enabled = LineStudyCommandEnabled(nID); break;
    default: return false;
    }
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // The cast holds for this notification code, where the framework passes a CCmdUI in
        // pExtra.
        static_cast<CCmdUI*>(pExtra)->Enable(enabled ? TRUE : FALSE);
        return true;
    }
    if (nCode != CN_COMMAND)
        return false;
    // The state can change between opening the menu and the pick. A disabled command is then
    // reported as handled but does nothing.
    if (!enabled)
        return true;
    switch (nID) {
    case symboltabs::RemoveCommand: RemoveTab(); break;
    case symboltabs::RemoveAllCommand: RemoveAllTabs(); break;
    case CmdFocusWindows:
        if (CFamilyContext* global = Global())
            global->Services.SendSymbolToFocusWindows(nullptr, Frame, Symbol);
        break;
    case CmdLevelOneEntry:
    case CmdLevelTwoEntry: OpenOrderEntry(nID); break;
    // The line study ids alone arrive here, since the first switch has already returned for
    // unknown ones.
    default: RunLineStudyCommand(nID); break;
    }
    return true;
}
