// The settings sheet of the market data windows: a captioned property
// sheet whose pages the window adds, fills and reads back.
#pragma once

#include "Platform/Gui/PropertySheet.h"

class CSwSettingsSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CSwSettingsSheet)
public:
    explicit CSwSettingsSheet(LPCTSTR caption, CWnd* parent = nullptr);
    ~CSwSettingsSheet() override = default;
};
