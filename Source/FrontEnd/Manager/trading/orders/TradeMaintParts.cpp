/*
 * Parses contra lists from a file or a comma-separated value, and fills a request's source fields
 * from the server socket. Both parsers skip unusable pieces silently, so callers get a shorter
 * list and no error.
 */
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "Platform/Core/File.h"

namespace {
constexpr int LineLimit = 255, FieldLimit = 127, KeyLimit = 1024;
} // namespace

TmContraList ReadContraFile(const CString& path, bool oneField)
{
    TmContraList list;
    CStdioFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::typeText))
        return list;
    CString line;
    while (file.ReadString(line)) {
        // The cut comes before the comma search, so a comma beyond the limit is not seen and the
        // line is skipped in two-field mode.
        line = line.Left(LineLimit);
        line.MakeUpper();
        if (line.IsEmpty())
            continue;
        if (oneField) {
            list.Entries.push_back(line);
            continue;
        }
        const int comma = line.Find(_T(','));
        // Lines without a comma, and those with nothing before the first comma or nothing after
        // it, are dropped: ",X" and "ABC," give no entry.
        if (comma <= 0 || comma == line.GetLength() - 1)
            continue;
        CString code = line.Left(comma).Left(FieldLimit);
        CString text = line.Mid(comma + 1).Left(FieldLimit);
        code.Trim();
        text.Trim();
        if (text.IsEmpty())
            continue;
        list.Entries.push_back(text);
        // A repeated text is listed again, but the map keeps only the code of its last line.
        list.Codes[text] = code;
    }
    return list;
}

std::vector<CString> SplitContraKey(const CString& value)
{
    std::vector<CString> items;
    const CString listed = value.Left(KeyLimit);
    int start = 0;
    // A start equal to the length is allowed: after "A,B," it is 4, the piece is empty and the
    // loop ends.
    while (start <= listed.GetLength() && !listed.IsEmpty()) {
        const int comma = listed.Find(_T(','), start);
        const CString piece = comma < 0 ? listed.Mid(start) : listed.Mid(start, comma - start);
        if (!piece.IsEmpty())
            items.push_back(piece);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return items;
}

bool StampServerRequest(CGlobal& global, CBaseMsg& msg, const CBaseFrame* frame)
{
    CDataSocket* socket = global.ServerSocket;
    if (socket == nullptr)
        return false;
    msg.SourceHostName = socket->LocalHostName;
    msg.SourceIp = socket->LocalAddress;
    msg.SourcePort = static_cast<int>(socket->LocalPort);
    msg.SourceThreadId = frame != nullptr ? frame->GetFrameId() : 0;
    return true;
}
