#pragma once

#include <QString>

// The value the catalogue lists sort a `sortindex` text by: its whole
// number, or 0 for a text that is none (empty included).
inline qint64 sortIndexValue(const QString& sortindex) {
  bool whole = false;
  const qint64 value = sortindex.trimmed().toLongLong(&whole);
  return whole ? value : 0;
}
