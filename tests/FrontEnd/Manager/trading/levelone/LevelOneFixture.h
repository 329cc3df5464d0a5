// A Level I window opened from the main window after the demo login, for
// the tests of its form's defaults and lists.
#pragma once

#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class LevelOneFormTest : public CPeerLoginTest {
protected:
    static constexpr UINT LevelOneCommand = 32892;

    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallLevelOneWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        m_boxes.clear();
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    CLevelOneFrame* Open()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, LevelOneCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        return dynamic_cast<CLevelOneFrame*>(H.Global->Frames.GetTail());
    }
    bool LoadSymbol(CLevelOneFrame& frame, LPCTSTR symbol)
    {
        frame.Form()->SetSymbolText(symbol, false);
        frame.ChangeSymbol(CString(), false, false);
        return H.PumpUntil([&] {
            return frame.Row().Quote != nullptr && frame.Row().Quote->Sym == CStringA(CString(symbol));
        });
    }
    // The form's box of `id`: its own when the form has one, else one made
    // here in its place.
    CComboBox* Box(CWnd* form, UINT id)
    {
        if (auto* own = dynamic_cast<CComboBox*>(form->GetDlgItem(static_cast<int>(id))))
            return own;
        auto box = std::make_unique<CComboBox>();
        if (!box->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 80, 120), form, id))
            return nullptr;
        m_boxes.push_back(std::move(box));
        return m_boxes.back().get();
    }
    static std::vector<CString> Items(const CComboBox& box)
    {
        std::vector<CString> texts;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            texts.push_back(text);
        }
        return texts;
    }

    CWinApp m_app{_T("LevelOne")};
    std::vector<std::unique_ptr<CComboBox>> m_boxes;
};
