// CQelListCtrl: the program's list control in report view, with its header
// control CQelHeaderCtrl, used like the system's (columns, items, item data,
// states and a sort callback). Taking over a template's control also takes
// over its header, so that both draw in the application's theme.
#pragma once

#include "Platform/Gui/HeaderCtrl.h"
#include "Platform/Gui/ListCtrl.h"

class CQelHeaderCtrl : public CHeaderCtrl {
public:
    CQelHeaderCtrl() = default;
};

class CQelListCtrl : public CListCtrl {
public:
    CQelListCtrl() = default;

    CQelHeaderCtrl& Header() { return m_header; }

protected:
    void PreSubclassWindow() override;

private:
    CQelHeaderCtrl m_header;
};
