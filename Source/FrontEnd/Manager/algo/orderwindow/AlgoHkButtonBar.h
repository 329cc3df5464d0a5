// CAlgoHkButtonBar: the algo window's hot button bar (template 540, bar
// 504): up to 24 buttons, each a hot key row of the hot key table, laid out
// on a number of rows across the window. A press runs the row as its key
// would (the view's hot key entries). The slots and the row count are kept
// in the window's section ("HkButtons", "NumHkButtonRows"). While the
// program's manager flag is set the bar makes no button and stays hidden.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/ControlBar.h"

#include <array>
#include <memory>
#include <vector>

class CAlgoFrame;
class CQelButton;

// One slot: its hot key row (0 empty) and colours (COLORREF values).
struct AlgoHkSlot {
    short RowId = 0;
    long TextColour = 0;
    long BackColour = 0;
    bool operator==(const AlgoHkSlot&) const = default;
};
using AlgoHkSlots = std::array<AlgoHkSlot, 24>;

// "HkButtons" read strictly by position: cut at commas; a token starting
// with "~" sets the current slot's row and arms its colours; the next
// token is its text colour; a further one its background, which moves on
// to the next slot. At most 24 slots; a bad number reads as 0.
AlgoHkSlots ParseAlgoHkButtons(const CString& text);
// The 24 slots as "~%hd,%ld,%ld," groups on one line.
CString FormatAlgoHkButtons(const AlgoHkSlots& slots);
// The places of `count` buttons on `rows` rows (0 counts as 1) across a bar
// `barWidth` wide, each `height` + 2 high: the first rows take one button
// more when the count does not divide; the last button of a row takes the
// pixels left over.
std::vector<CRect> AlgoHotButtonPlaces(int count, int rows, int barWidth, int height);
// The command id of slot k: 2168 + k for the first ten, then 1878 + k - 10.
int AlgoHotButtonCommand(int slot);

class CAlgoHkButtonBar : public CDialogBar {
public:
    static constexpr int Slots = 24;

    CAlgoHkButtonBar();
    ~CAlgoHkButtonBar() override;

    BOOL Create(CAlgoFrame* frame, UINT id);
    void LoadButtons(const CString& file, const CString& section);
    void SaveButtons(const CString& file, const CString& section) const;
    // The buttons made again for the slots and the window's width (nothing
    // while the manager flag is set).
    void RebuildButtons();
    // A slot's row run as its key: a "Load and Go" row, or a row of the
    // table's mode 1, goes to the send range.
    void PressButton(int rowId);
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // The program's manager flag (no hot buttons in Manager).
    static bool ManagerFlag();

    AlgoHkSlots SlotValues{};
    int RowCount = 1;
    int BarWidth = 0, BarHeight = 0;
    // The made buttons by slot, null for an empty one.
    CQelButton* Button(int slot) const { return m_buttons[static_cast<size_t>(slot)].get(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CAlgoFrame* m_frame = nullptr;
    std::array<std::unique_ptr<CQelButton>, Slots> m_buttons;
};
