// CPsTotalColsDlg: the "Totals Row Columns" dialog (389) of the position
// summary's settings: its 44 columns offered, a set of 91 entries.
#pragma once

#include "FrontEnd/Manager/trading/listkit/TotalColsDlg.h"

#include <array>

class CPsTotalColsDlg : public CTotalColsDlg {
public:
    static constexpr int SetSize = 91;
    static constexpr int Offered = 44;

    explicit CPsTotalColsDlg(CWnd* parentPage = nullptr);

    // The column ids the list offers, in its order.
    static const std::array<int, Offered>& OfferedColumns();
};
