#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

#include "core/formats/venue_date_time_format.h"
#include "data/models/order_aggregate.h"
#include "data/models/order_header.h"
#include "data/models/s_location.h"
#include "ui_kit/theme/color_role.h"

// How the room views and table grids draw one table: colours, borders, the
// merge-group flag and the texts, worked out without rendering. Colours are
// theme roles, which each view resolves in its edition's family (the Velmar
// tiles and room view in the Velmar one, the plan and grid in the Quenda one,
// and so on); a merge group's mark is the colour its data carries.
namespace TableDisplay {

inline constexpr int kGroupFlagSize = 20;

// What a table's view reads besides the table.
struct DisplayContext {
  std::optional<QString> employeeId;  // the signed-in employee
  QSet<QString> mergeSelection;       // ids of the tables picked for a merge
  QDateTime now;
  QString locale = QStringLiteral("en");
  // The venue's date and time forms, in `locale`.
  VenueDateTimeFormat format;
};

enum class TableOwner { free, own, other };

struct TableBorder {
  int width = 0;  // 0: no border
  ShownColour colour = ColorRole::transparent;
  bool operator==(const TableBorder&) const = default;
};

// Whose order the table holds.
TableOwner ownerOf(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);

// In a merge group that has its colour.
bool showsGroupFlag(const SObjectWithOrderId& table);
quint32 groupColourOf(const SObjectWithOrderId& table);

// The Velmar room view's body colour.
ColorRole velmarAreaColour(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);
// The Velmar tile's strip fill; none for a free table.
std::optional<ColorRole> velmarTileFill(const SObjectWithOrderId& table,
                                        const std::optional<QString>& employeeId);
// Picked for a merge: 3 in the selected role; grouped: 3 in the group colour;
// otherwise `otherwise`.
TableBorder mergeBorder(const SObjectWithOrderId& table, const QSet<QString>& selection, TableBorder otherwise);
TableBorder velmarTileBorder(const SObjectWithOrderId& table, const QSet<QString>& selection);
TableBorder velmarAreaBorder(const SObjectWithOrderId& table, const QSet<QString>& selection);

// The tile's guests: "2/4", "0/4", "3", "".
QString tileGuestsText(const QString& guestcount, const QString& capacity);
// The room view's guests: guests "/" seats.
QString areaGuestsText(const SObjectWithOrderId& table);
// The tile's creation time in the venue's time form; "" without one.
QString tileTimeText(const SObjectWithOrderId& table, const VenueDateTimeFormat& format);
// The room view's creation time in the venue's forms: the time today, the
// date on another day; "" without one.
QString areaTimeText(const SObjectWithOrderId& table, const QDateTime& now,
                     const VenueDateTimeFormat& format);

// The Vantor body colour.
ColorRole vantorAreaColour(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);
// The Vantor guests: "" for "0", else the count.
QString vantorGuestsText(const QString& guestcount);
// The owner's initials: first letter of the first word and of the last
// word, upper-cased ("Anna" gives "AA"); "" for a name without letters.
QString vantorInitials(const QString& employeeName);
// Whole hours and minutes since creation ("2h 5m", "0h 59m"); "" without one.
QString vantorElapsedText(const SObjectWithOrderId& table, const QDateTime& now);
// The order total with the configured currency mark and decimals; "" without one.
QString vantorTotalText(const SObjectWithOrderId& table);

// The floor-plan view's body colour (the Quenda plan).
ColorRole planColour(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);
// One card of the Vantor order panel: a table of the shown room with an
// open order.
struct VantorOrderCard {
  QString tableId;
  QString name;
  bool mine = false;        // the signed-in waiter's ("My Tables"); only these open
  int objectType = -1;      // its floor-plan object's type, -1 without one
  ColorRole colour = ColorRole::tableUnplaced;
  QString items;            // each line's name followed by ", "; "" when the order is unknown
  bool known = false;       // the order itself was read, lines and all
  QString elapsed;          // since the last action, "" when that time does not read
  QString guests;
  QString total;
};

// Each live line's name followed by ", "; "" without one.
QString vantorItemsText(const std::vector<TOrder>& lines);

// The time since the order was last touched: whole hours, "h ", the minutes
// left and "m"; "" when `lastActionDt` does not read.
QString vantorTimeTitle(const std::optional<QString>& lastActionDt, const QDateTime& now);

// The cards of `tables` (one room) for the tables holding an open order, the
// signed-in waiter's first; `orders` are the open orders of the shift by
// table id, as the tables machine read them.
std::vector<VantorOrderCard> vantorOrderCards(const std::vector<SObjectWithOrderId>& tables,
                                              const std::map<QString, std::vector<AOrder>>& orders,
                                              const std::optional<QString>& employeeId, const QDateTime& now);

// The Yorv round tile's fill: free, own or a colleague's fill.
ColorRole yorvTileFill(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);
// The Quenda grid tile's fill.
ColorRole quendaGridFill(const SObjectWithOrderId& table, const std::optional<QString>& employeeId);
// The Quenda pick and group border: 3 in the selected role, 3 in the group
// colour, or none.
TableBorder quendaBorder(const SObjectWithOrderId& table, const QSet<QString>& selection);
// The floor plan's guests: the order's guests, else the seats, else "0".
QString planGuestsText(const SObjectWithOrderId& table);
// The note label, none for an empty note or "null".
std::optional<QString> noteLabel(const SObjectWithOrderId& table);

// The floor plan's creation time: the time pattern today ("hh:mm a" without
// one), the date pattern on another day ("MM/dd/yyyy" without one); "" without
// a readable time.
QString planTimeText(const SObjectWithOrderId& table, const QDateTime& now, const QString& dateFormat,
                     const QString& timeFormat, const QString& locale);

// The floor plan's text sizes for an object `width` wide.
struct PlanTextSizes {
  double scaled = 12;  // strip texts and the person icon
  double name = 12;    // a rectangular table's name
  double note = 11;
  bool operator==(const PlanTextSizes&) const = default;
};
PlanTextSizes planTextSizes(double width);

// What a gesture on a floor-plan table or Quenda tile does.
enum class PlanTap { mergePick, ordersSheet, tableRule };
PlanTap planTap(bool mergeMode, size_t openOrders, bool doubleTap);

// Where a table's cooking-ready badge sits, once the kitchen has made its
// whole order: none, 8 inside the right and bottom edges (a round table of
// the floor plan), or 16 beyond them (the plan's other tables and the grid's
// tiles).
enum class ReadyBadge { none, inside, beyond };
ReadyBadge planReadyBadge(const SObjectWithOrderId& table);
ReadyBadge gridReadyBadge(const SObjectWithOrderId& table);
// Whether a table of the floor plan carries its order's notification badge:
// every table but a round one.
bool planNotificationBadge(const SObjectWithOrderId& table);

// Where a long press shows the info panel: anchored at the table on a
// landscape window more than 750 high, else in a dialog.
enum class InfoPresentation { menu, dialog };
InfoPresentation infoPresentation(bool portrait, double windowHeight);

// One entry of the "Orders" sheet: "Order <idout>, <date> <time>" by the
// configured patterns ("MM/dd/yyyy" and "hh:mm a" without them).
QString ordersSheetEntry(const DOrder& order, const QString& dateFormat, const QString& timeFormat,
                         const QString& locale);

// Everything a Velmar tile or room-view table shows.
struct VelmarTableModel {
  ColorRole areaColour = ColorRole::tableFree;
  std::optional<ColorRole> tileFill;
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
