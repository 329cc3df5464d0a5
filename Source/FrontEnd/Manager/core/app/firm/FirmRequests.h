// What the firm dialogs share: their requests to the connect server (tests
// take them in place of the server), the logged-in trader id, their texts
// and the box that says a request could not be sent.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <functional>

class CBaseMsg;
class CDoubleEdit;
class CListCtrl;
class CDialog;
class CWnd;

namespace qel::firm {

// Takes every request in place of the connect server while set; its answer
// stands for "sent".
using RequestSender = std::function<bool(CBaseMsg& request)>;
RequestSender& SenderHook();

// Whether a request can go out: the connect server's login stands (or a
// test takes the requests).
bool CanSend();
// Stamps the request with the connect-server socket's source host, address
// and port and `thread` as its source thread, and sends it; false, with
// nothing sent, without that socket.
bool Send(CBaseMsg& request, DWORD thread = 0);

// The trader id the program is logged in under.
CString LoggedInTrader();

// The number a field shows, at its own count of decimals (the field's
// value carries a tiny offset from zero).
double EditValue(const CDoubleEdit& edit);

// A text of the string table, or `english` when the table lacks it.
CString Text(UINT id, const wchar_t* english);

// The warning box that nothing was sent, under `caption`.
void ShowNothingSent(CWnd* owner, const CString& caption);

// A list column: its title (a string id, or the text when the table lacks
// it), its alignment and width.
struct CListColumn {
    UINT id;
    const wchar_t* title;
    int format;
    int width;
};
void InsertColumns(CListCtrl& list, const CListColumn* columns, int count);

// The list's right-click menu at the cursor, its commands sent to `owner`:
// Add, Edit and Delete (greyed unless exactly one row is selected) and,
// when `deleteAll` is not 0, Delete All (greyed for an empty list).
void ShowListMenu(CWnd& owner, CListCtrl& list, UINT add, UINT edit, UINT remove, UINT deleteAll);

// Runs a dialog modally through the global object (every window disabled
// meanwhile), or plainly without one.
INT_PTR RunModal(CDialog& dialog);
// Runs a dialog's own form modally (its owner stays the one disabled).
INT_PTR RunForm(CDialog& dialog);

} // namespace qel::firm
