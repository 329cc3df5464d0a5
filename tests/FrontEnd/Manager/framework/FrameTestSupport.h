// What the frame tests share: a frame that counts the notifications of the
// link colour pop-up (GalleryPath comes from the controls' tests).
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "controls/ControlsTestSupport.h"

class CTestFrame : public CBaseFrame {
public:
    explicit CTestFrame(int kind = 102) : CBaseFrame(kind) {}
    int linkChanges = 0;
    void OnLinkColorChanged() override { ++linkChanges; }
};

