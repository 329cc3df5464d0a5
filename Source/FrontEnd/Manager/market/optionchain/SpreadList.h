// Spread lists as the pane saves and loads them: the `SpreadList` value of
// the chain window's section and the spread list files, both made of
// `CLegInfo` records. The pane turns its grid into `CSavedSpread`s and back;
// nothing here knows the grid.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

struct CSavedLeg {
    TCHAR Side = 0;      // side code of the leg's "Side" text
    TCHAR OpenClose = 0; // first character of its "O/C" text
    int Ratio = 0;
    CString Symbol; // the leg's symbol key
    int EquityState = 0; // 0 option, 1 equity included, 2 equity excluded
    bool IsEquity() const { return EquityState > 0; }
};

struct CSavedSpread {
    int Strategy = 0;
    TCHAR SideCode = 0; // file form only: side code of the whole "Side" text
    CString Name, Underlying, Account, Destination, Tif, Price, PriceType, StopLimitPrice, Display;
    int Qty = 0;
    std::vector<CSavedLeg> Legs;
};

// What a load found besides the spreads; the pane shows one message each.
struct CSpreadListLoad {
    std::vector<CSavedSpread> Spreads;
    bool Opened = true;      // false: the file could not be read (the pane's list stays)
    bool TooMany = false;    // reading stopped at the 5,001st spread
    bool Trimmed = false;    // legs beyond 4 options and 1 equity were dropped
    int SkippedRecords = 0;  // setting records of a spread without a strategy, and its legs
    int LongLines = 0;       // file lines over 1,023 characters
};

constexpr int MaxSpreads = 5000;
constexpr int MaxOptionLegs = 4;
constexpr int MaxEquityLegs = 1;
constexpr int MaxSpreadLineLength = 1023;

// Whether a spread may take one more leg of the kind.
bool CanAddSavedLeg(const CSavedSpread& spread, bool equity);

CString BuildSpreadListSetting(const std::vector<CSavedSpread>& spreads);
CSpreadListLoad ParseSpreadListSetting(const CString& value);

// One line per leg; a spread without legs writes none. Written whole
// through a temporary file: false when it could not be written.
bool WriteSpreadListFile(const CString& path, const std::vector<CSavedSpread>& spreads);
CSpreadListLoad ReadSpreadListFile(const CString& path);
// The lines of a file's text (exposed for the reader's tests).
CSpreadListLoad ParseSpreadListLines(const CString& text);

// The messages of the loads (caption "Options Chain").
extern const TCHAR* const SpreadListTooManyText;
extern const TCHAR* const SpreadListTrimmedText;
extern const TCHAR* const SpreadListSkippedText;
