// What the windows' settings sheet tests share.
#pragma once

#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>

// Leaves the sheet's active page for the other, a message box answered
// with OK. Empty when the page was left (it is then made active again);
// otherwise the text of the one box shown, which must carry `caption` ("?"
// for any other number of boxes).
inline CString LeaveActivePage(CPropertySheet& sheet, const wchar_t* caption)
{
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    const int from = sheet.GetActiveIndex();
    const BOOL left = sheet.SetActivePage(from == 0 ? 1 : 0);
    qel::gui::ClearMessageBoxAnswers();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    if (left) {
        sheet.SetActivePage(from);
        return _T("");
    }
    if (boxes.size() != 1u)
        return _T("?");
    EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), caption);
    return boxes[0].text;
}
