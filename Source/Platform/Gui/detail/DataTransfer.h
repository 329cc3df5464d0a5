// Inside the clipboard and drag and drop: data in clipboard formats as the
// toolkit carries it (QMimeData). Only code under Source/Platform includes it.
#pragma once

#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <map>
#include <memory>

namespace qel::gui::detail {

// The program's own marker on what it offers (clipboard data and drags).
extern const char* const kOwnDataMime;

// Data by clipboard format, as blocks' bytes.
using FormatBytes = std::map<UINT, QByteArray>;

// A new QMimeData with the formats and the program's marker.
std::unique_ptr<QMimeData> MimeFromFormats(const FormatBytes& formats);
bool MimeHasFormat(const QMimeData* mime, UINT format);
// A new block with the format's data (text formats end in a 0); null when
// the data lacks the format.
HGLOBAL BlockFromMime(const QMimeData* mime, UINT format);
// The formats the data offers, in the order EnumClipboardFormats gives them.
std::vector<UINT> FormatsOf(const QMimeData* mime);
bool IsOwnData(const QMimeData* mime);
// Formats from RegisterClipboardFormat (0 for an empty name).
UINT RegisterFormatName(const CString& name);
CString RegisteredFormatName(UINT format);
// The bytes of a block, null-safe.
QByteArray BytesOfBlock(HGLOBAL block);

} // namespace qel::gui::detail
