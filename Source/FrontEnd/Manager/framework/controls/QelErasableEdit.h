// CQelErasableEdit: a one-line edit with a small button at its right end
// that empties it (the text by which the trader and account lists narrow
// their rows). Emptying it is a text change like any other: the parent gets
// EN_CHANGE.
//
// The button shows icon 875 of the resource module in use at the system's
// small icon size; the edit owns the icon. The edit takes the program's
// default list font when the program has one (SetDefaultListFontQuery).
#pragma once

#include "Platform/Gui/EditBrowseCtrl.h"

#include <functional>

class CFont;

class CQelErasableEdit : public CMFCEditBrowseCtrl {
public:
    static constexpr UINT EraseIconId = 875;

    CQelErasableEdit() = default;
    ~CQelErasableEdit() override = default;

    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnBrowse() override;

    // The shared default list font (null until the program made it); the
    // application core installs the query.
    static void SetDefaultListFontQuery(std::function<CFont*()> query);

protected:
    DECLARE_MESSAGE_MAP()
};
