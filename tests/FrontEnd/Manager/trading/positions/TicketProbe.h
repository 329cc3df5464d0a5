// A Level I window that keeps what its opener handed it: installed as the
// Level I window's classes, each window made records the opening.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "Platform/Gui/View.h"

#include <vector>

class CTicketProbeView : public CView {
    DECLARE_DYNCREATE(CTicketProbeView)
public:
    void OnDraw(CDC*) override {}
};

class CTicketProbeFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CTicketProbeFrame)
public:
    CTicketProbeFrame()
    {
        if (const CGlobal* global = CGlobal::Instance())
            Tickets().push_back(global->PendingLevelOne);
    }
    static std::vector<CGlobal::LevelOneOpening>& Tickets()
    {
        static std::vector<CGlobal::LevelOneOpening> tickets;
        return tickets;
    }
};
