/*
 * Checks that the rows model reports its changes precisely enough for a view to stay right by
 * following its signals alone. Two routes to the same answer are compared throughout:
 * changedRoles() against a mask built from the meta-object, and the model's records against a copy
 * that is edited only from the signals. Both rest on one numbering, in which property i of the
 * row, counted from propertyOffset(), is bit i of the mask and role Qt::UserRole + i. The signal
 * tests fill the model first and start listening afterwards, so only the second updateRecords() is
 * measured.
 */
#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/order/order_line_rows_model.h"

namespace {

// Gives rows that differ only by id and text unless a test changes more. The title follows the
// text, and the single modifier chip lets a case swap a chip's text while the count stays one.
OrderLineRow lineRowsModelRow(const char* id, const char* text) {
  OrderLineRow row;
  row.lineId = QString::fromLatin1(id);
  row.text = QString::fromLatin1(text);
  row.title = row.text;
  row.quantity = QStringLiteral("1");
  row.amount = QStringLiteral("4.50");
  row.modifierChips = {QStringLiteral("Extra 0")};
  return row;
}

// The fields two rows differ in, read through the meta-object.
quint64 lineRowsModelRolesByMeta(const OrderLineRow& before, const OrderLineRow& after) {
  // propertyOffset() skips properties inherited from a base gadget, so bit 0 is the first property
  // OrderLineRow declares itself. The mask has 64 bits, which limits this numbering to 64
  // properties.
  const QMetaObject& meta = OrderLineRow::staticMetaObject;
  quint64 bits = 0;
  for (int i = 0; i < meta.propertyCount() - meta.propertyOffset(); ++i) {
    const QMetaProperty field = meta.property(meta.propertyOffset() + i);
    // The one is widened to quint64 before the shift, since a plain int could not carry bits for
    // fields past the thirty-first.
    if (field.readOnGadget(&before) != field.readOnGadget(&after)) bits |= quint64(1) << i;
  }
  return bits;
}

}  // namespace

TEST(OrderLineRowsModelTest, ChangedRolesNameTheFieldsTheMetaObjectSeesDiffer) {
  struct Case {
    const char* name;
    std::function<void(OrderLineRow&)> change;
  };
  // Each change is applied to a copy of one base row, so a case shows just its own fields. The
  // empty text against the null one is expected to give no bit: QString compares the two as equal,
  // although isNull() tells them apart.
  const std::vector<Case> cases = {
      {"nothing", [](OrderLineRow&) {}},
      {"kind", [](OrderLineRow& r) { r.kind = OrderLineRowKind::Course; }},
      {"the last field", [](OrderLineRow& r) { r.taxChips = {QStringLiteral("VAT")}; }},
      {"a chip's text, not their count",
       [](OrderLineRow& r) { r.modifierChips = {QStringLiteral("Extra 1")}; }},
      {"a chip added", [](OrderLineRow& r) { r.modifierPrices.append(QString()); }},
      {"an empty text against a null one", [](OrderLineRow& r) { r.delayText = QStringLiteral(""); }},
      {"the priority", [](OrderLineRow& r) { r.priority = -2; }},
      {"flags and texts at once",
       [](OrderLineRow& r) {
         // Several bits have to be set in one mask here, from boolean flags and from texts
         // together.
         r.expanded = r.stored = r.weighed = r.editMark = true;
         r.text = r.title = r.lineId = QStringLiteral("7");
       }},
  };
  for (const Case& c : cases) {
    const OrderLineRow before = lineRowsModelRow("1", "Cheeseburger");
    OrderLineRow after = before;
    c.change(after);
    // The expected mask comes from the property order, so a field that is added, moved or left out
    // of changedRoles() shows up here as a different bit once a case touches it.
    EXPECT_EQ(OrderLineRowsModel::changedRoles(before, after), lineRowsModelRolesByMeta(before, after))
        << c.name;
    // Ties the mask to operator==: no bits exactly when the rows are equal. If the two disagreed,
    // a changed row could pass as unchanged, or an equal row could be announced.
    EXPECT_EQ(OrderLineRowsModel::changedRoles(before, after) == 0, before == after) << c.name;
  }
}

// A line added among the others is inserted at its place: the rows after it
// keep their delegates and are told nothing, and the row before it is told
// only the field it changed in.
TEST(OrderLineRowsModelTest, ALineAddedInTheMiddleIsInsertedAndOnlyItsNeighbourIsAnnounced) {
  OrderLineRowsModel model;
  OrderLineRow added = lineRowsModelRow("1", "Cheeseburger");
  added.expanded = true;
  // This fill happens before the spies exist, so its own insertions are not among the signals
  // counted below.
  model.updateRecords({lineRowsModelRow("0", "Soup"), added, lineRowsModelRow("8", "Stored 0"),
                       lineRowsModelRow("9", "Stored 1")});
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy counted(&model, &RecordListModelBase::countChanged);
  OrderLineRow collapsed = added;
  collapsed.expanded = false;
  // The new line has the same text as its neighbour and differs by id, so the text alone could not
  // tell which of the two rows is the added one.
  OrderLineRow next = lineRowsModelRow("2", "Cheeseburger");
  next.expanded = true;
  next.printed = true;
  const std::vector<OrderLineRow> rows = {lineRowsModelRow("0", "Soup"), collapsed, next,
                                          lineRowsModelRow("8", "Stored 0"),
                                          lineRowsModelRow("9", "Stored 1")};
  model.updateRecords(rows);

  EXPECT_EQ(model.records(), rows);
  // Turns the property index into a role: the index relative to propertyOffset(), added to
  // Qt::UserRole. It is the same position that changedRoles() uses as a bit number.
  const int expandedRole = Qt::UserRole + OrderLineRow::staticMetaObject.indexOfProperty("expanded") -
                           OrderLineRow::staticMetaObject.propertyOffset();
  // The size is asserted, not just expected, because at(0) below is only valid when a signal was
  // recorded.
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
  EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 1);
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{expandedRole});
  ASSERT_EQ(inserted.size(), 1);
  // The arguments of rowsInserted are parent, first and last, so 1 and 2 are the row numbers. Both
  // being 2 means a single row, placed right after the changed row 1.
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
  EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);
  EXPECT_EQ(counted.size(), 1);
}

// A view that only follows the model's signals ends up showing the new rows,
// and each change is told as the fewest rows inserted, removed and changed.
TEST(OrderLineRowsModelTest, AViewFollowingTheSignalsShowsTheNewRows) {
  const auto line = [](const char* id) { return lineRowsModelRow(id, id); };
  const auto band = [](OrderLineRowKind::Kind kind, const char* id, const char* text) {
    OrderLineRow row;
    row.kind = kind;
    row.lineId = QString::fromLatin1(id);
    row.text = QString::fromLatin1(text);
    return row;
  };
  const auto priced = [&](const char* id, const char* amount) {
    OrderLineRow row = line(id);
    row.amount = QString::fromLatin1(amount);
    return row;
  };
  struct Case {
    const char* name;
    std::vector<OrderLineRow> before;
    std::vector<OrderLineRow> after;
    int inserted;
    int removed;
    int changed;
  };
  // Both seat bands have an empty id, so the kind and id are the same and only the text separates
  // seat 1 from seat 2.
  const OrderLineRow seat1 = band(OrderLineRowKind::SeatHeader, "", "Seat # 1");
  const OrderLineRow seat2 = band(OrderLineRowKind::SeatHeader, "", "Seat # 2");
  // The three numbers count rows, not signals. In "another order altogether" two old rows become
  // three with no id in common: the first two are changed in place and one is inserted, giving 1,
  // 0, 2 instead of two removals and three insertions. The course band shares id "2" with the line
  // under it, so the id alone does not name a row.
  const std::vector<Case> cases = {
      {"a line first", {line("1"), line("2")}, {line("0"), line("1"), line("2")}, 1, 0, 0},
      {"a line last", {line("1"), line("2")}, {line("1"), line("2"), line("3")}, 1, 0, 0},
      {"a line and its course band in the middle",
       {line("1"), line("3")},
       {line("1"), band(OrderLineRowKind::Course, "2", "Course 2"), line("2"), line("3")},
       2, 0, 0},
      {"a line removed from the middle", {line("1"), line("2"), line("3")}, {line("1"), line("3")}, 0, 1, 0},
      {"the last line removed", {line("1"), line("2")}, {line("1")}, 0, 1, 0},
      {"every line removed", {line("1"), line("2")}, {}, 0, 2, 0},
      {"the first lines", {}, {line("1"), line("2")}, 2, 0, 0},
      {"a price changed in place", {line("1"), line("2")}, {line("1"), priced("2", "9.00")}, 0, 0, 1},
      {"a line added and the rows around it changed",
       {line("1"), line("3")},
       {priced("1", "1.00"), line("2"), priced("3", "3.00")},
       1, 0, 2},
      {"a line replaced by another at its place", {line("1"), line("2"), line("3")},
       {line("1"), line("9"), line("3")}, 0, 0, 1},
      {"a seat's band added with its line after the first seat",
       {seat1, line("1")},
       {seat1, line("1"), seat2, line("2")},
       2, 0, 0},
      {"another order altogether", {line("1"), line("2")}, {line("7"), line("8"), line("9")}, 1, 0, 2},
      {"the same rows", {line("1"), line("2")}, {line("1"), line("2")}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    OrderLineRowsModel model;
    model.updateRecords(c.before);
    std::vector<OrderLineRow> view = c.before;
    int inserted = 0;
    int removed = 0;
    int changed = 0;
    // Reads the model at the moment a signal arrives, so the model must already hold the new row
    // at the announced position when it emits.
    const auto rowAt = [&](int row) { return model.records()[static_cast<std::size_t>(row)]; };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
      // Rows go in by ascending number, so each one lands at its final index; going downwards
      // would shift those already placed.
      for (int row = first; row <= last; ++row) view.insert(view.begin() + row, rowAt(row));
      inserted += last - first + 1;
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
      // The last row of the signal is inclusive while the end of erase() is exclusive, hence the
      // added one. Removing rows 0 to 1 erases the range from 0 up to 2.
      view.erase(view.begin() + first, view.begin() + last + 1);
      removed += last - first + 1;
    });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                       for (int row = first.row(); row <= last.row(); ++row) {
                         const std::size_t at = static_cast<std::size_t>(row);
                         // Only the fields named are read again.
                         EXPECT_EQ(OrderLineRowsModel::changedRoles(view[at], rowAt(row)) & ~[&] {
                           // Rebuilds a mask from the announced roles, and its complement leaves
                           // only differences that were not announced. A view that rereads just
                           // the named fields would show stale values for those. An empty role
                           // list gives mask 0 here, so it does not count as "everything changed".
                           quint64 bits = 0;
                           for (int role : roles) bits |= quint64(1) << (role - Qt::UserRole);
                           return bits;
                         }(), 0u) << c.name << " row " << row;
                         view[at] = rowAt(row);
                       }
                       changed += last.row() - first.row() + 1;
                     });
    model.updateRecords(c.after);
    EXPECT_EQ(model.records(), c.after) << c.name;
    // The stronger of the two comparisons: the records may be right while the signals were wrong
    // in position, order or number, and only the replayed copy shows that.
    EXPECT_EQ(view, c.after) << c.name;
    EXPECT_EQ(model.rowCount(), static_cast<int>(c.after.size())) << c.name;
    EXPECT_EQ(inserted, c.inserted) << c.name;
    EXPECT_EQ(removed, c.removed) << c.name;
    EXPECT_EQ(changed, c.changed) << c.name;
  }
}
