// The row filters of the five list windows, each owned by its view:
//
//   CAlFilter        account list (CAcctListView), keys 0-52
//   CWvFilter        the main window's account view (CDravonView), keys 0-57
//   CGlobalPsFilter  global positions (CGlobalPsView), keys 1-18
//   CImbMonFilter    imbalance monitor (CImbMonView, a grid), keys 0-11
//   CLmFilter        locate monitor (CLocateView), keys 0-10
//
// Each is a CRowFilter with its column table and rules (RowFilters.cpp).
#pragma once

#include "FrontEnd/Manager/framework/RowFilter.h"

class CAlFilter : public CRowFilter {
public:
    CAlFilter();
};

class CWvFilter : public CRowFilter {
public:
    CWvFilter();
};

class CGlobalPsFilter : public CRowFilter {
public:
    CGlobalPsFilter();
};

class CImbMonFilter : public CRowFilter {
public:
    CImbMonFilter();
};

class CLmFilter : public CRowFilter {
public:
    CLmFilter();
};
