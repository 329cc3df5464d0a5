// A window of the link group that records the links it is sent, for the
// list windows' tests of "Set Link Symbol".
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"

#include <string>
#include <vector>

namespace linktest {

class CLinkRecorder : public CBaseFrame {
public:
    CLinkRecorder() : CBaseFrame(150) {}
    // "symbol@group" for each link.
    void LinkSymbol(const CString& symbol, const CString&, int group, TCHAR, void*, WORD) override
    {
        Links.push_back(std::wstring(symbol.GetString()) + L"@" + std::to_wstring(group));
    }
    std::vector<std::wstring> Links;
};

} // namespace linktest
