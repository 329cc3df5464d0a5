// What the chart view asks of the program's link to Manager's hub: the main
// frame implements it (MainFrame.h). The view never holds a socket.
#pragma once

#include <vector>

#include "Platform/Core/String.h"

class CChartRqstMsg;

class CChartHubLink {
public:
    virtual ~CChartHubLink() = default;
    // The request for the object "-PRIMECHARTS-" (one per symbol of a
    // spread or an overlay); a tick chart of a plain symbol gets an empty
    // reply at once instead.
    virtual void RegisterChart(const CChartRqstMsg& request) = 0;
    // Registers (1) or releases (0) a symbol's quote updates; registering
    // also asks for its snapshot. True when a request went out.
    virtual bool RegisterQuote(const CString& symbol, const CString& exchange, int flag) = 0;
    virtual void SendGeneralMsg(int code, const CStringA& text) = 0;
    virtual bool HasSocket() const = 0;
    virtual int LinkGroup() const = 0;
    virtual bool IsBusy() const = 0;
    virtual int PriceDecimals() const = 0;
    // Starts a window program of Manager's folder with the chart program's
    // common switches and `switches` after them; false when none started.
    virtual bool StartHelperProgram(const CString& program, const std::vector<CString>& switches)
    {
        (void)program;
        (void)switches;
        return false;
    }
};
