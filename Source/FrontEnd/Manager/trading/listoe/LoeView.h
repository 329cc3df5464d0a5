// The list order entry view: the order form above the grid of prepared
// orders. So far only what the grid's cells read of it.
#pragma once

class CLoeView {
public:
    // Whether quotes reach the rows ("Active" on the form).
    bool m_bActive = true;
};
