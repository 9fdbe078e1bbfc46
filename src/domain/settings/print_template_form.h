#pragma once

#include <QString>

// The form a print template takes in its "printouts." row: every double
// quote as a backslash and a quote, then every "/" as a backslash and "/",
// then every "<" as ":::". The print templates and the template editor read
// and write the rows by these two functions only.
namespace PrintTemplateForm {

QString toStored(const QString& text);
QString fromStored(const QString& stored);
// False for a text that would not read back as it was typed: one that holds
// ":::" (or ends in ":" before a "<"), or a backslash before a quote or a
// slash, which other readers of the row take for an escape.
bool storable(const QString& text);

}  // namespace PrintTemplateForm
