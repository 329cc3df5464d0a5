// CMaintFrame: what the trade and order maintenance windows' frames share:
// the record id, account and instrument the opener hands over, the one-pane
// status bar, the account's trader list (from the cache, else asked of the
// connect server), the requests stamped to come back to the window (one
// that cannot go says so on the status bar), the saved place and closing.
#pragma once

#include "FrontEnd/Manager/core/app/windows/KindFrame.h"

#include <vector>

class CComboBox;

class CMaintFrame : public CKindFrame {
    DECLARE_DYNAMIC(CMaintFrame)
public:
    CMaintFrame(int kind, LPCTSTR section);
    ~CMaintFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The opener's values: the account and "record id,instrument".
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    // CloseFrame and SaveAndClose are the kind frame's: the one section's
    // place is written on a close only (WriteSettings), never on a layout's
    // save.

    // The account's trader list: the cache's (then the record request when
    // a record is to be looked up), else the station list asked of the
    // connect server for a known account, else nothing.
    void LoadAccountTraders(const CString& account);
    // A request to the connect server, stamped to come back here; false
    // when it could not go (the status bar says so).
    bool SendRequest(CBaseMsg& msg);
    // The record request of the opener's account, record id (asked once)
    // and instrument, sent while the connect server is connected.
    template <class Request> void SendRecordOf(Request& request)
    {
        request.Acct = CStringA(Account);
        request.RecordId = RecordId;
        request.Instrument = static_cast<char>(Instrument);
        RecordId = 0;
        if (ServerConnected())
            SendRequest(request);
    }
    static bool ServerConnected();
    void SetStatusText(const CString& text);
    CString StatusText() const;

    int RecordId = 0;
    TCHAR Instrument = 0;
    CString Account;

protected:
    // The form's trader list from a station list, and the record request.
    virtual void FillTraders(const CStringList& stations) = 0;
    virtual void SendRecordRequest() = 0;

    void WriteSettings(bool closing) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

// The forms' lists: every account of the cache, the dropped list widened
// to the longest; "(Default)" and every
// commission schedule of the cache; an empty entry, the stations and
// `extra` (each once), the box's text kept.
void FillAccountBox(CComboBox& box);
void FillScheduleBox(CComboBox& box);
void FillTraderBox(CComboBox& box, const std::vector<CString>& stations, const CString& extra);
// The names of a station list, in order.
std::vector<CString> StationNames(const CStringList& list);
// The start of a Trader drop-down: the box's text kept in `kept` and its
// list emptied; with an empty account the text goes back (Done); the
// account's cached stations fill the list (Done); a known account without
// them needs its station list asked (AskStations).
enum class TraderDropDown { Done, AskStations };
TraderDropDown BeginTraderDropDown(CComboBox& traders, const CString& account, CString& kept);
// A Trader drop-down of `frame`'s form: the list as above; for
// AskStations the station list is asked and the window's messages run until
// its reply sets `arrived`, or for 5 seconds. The kept trader is selected
// again (or stays as text). False when the window closed meanwhile.
bool RunTraderDropDown(CMaintFrame* frame, CComboBox& traders, const CString& account, bool& arrived);
// "(Default)", the commission schedule that sends no name.
CString DefaultScheduleText();
