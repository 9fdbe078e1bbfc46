#pragma once

#include <QDateTime>
#include <QString>

// The stored creation time of an order: "yyyy-MM-dd HH:mm:ss" in local wall
// clock, older rows sometimes another ISO form. The lists read it for every
// row on each sort and rebuild, so the plain form is read by hand: QDateTime's
// format parser costs tens of microseconds a row, which put a 5,000-row sort
// far past a frame.
namespace OrderListTime {

// The local date-time stored; invalid when unreadable.
QDateTime parse(const QString& stored);

// A whole number ordered as the stored times are (milliseconds of the local
// calendar), read without building a date-time; an unreadable time gives the
// lowest value, so it sorts first ascending.
qint64 sortKey(const QString& stored);

}  // namespace OrderListTime
