// What the grid tests share: an owner window that records what the grid
// tells it, and a fixture that makes a grid of a known size on it.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Every grid made by MakeGrid carries this control id.
constexpr UINT kGridId = 42;

// Where a test's picture goes: beside the test program.
inline std::string PicturePath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps the final slash: "/a/b/test" becomes "/a/b/". Without a slash, npos + 1 wraps to 0 and
    // the folder is empty, leaving a relative name.
    folder = folder.substr(0, folder.rfind('/') + 1);
    return folder + name;
}

// A copy of the fields tests look at, since the notification's own structure need not outlive the
// message. What row and col hold depends on the code; see WindowProc.
struct OwnerNote {
    UINT code;
    int row;
    int col;
    UINT_PTR idFrom;
};

struct OwnerPost {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class COwnerWnd : public CWnd {
public:
    std::vector<OwnerNote> notes;
    std::vector<OwnerPost> posts;
    // WM_COMMAND and WM_GRID_COLUMNMOVED, apart from the scroll copies.
    std::vector<OwnerPost> commands;
    // Answers a notification; the default answers 0.
    std::function<LRESULT(NMHDR*)> answer;

    // Records the message first and then answers it. Messages outside the three recorded groups go
    // on to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            OwnerNote note{hdr->code, -1, -1, hdr->idFrom};
            // The code alone does not settle the layout: an end of label editing is a
            // tagGV_DISPINFO only when it comes from the in-place control, and is read as a
            // GV_CELLNOTIFY otherwise.
            if (hdr->code == LVN_GETDISPINFOW || (hdr->code == LVN_ENDLABELEDITW && hdr->idFrom == IDC_INPLACE_CONTROL)) {
                const auto* info = reinterpret_cast<tagGV_DISPINFO*>(hdr);
                note.row = info->item.row;
                note.col = info->item.col;
            } else if (hdr->code == LVN_ODCACHEHINT) {
                const auto* hint = reinterpret_cast<GV_RANGEHINT*>(hdr);
                note.row = hint->range.GetMinRow();
                // For a cache hint, row and col hold the first and last row of the range, not a
                // cell.
                note.col = hint->range.GetMaxRow();
            } else {
                const auto* cell = reinterpret_cast<GV_CELLNOTIFY*>(hdr);
                note.row = cell->row;
                note.col = cell->column;
            }
            // Stored before answer runs, so a handler that looks at notes finds the current one
            // already there.
            notes.push_back(note);
            return answer ? answer(hdr) : 0;
        }
        if (message == WM_COMMAND || message == WM_GRID_COLUMNMOVED) {
            commands.push_back({message, wParam, lParam});
            return 0;
        }
        if (message == WM_VSCROLL || message == WM_HSCROLL || message == WM_GRID_SCROLLRESET) {
            posts.push_back({message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    int Count(UINT code) const
    {
        int n = 0;
        for (const OwnerNote& note : notes)
            n += note.code == code;
        return n;
    }
    std::vector<OwnerNote> Only(UINT code) const
    {
        std::vector<OwnerNote> out;
        for (const OwnerNote& note : notes)
            if (note.code == code)
                out.push_back(note);
        return out;
    }
    int CountPosts(UINT message) const
    {
        int n = 0;
        for (const OwnerPost& post : posts)
            n += post.message == message;
        return n;
    }
};

// Owns the owner window and the grids on it. A test may call Grids.clear() midway to start afresh,
// which ends every reference MakeGrid has returned.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        ASSERT_TRUE(Owner.CreateEx(0, nullptr, L"Grid owner", WS_POPUP | WS_VISIBLE, 10, 10, 700, 500, nullptr,
            nullptr));
    }
    void TearDown() override
    {
        // The grids are children of the owner window, so they go first. The handle is checked
        // because TearDown also runs when SetUp failed to create the window.
        Grids.clear();
        if (Owner.GetSafeHwnd() != nullptr)
            Owner.DestroyWindow();
        qel::gui::PumpPending();
    }

    // A grid without a client edge, so its client area is the size given;
    // rows of rowHeight and columns of colWidth pixels.
    CGridCtrl& MakeGrid(int width, int height, int rows, int cols, int fixedRows, int fixedCols,
        int rowHeight = 20, int colWidth = 50)
    {
        auto grid = std::make_unique<CGridCtrl>();
        grid->SetClientEdge(FALSE);
        // The default sizes are set before the counts, so that the rows and columns are made with
        // them.
        grid->SetDefCellHeight(rowHeight);
        grid->SetDefCellWidth(colWidth);
        EXPECT_TRUE(grid->Create(CRect(0, 0, width, height), &Owner, kGridId, WS_CHILD | WS_VISIBLE));
        grid->SetRowCount(rows);
        grid->SetColumnCount(cols);
        // Fixed rows and columns are part of the totals: 10 by 6 with one of each fixed leaves 9
        // by 5 ordinary cells.
        grid->SetFixedRowCount(fixedRows);
        grid->SetFixedColumnCount(fixedCols);
        // As owners do once their grid is built.
        grid->ResetScrollBars();
        qel::gui::PumpPending();
        Grids.push_back(std::move(grid));
        // The local pointer is empty after the move, hence back(). The vector holds pointers, so
        // the reference stays valid when more grids are added.
        return *Grids.back();
    }

    static void Pump() { qel::gui::PumpPending(); }

    COwnerWnd Owner;
    std::vector<std::unique_ptr<CGridCtrl>> Grids;
};
