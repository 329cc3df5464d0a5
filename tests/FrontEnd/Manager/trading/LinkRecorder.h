// A window of a link group that records the links it is sent, for the
// tests of windows that send their symbol to the group.
#pragma once

#include "FrontEnd/Manager/framework/BaseFrame.h"

#include <string>
#include <vector>

namespace linktest {

// Put into the global object's frame list (and taken out again) by the
// test; each link as "symbol@group".
class CLinkRecorder : public CBaseFrame {
public:
    CLinkRecorder() : CBaseFrame(150) {}
    void LinkSymbol(const CString& symbol, const CString&, int group, TCHAR, void*, WORD) override
    {
        Links.push_back(std::wstring(symbol.GetString()) + L"@" + std::to_wstring(group));
    }
    std::vector<std::wstring> Links;
};

} // namespace linktest
