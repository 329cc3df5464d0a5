// The broker code file: one line per record, "exchange code,broker code,
// broker name", UTF-16 with its mark and CR LF line ends; read by its mark
// (UTF-8 or UTF-16LE, without one UTF-16LE). The one reader and writer that
// the cache's loader, the broker code dialogs and their Load and Save share.
//
// Reading: blank lines are skipped, and so is the white space that opens
// every line; a line is split at its first two commas
// (the name keeps any later ones and its trailing blanks); a line with an
// empty part, a line over 999 characters or a part over 51, 51 or 200
// characters is skipped whole, so that a cut text never stands for another.
#pragma once

#include "FrontEnd/Manager/core/cache/BrokerCodeRow.h"

#include <vector>

namespace brokercodes {

constexpr int MaxLine = 999;
constexpr int MaxExchangeCode = 51;
constexpr int MaxBrokerCode = 51;
constexpr int MaxBrokerName = 200;

// The records of the file's text (already decoded), in file order.
std::vector<CBrokerCodeRow> ParseText(const CString& text);
// The records of the file; false (and none) when it cannot be opened.
bool ReadFile(LPCTSTR path, std::vector<CBrokerCodeRow>& rows);
// The file's text of the records, one "%s,%s,%s\n" line each.
CString FormatText(const std::vector<const CBrokerCodeRow*>& rows);
// Writes the records in their order (a temporary file renamed over the
// old one); false when it could not be written, the old file kept whole.
bool WriteFile(LPCTSTR path, const std::vector<const CBrokerCodeRow*>& rows);
// Whether the file can carry the three texts back as they stand: no part
// empty, no comma in the codes, no blank opening the exchange code, no line
// end, within the widths. An empty text when it can, else the first part
// it cannot carry: 0 exchange code, 1 broker code, 2 broker name.
int UnstorablePart(const CString& exchangeCode, const CString& brokerCode, const CString& brokerName);

} // namespace brokercodes

// The order of the lists of brokers: by name code unit by code unit, then
// by exchange code and broker code, so that equal names sort the same way
// every time; 0 only for equal records.
int CompareBrokerNames(const CBrokerCodeRow& first, const CBrokerCodeRow& second);
