#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

#include "data/models/s_location.h"

// How the room views and table grids draw one table: colours, borders, the
// merge-group flag and the texts, worked out without rendering. Colours are
// ARGB numbers.
namespace TableDisplay {

inline constexpr quint32 kMergePickColour = 0xFF1A72DD;
inline constexpr int kGroupFlagSize = 20;

// What a table's view reads besides the table.
struct DisplayContext {
  std::optional<QString> employeeId;  // the signed-in employee
  QSet<QString> mergeSelection;       // ids of the tables picked for a merge
  QDateTime now;
  QString locale = QStringLiteral("en");
};

enum class TableOwner { free, own, other };

struct TableBorder {
  int width = 0;  // 0: no border
  quint32 colour = 0;
  bool operator==(const TableBorder&) const = default;
};

// Whose order the table holds.
TableOwner ownerOf(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);

// In a merge group that has its colour.
bool showsGroupFlag(const SObjectWithOrderId& table);
quint32 groupColourOf(const SObjectWithOrderId& table);

// The Velmar room view's body colour.
quint32 velmarAreaColour(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);
// The Velmar tile's strip fill; none for a free table.
std::optional<quint32> velmarTileFill(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);
// Picked for a merge: 3 in the pick colour; grouped: 3 in the group colour;
// otherwise `otherwise`.
TableBorder mergeBorder(const SObjectWithOrderId& table, const QSet<QString>& selection, TableBorder otherwise);
TableBorder velmarTileBorder(const SObjectWithOrderId& table, const QSet<QString>& selection);
TableBorder velmarAreaBorder(const SObjectWithOrderId& table, const QSet<QString>& selection);

// The tile's guests: "2/4", "0/4", "3", "".
QString tileGuestsText(const QString& guestcount, const QString& capacity);
// The room view's guests: guests "/" seats.
QString areaGuestsText(const SObjectWithOrderId& table);
// The tile's creation time, the locale's "Hm"; "" without one.
QString tileTimeText(const SObjectWithOrderId& table, const QString& locale);
// The room view's creation time: "jm" today, "yMd" on another day; "" without one.
QString areaTimeText(const SObjectWithOrderId& table, const QDateTime& now, const QString& locale);

// The Vantor body colour.
quint32 vantorAreaColour(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);
inline constexpr quint32 kVantorTileColour = 0xFFACAA35;
// The Vantor guests: "" for "0", else the count.
QString vantorGuestsText(const QString& guestcount);
// The owner's initials: first letter of the first word and of the last
// word, upper-cased ("Anna" gives "AA"); "" for a name without letters.
QString vantorInitials(const QString& employeeName);
// Whole hours and minutes since creation ("2h 5m", "0h 59m"); "" without one.
QString vantorElapsedText(const SObjectWithOrderId& table, const QDateTime& now);
// The order total with the configured currency mark and decimals; "" without one.
QString vantorTotalText(const SObjectWithOrderId& table);

// Everything a Velmar tile or room-view table shows.
struct VelmarTableModel {
  quint32 areaColour = 0;
  std::optional<quint32> tileFill;
  TableBorder tileBorder;
  TableBorder areaBorder;
  bool groupFlag = false;
  quint32 groupColour = 0;
  QString tileGuests;
  QString areaGuests;
  QString tileTime;
  QString areaTime;
};
VelmarTableModel velmarModel(const SObjectWithOrderId& table, const DisplayContext& context);

}  // namespace TableDisplay
