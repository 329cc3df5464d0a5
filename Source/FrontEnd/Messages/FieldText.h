// The readable text of a table-driven object, for logs, traces and test
// output: "Station=T1 Password=*** ShareLimit=100 RoutingItem{Dest=D1}".
// Only members that differ from their defaults are shown; items are shown
// in braces after their list's name. Custom rows are not shown.
//
// Secrets (passwords, keys, single sign-on tokens) are never written into
// such a text: a secret that is set shows as "***", whatever its value, so
// neither its content nor its length can be read from a log.
#pragma once

#include "FrontEnd/Messages/FieldTable.h"
#include "Platform/Core/String.h"

namespace qel::fields {
// Whether the tag carries a secret in every message that holds it.
bool IsSecretTag(int tag);
CStringA RowsText(const CFieldTable& table, const void* obj);
} // namespace qel::fields

template <class C> CStringA FieldsText(const CFieldTable& table, const C& obj)
{
    if (table.ClassId() != &qel::fields::ClassId<C>)
        qel::fields::WrongClass(table);
    return qel::fields::RowsText(table, &obj);
}
