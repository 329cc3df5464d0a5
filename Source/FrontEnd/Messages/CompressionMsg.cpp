/*
 * Ties the compression switch to its single tag, in a table built on first use.
 */
#include "FrontEnd/Messages/CompressionMsg.h"

const CFieldTable& CCompressionMsg::Fields()
{
    static const CFieldTable table = {
        // Always sent, '1' or '0'.
        FieldBool(MsgTags::CompressMsgs, &CCompressionMsg::CompressMsgs).Always().Read(BoolRead::First1),
    };
    return table;
}

