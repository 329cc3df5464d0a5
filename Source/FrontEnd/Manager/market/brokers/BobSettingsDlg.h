// CBOBSettingsDlg: "Book of Brokers Settings" (759): the data cells' back
// and text colours, the font and the shown value columns of one book of
// brokers window. The view fills it and applies it after OK.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <memory>
#include <vector>

class CBOBFrame;

class CBOBSettingsDlg : public CDialog {
public:
    enum { IDD = 759 };

    explicit CBOBSettingsDlg(CBOBFrame* owner);

    CBOBFrame* Owner;
    COLORREF BackColour = 0;
    COLORREF TextColour = RGB(255, 255, 255);
    std::unique_ptr<CFont> Font;        // the window's, copied; may be null
    std::unique_ptr<CFont> DefaultFont; // the program's, copied; may be null
    // After OK: one entry per list entry, its kind and width (0 unchecked).
    std::vector<CQelColumn> Columns;

    CQelCheckListBox ColumnList;
    CColourButton BackButton, TextButton;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFont();
    afx_msg void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()
};
