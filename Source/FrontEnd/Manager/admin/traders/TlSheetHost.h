// What the trader settings sheet's pages use of the window that runs the
// sheet (CTraderListView): the General page's current station type, trader
// id and import source, the import flags, the requests the pages send
// (stamped with the connect server's source and the window's reply id) and
// the records the list shows.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <vector>

class CBaseMsg;
class CStationItem;

class CTlSheetHost {
public:
    virtual ~CTlSheetHost() = default;
    // The General page's choice: 'T' trader, 'M' manager, 'S' super manager.
    virtual TCHAR SheetStationType() const = 0;
    virtual CString SheetTraderId() const = 0;
    virtual CString SheetImportSource() const = 0;
    // An import is under way / settings were imported during this run.
    virtual bool SheetImporting() const = 0;
    virtual bool SheetImported() const = 0;
    // Sends a page's request to the connect server with the window's reply
    // id; false (nothing sent) without a connect-server connection.
    virtual bool SendSheetRequest(CBaseMsg& request) = 0;
    // The records of the rows the list shows, in list order.
    virtual std::vector<const CStationItem*> ListedRecords() const = 0;
};
