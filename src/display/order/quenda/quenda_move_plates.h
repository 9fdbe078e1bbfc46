#pragma once

// The second edition's move-plates list: the line list's seat sections and
// course runs while move-plates mode is on, where a line (a plate) is held
// and dropped at another place of its seat or, on the all-seats tab, into
// another seat. The engine moves it and gives it the seat and a course by
// its new place; the list only says from where to where.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QColor>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

#include "display/order/quenda/quenda_order_rules.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"
#include "ui_kit/record_list_model.h"

class Clock;

// What an entry of the plates list is; QML compares an entry's `kind` with
// these (QuendaPlateKind.Line).
namespace QuendaPlateKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Header = 0, Line = 1, Placeholder = 2, DropZone = 3 };
Q_ENUM_NS(Kind)
}  // namespace QuendaPlateKind

// One entry of the list: a seat's header, a line (with the course header
// above it when a run of a course starts there), the placeholder of an
// empty seat or the drop zone that ends a section.
struct QuendaPlateRow {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(int seatIndex MEMBER seatIndex)
  Q_PROPERTY(int position MEMBER position)
  Q_PROPERTY(QString sectionTitle MEMBER sectionTitle)
  Q_PROPERTY(bool courseHeader MEMBER courseHeader)
  Q_PROPERTY(QString courseTitle MEMBER courseTitle)
  Q_PROPERTY(bool courseEnabled MEMBER courseEnabled)
  Q_PROPERTY(bool courseAllFired MEMBER courseAllFired)
  Q_PROPERTY(QString lineId MEMBER lineId)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString priceText MEMBER priceText)
  Q_PROPERTY(QString statusText MEMBER statusText)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(bool draggable MEMBER draggable)
  Q_PROPERTY(bool dimmed MEMBER dimmed)
  Q_PROPERTY(bool struck MEMBER struck)
  Q_PROPERTY(bool infoMode MEMBER infoMode)
  Q_PROPERTY(QStringList infoModifiers MEMBER infoModifiers)
  Q_PROPERTY(QString note MEMBER note)

 public:
  int kind = QuendaPlateKind::Header;
  int seatIndex = 0;
  int position = 0;  // a line's place among its section's lines; a zone's: the line count
  QString sectionTitle;
  bool courseHeader = false;
  QString courseTitle;
  bool courseEnabled = false;
  bool courseAllFired = false;
  QString course;
  qint64 firePriority = 0;
  QString lineId;
  QString title;
  QString priceText;
  QString statusText;
  QColor background;
  bool draggable = false;  // only a line of a quantity above 0 is picked up
  bool dimmed = false;
  bool struck = false;
  bool infoMode = false;
  QStringList infoModifiers;
  QString note;

  bool operator==(const QuendaPlateRow&) const = default;
};

namespace QuendaMovePlates {

// The rows over the loaded order: on the all-seats tab one section per seat
// of the order, on a seat tab the current seat's; every section has its
// header ("Center" too when the order has a single seat).
std::vector<QuendaPlateRow> rows(const OrderLoaded& state, bool allSeatsTab,
                                 const QuendaOrderRules::Modes& modes, const QDateTime& now,
                                 const std::function<QString(double)>& price);
// The drop of the line at row `from` before row `to` (a line's row: in its
// place; a header or a placeholder: at the top of the seat; a drop zone:
// after the seat's last line). None when the row held cannot be dragged or
// the drop does not move it. Positions are the seat's lines in the engine's
// order after the line has left its place.
std::optional<OrderEventMovePlatesQuenda> drop(const OrderLoaded& state,
                                               const std::vector<QuendaPlateRow>& rows, int from, int to);

}  // namespace QuendaMovePlates

class QuendaMovePlatesList : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the line list")
  // Rows of QuendaPlateRow.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  // The last section is an empty seat: the list leaves room below it.
  Q_PROPERTY(bool endsWithEmptySeat READ endsWithEmptySeat NOTIFY rowsChanged)

 public:
  struct Services {
    std::function<const OrderLoaded*()> loaded;
    std::function<void(OrderEvent)> toOrder;
    std::function<QuendaOrderRules::Modes()> modes;
    std::function<QString(double)> formatPrice;
    Clock* clock = nullptr;
  };
  explicit QuendaMovePlatesList(Services services, QObject* parent = nullptr);

  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<QuendaPlateRow>& rowRecords() const { return rows_.records(); }
  bool endsWithEmptySeat() const;
  void refresh();

  // The line held at row `from` was let go before row `to`.
  Q_INVOKABLE bool dropAt(int from, int to);
  Q_INVOKABLE void fireCourse(int row);
  // The header's cancel mark: told to the engine, which leaves the course.
  Q_INVOKABLE void cancelCourse(int row);

 signals:
  void rowsChanged();

 private:
  Services s_;
  RecordListModel<QuendaPlateRow> rows_;
};
