/*
 * Encode and Decode turn the rows of a field table into one framed record and back, and both turn
 * down a bad form first. Encode appends a blank header, lets EncodeRows add the fields behind it
 * and then fills in length and mask; on failure it cuts the output back to its old size. Decode
 * checks the header, gives DecodeRows the mask and confines its reader to the record.
 * EncodeRoutingPart writes the text that goes ahead of a binary body.
 */
#include "FrontEnd/Messages/BinRecord.h"

#include "FrontEnd/Messages/BaseMsg.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace qel::binrecord {

namespace {

bool FormOk(const CBinRecordForm& f)
{
    return f.lengthBytes >= 0 && f.lengthBytes <= 2 && f.maskBytes >= 1 && f.maskBytes <= CBinBits::Count / 8;
}

} // namespace

int Encode(const CBinFieldTable& t, const void* obj, std::string& out, int& code, const CBinRecordForm& form)
{
    if (!FormOk(form))
        return -1;
    const std::size_t start = out.size();
    const std::size_t header = static_cast<std::size_t>(form.lengthBytes + 1 + form.maskBytes);
    out.append(header, '\0'); // patched once the fields are known
    CBinWriter w(out);
    CBinBits written;
    if (!qel::binfields::EncodeRows(t, obj, w, written, code, INT_MAX)) {
        out.resize(start);
        return -1;
    }
    const std::size_t len = out.size() - start;
    // One length byte allows records up to 255 bytes, two up to 65535. Without a length field the
    // limit only keeps the int result from overflowing.
    const std::size_t longest = form.lengthBytes == 0 ? static_cast<std::size_t>(INT_MAX)
                                                      : (std::size_t{1} << (8 * form.lengthBytes)) - 1;
    if (len > longest) {
        out.resize(start);
        return -1;
    }
    // Taken only now, because appending the fields may have moved the string's buffer.
    char* p = out.data() + start;
    for (int i = 0; i < form.lengthBytes; ++i)
        p[i] = static_cast<char>((len >> (8 * i)) & 0xFF);
    p[form.lengthBytes] = static_cast<char>(form.maskBytes);
    for (int i = 0; i < form.maskBytes; ++i)
        p[form.lengthBytes + 1 + i] = static_cast<char>((written.Word(i / 4) >> (8 * (i % 4))) & 0xFF);
    return static_cast<int>(len);
}

int Decode(const CBinFieldTable& t, void* obj, const BYTE* p, const BYTE* end, int& code, const CBinRecordForm& form)
{
    if (!FormOk(form) || !p || !end || end <= p)
        return -1;
    const std::size_t avail = static_cast<std::size_t>(end - p);
    const std::size_t k = static_cast<std::size_t>(form.lengthBytes);
    if (avail < k + 1)
        return -1;
    std::size_t len = avail;
    if (k > 0) {
        len = 0;
        for (std::size_t i = 0; i < k; ++i)
            len |= static_cast<std::size_t>(p[i]) << (8 * i);
    }
    // The mask length comes from the record, not from the form. With a form of 4 and m = 6, four
    // mask bytes are read, the other two are stepped over, and the fields start at k + 7.
    const std::size_t m = p[k];
    const std::size_t fields = k + 1 + m;
    if (len < fields || len > avail)
        return -1;
    CBinBits present;
    std::uint32_t words[CBinBits::Count / 32] = {};
    for (std::size_t i = 0; i < m && i < static_cast<std::size_t>(form.maskBytes); ++i)
        words[i / 4] |= static_cast<std::uint32_t>(p[k + 1 + i]) << (8 * (i % 4));
    for (int i = 0; i < CBinBits::Count / 32; ++i)
        present.SetWord(i, words[i]);
    CBinReader in(p + fields, p + len);
    if (!qel::binfields::DecodeRows(t, obj, in, present, code, INT_MAX))
        return -1;
    // With a length field the whole record is stepped over, even if the rows left bytes unread.
    return k > 0 ? static_cast<int>(len) : static_cast<int>(in.Pos() - p);
}

} // namespace qel::binrecord

// The reason lists are swapped out so that the base encoder finds them empty, then swapped back
// before the result is returned, whether or not it succeeded. The qualified call runs the base
// encoder even if the message overrides QelEncode.
bool EncodeRoutingPart(CBaseMsg& msg, CStringA& frame)
{
    std::vector<MsgReasons> reasons;
    std::vector<MsgRejectReasons> rejects;
    reasons.swap(msg.Reasons);
    rejects.swap(msg.RejectReasons);
    const bool ok = msg.CBaseMsg::QelEncode(frame);
    reasons.swap(msg.Reasons);
    rejects.swap(msg.RejectReasons);
    return ok;
}
