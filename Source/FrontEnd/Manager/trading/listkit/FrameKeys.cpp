/*
 * Passes window hot keys on to their actions and keeps the few frame settings that a window
 * section stores. A key message first goes through the hot key table's accelerators. The command
 * that results reaches RunWindowHotKey, which maps the id to a table row and hands a
 * window-command row to the caller's callback or, through ExecuteWindowHotKey, to the global frame
 * command.
 */
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "Platform/Core/Profile.h"

bool TranslateViewHotKey(CWnd* view, MSG* msg)
{
    return view != nullptr && CHotKeyTable::TranslateFor(view->GetSafeHwnd(), msg);
}

void ReadFrameKeys(CBaseFrame& frame, const CString& section, const CString& ini, CPoint& oeDlgPos)
{
    frame.LinkGroup = static_cast<int>(GetPrivateProfileInt(section, _T("LinkGroup"), 0, ini));
    frame.TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
    frame.Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
    // Runs after the assignment above, since it acts on the value just read.
    frame.ApplyTopmost();
    // A missing or malformed entry leaves oeDlgPos as the caller set it.
    ReadSectionPoint(section, _T("OeDlgPos"), ini, oeDlgPos);
}

void WriteFrameKeys(const CBaseFrame& frame, const CString& section, const CString& ini, const CPoint& oeDlgPos)
{
    WriteSectionInt(section, _T("LinkGroup"), frame.LinkGroup, ini);
    WriteSectionInt(section, _T("Topmost"), frame.Topmost ? 1 : 0, ini);
    WriteSectionInt(section, _T("Tabstop"), frame.TabStop ? 1 : 0, ini);
    WriteSectionPoint(section, _T("OeDlgPos"), oeDlgPos, ini);
}

bool RunWindowHotKey(int id, LPARAM lParam, const std::function<void(const CHotKeyRow&)>& execute)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    // A command sent by a control carries the control's handle in lParam, while menu and
    // accelerator commands carry 0, so a control whose id falls in a hot key range is not taken
    // for one.
    if (lParam != 0 || table == nullptr || !(table->InPrimaryRange(id) || table->InSecondaryRange(id)))
        return false;
    // With an offset of 2000, secondary id n + 2000 finds row n. An id in both ranges counts as
    // primary.
    const int rowId = table->InPrimaryRange(id) ? id : id - CHotKeyTable::SecondaryOffset;
    const CHotKeyRow* hotKey = table->GetRowById(rowId);
    if (hotKey != nullptr && hotKey->Kind == CHotKeyRow::SpecialKind && execute)
        execute(*hotKey);
    // Also true when the row is missing or of another kind: the id belongs to the table, so the
    // caller must not look for another handler.
    return true;
}

void ExecuteWindowHotKey(const CHotKeyRow& row, CBaseFrame* frame, const std::function<void()>& setLink,
                         const std::function<void()>& focus)
{
    if (row.Action == 27 && setLink)
        setLink();
    else if (row.Action == 30 && focus)
        focus();
    else if (CGlobal* global = CGlobal::Instance())
        global->ExecuteFrameCommand(row.Action, frame);
}

bool RunWindowHotKey(int id, LPARAM lParam, CBaseFrame* frame, const std::function<void()>& setLink,
                     const std::function<void()>& focus)
{
    // Capturing by reference is enough because the callback runs before the inner call returns.
    return RunWindowHotKey(id, lParam,
                           [&](const CHotKeyRow& row) { ExecuteWindowHotKey(row, frame, setLink, focus); });
}
