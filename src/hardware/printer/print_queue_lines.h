#pragma once

#include <QString>
#include <QStringList>

// The stored form of a job's printed lines (`print_data_text`): "[", the
// lines joined with ", ", "]". A comma inside a line is stored as "^^" so that
// a line never splits in two when it is read back.
namespace PrintQueueLines {

QString encode(const QStringList& lines);
QStringList decode(const QString& stored);

}  // namespace PrintQueueLines
