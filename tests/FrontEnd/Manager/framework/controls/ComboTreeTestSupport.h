// What the drop-down tree's and the tree combo's tests share: a parent that
// records the combo notifications it is sent, and the combo made on it.
#pragma once

#include "FrontEnd/Manager/framework/controls/ComboTree.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <vector>

constexpr UINT kComboId = 1307;

// A form: records the notification codes of the combo's WM_COMMANDs.
class ComboParent : public CWnd {
public:
    std::vector<UINT> codes;

    std::vector<UINT> Take()
    {
        std::vector<UINT> taken;
        taken.swap(codes);
        return taken;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == kComboId && lParam != 0) {
            codes.push_back(HIWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The parent window and the combo on it, with its tree made.
struct ComboFixture {
    ComboParent parent;
    ComboTree combo;

    explicit ComboFixture(bool checkboxes = false, CRect place = CRect(20, 20, 220, 42))
    {
        qel::gui::EnsureToolkit();
        EXPECT_TRUE(parent.CreateEx(0, nullptr, L"Form", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 400, 300,
            nullptr, nullptr));
        EXPECT_TRUE(combo.SetHasCheckboxes(checkboxes));
        EXPECT_TRUE(combo.Create(place, 200, 200, &parent, kComboId));
    }
    ~ComboFixture()
    {
        combo.DestroyWindow();
        parent.DestroyWindow();
    }
    ComboTreeDropList& Tree() { return combo.GetTree(); }
};
