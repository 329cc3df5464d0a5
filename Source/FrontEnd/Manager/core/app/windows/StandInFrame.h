// CStandInFrame: the window of a kind whose own window is not written yet.
// It has its kind's caption and an empty client, takes its section as every
// frame does (the kind's prefix and its window number) and keeps its
// placement there, so that layouts and restarts bring it back where it was.
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"

class CDocTemplate;
class CGlobal;
class CWinApp;

class CStandInFrame : public CBaseFrame {
    DECLARE_DYNCREATE(CStandInFrame)
public:
    CStandInFrame();

    void SaveSettings(int number) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // The section of window `number` of `kind`, with the variants that the
    // global object's pending values choose.
    static CString SectionFor(const CGlobal& global, int kind, int number);
    // The key of the placement: "left top right bottom".
    static constexpr LPCTSTR PlacementKey = _T("WindowPos");
    // The size of a window that has no saved placement.
    static constexpr int DefaultWidth = 420, DefaultHeight = 280;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    CString m_prefixSection;   // the section name without its number
};

// One template per opener's kind (the classes of WindowClassTable, else a
// stand-in), added to the application and to
// the global object's WindowTemplates (kinds that have a template already
// keep it).
void RegisterStandInTemplates(CWinApp& app, CGlobal& global);
// A template of resource `templateId` whose windows are stand-ins.
CDocTemplate* MakeStandInTemplate(UINT templateId);
