#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/order/order_line_rows_model.h"

namespace {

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
  const QMetaObject& meta = OrderLineRow::staticMetaObject;
  quint64 bits = 0;
  for (int i = 0; i < meta.propertyCount() - meta.propertyOffset(); ++i) {
    const QMetaProperty field = meta.property(meta.propertyOffset() + i);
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
         r.expanded = r.stored = r.weighed = r.editMark = true;
         r.text = r.title = r.lineId = QStringLiteral("7");
       }},
  };
  for (const Case& c : cases) {
    const OrderLineRow before = lineRowsModelRow("1", "Cheeseburger");
    OrderLineRow after = before;
    c.change(after);
    EXPECT_EQ(OrderLineRowsModel::changedRoles(before, after), lineRowsModelRolesByMeta(before, after))
        << c.name;
    EXPECT_EQ(OrderLineRowsModel::changedRoles(before, after) == 0, before == after) << c.name;
  }
}

// A line added among the others shifts every row after it: each changed row
// is announced with its own fields, so the rows that only moved are not told
// about the new line's other fields.
TEST(OrderLineRowsModelTest, ALineAddedInTheMiddleAnnouncesEachRowWithItsOwnFields) {
  OrderLineRowsModel model;
  OrderLineRow added = lineRowsModelRow("1", "Cheeseburger");
  added.expanded = true;
  model.updateRecords({lineRowsModelRow("0", "Soup"), added, lineRowsModelRow("8", "Stored 0"),
                       lineRowsModelRow("9", "Stored 1")});
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  OrderLineRow collapsed = added;
  collapsed.expanded = false;
  OrderLineRow next = lineRowsModelRow("2", "Cheeseburger");
  next.expanded = true;
  next.printed = true;
  const std::vector<OrderLineRow> rows = {lineRowsModelRow("0", "Soup"), collapsed, next,
                                          lineRowsModelRow("8", "Stored 0"),
                                          lineRowsModelRow("9", "Stored 1")};
  model.updateRecords(rows);

  EXPECT_EQ(model.records(), rows);
  const int expandedRole = Qt::UserRole + OrderLineRow::staticMetaObject.indexOfProperty("expanded") -
                           OrderLineRow::staticMetaObject.propertyOffset();
  const auto roleOf = [](const OrderLineRow& a, const OrderLineRow& b) {
    QList<int> roles;
    const quint64 bits = OrderLineRowsModel::changedRoles(a, b);
    for (int i = 0; i < 64; ++i) {
      if (bits & (quint64(1) << i)) roles.push_back(Qt::UserRole + i);
    }
    return roles;
  };
  struct Announced {
    int first, last;
    QList<int> roles;
  };
  const std::vector<Announced> expected = {
      {1, 1, {expandedRole}},
      {2, 2, roleOf(lineRowsModelRow("8", "Stored 0"), next)},
      {3, 3, roleOf(lineRowsModelRow("9", "Stored 1"), lineRowsModelRow("8", "Stored 0"))},
  };
  ASSERT_EQ(changed.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QList<QVariant> signal = changed.at(static_cast<qsizetype>(i));
    EXPECT_EQ(signal.at(0).toModelIndex().row(), expected[i].first) << i;
    EXPECT_EQ(signal.at(1).toModelIndex().row(), expected[i].last) << i;
    EXPECT_EQ(signal.at(2).value<QList<int>>(), expected[i].roles) << i;
  }
  ASSERT_EQ(inserted.size(), 1);
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 4);
  EXPECT_EQ(inserted.at(0).at(2).toInt(), 4);
}
