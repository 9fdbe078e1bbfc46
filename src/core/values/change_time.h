#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A row's change time (`dtedit`) as the servers write it: "2026-01-15
// 08:00:00", with or without a "T" and fractions. "now()", "null", an empty
// text and anything else read as none.
namespace ChangeTime {

std::optional<QDateTime> parse(const QString& text);
inline bool is(const QString& text) { return parse(text).has_value(); }

}  // namespace ChangeTime
