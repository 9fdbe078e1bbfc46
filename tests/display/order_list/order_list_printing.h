#pragma once

#include <QString>

#include <ostream>

// Readable failures of the order list's texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }
