#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The times the tables screens show.
namespace TableServiceTime {

// `time` by the locale's pattern for an ICU skeleton ("Hm", "jm", "yMd"),
// with plain spaces where ICU puts narrow or non-breaking ones.
QString formatSkeleton(const QDateTime& time, const char* skeleton, const QString& locale);

// A stored time ("yyyy-MM-dd HH:mm:ss", with or without fractions, or ISO),
// or none when it does not read as one.
std::optional<QDateTime> parseLenient(const QString& text);

}  // namespace TableServiceTime
