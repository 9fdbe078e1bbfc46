/*
 * Checks how KitchenColumnTiles models share out the records of one RecordListModel, record i
 * going to column i mod the number of columns. The first test replaces the list with longer and
 * shorter ones and reads each column back as labels; the second changes a field of some records
 * and watches the signals of each column. In both, a column gets its count and position before its
 * source, and the source is declared first so that it outlives the columns reading it.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

#include "display/kitchen/kitchen_column_tiles.h"
#include "ui_kit/record_list_model.h"

namespace kitchen_column_tiles_test {

struct ColumnTicket {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString clock MEMBER clock)

 public:
  QString label;
  QString clock;
  bool operator==(const ColumnTicket&) const = default;
};

// The label is the position in the list, so a longer list starts with the same records as a
// shorter one and differs only at its end.
std::vector<ColumnTicket> ticketsUpTo(int count) {
  std::vector<ColumnTicket> tickets;
  for (int i = 0; i < count; ++i) tickets.push_back({QString::number(i), QStringLiteral("00:00:00")});
  return tickets;
}

QStringList labelsOf(const KitchenColumnTiles& column) {
  QStringList labels;
  const int role = column.roleNames().key("label");
  for (int row = 0; row < column.rowCount(); ++row) labels << column.data(column.index(row), role).toString();
  return labels;
}

}  // namespace kitchen_column_tiles_test

// Each tile belongs to one column: the columns together hold every tile once,
// in the order of the list, before and after tiles come and go at the end.
TEST(KitchenColumnTiles, EachTileIsInOneColumnAsTheListGrowsAndShrinks) {
  RecordListModel<kitchen_column_tiles_test::ColumnTicket> tiles;
  tiles.setRecords(kitchen_column_tiles_test::ticketsUpTo(7));
  KitchenColumnTiles columns[3];
  for (int c = 0; c < 3; ++c) {
    columns[c].setColumns(3);
    columns[c].setColumn(c);
    columns[c].setSource(&tiles);
  }
  // The cases run in turn on the same models, so each is a step from the one before: 7 grows to 9,
  // shrinks to 2, empties, then fills to 4.
  const struct {
    int tiles;
    QStringList shown[3];
  } cases[] = {
      {7, {{"0", "3", "6"}, {"1", "4"}, {"2", "5"}}},
      {9, {{"0", "3", "6"}, {"1", "4", "7"}, {"2", "5", "8"}}},
      {2, {{"0"}, {"1"}, {}}},
      {0, {{}, {}, {}}},
      {4, {{"0", "3"}, {"1"}, {"2"}}},
  };
  for (const auto& c : cases) {
    tiles.updateRecords(kitchen_column_tiles_test::ticketsUpTo(c.tiles));
    for (int col = 0; col < 3; ++col)
      EXPECT_EQ(kitchen_column_tiles_test::labelsOf(columns[col]), c.shown[col])
          << c.tiles << " tiles, column " << col;
  }
  // Fewer columns on a narrower screen: the same tiles fall anew.
  columns[0].setColumns(2);
  // The last case left tiles 0 to 3; with two columns, column 0 holds positions 0 and 2.
  EXPECT_EQ(kitchen_column_tiles_test::labelsOf(columns[0]), (QStringList{"0", "2"}));
}

// A tick of one tile's clock reaches only the column that holds it, as the row
// of that tile there, naming the field that changed.
TEST(KitchenColumnTiles, AChangeReachesTheTilesRowInItsColumnWithItsFields) {
  RecordListModel<kitchen_column_tiles_test::ColumnTicket> tiles;
  tiles.setRecords(kitchen_column_tiles_test::ticketsUpTo(8));
  KitchenColumnTiles columns[3];
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (int c = 0; c < 3; ++c) {
    columns[c].setColumns(3);
    columns[c].setColumn(c);
    columns[c].setSource(&tiles);
    // The spy starts after the source is set, so it counts only what the update below sends.
    spies.push_back(std::make_unique<QSignalSpy>(&columns[c], &QAbstractItemModel::dataChanged));
  }
  std::vector<kitchen_column_tiles_test::ColumnTicket> next = tiles.records();
  // Tile 5 is row 1 of column 2 (5 = 1 * 3 + 2), tile 6 row 2 of column 0 and tile 7 row 2 of
  // column 1.
  next[5].clock = QStringLiteral("00:00:01");
  next[6].clock = QStringLiteral("00:00:01");
  next[7].clock = QStringLiteral("00:00:01");
  tiles.updateRecords(next);

  const int clockRole = tiles.roleNames().key("clock");
  const struct {
    int column;
    int first;
    int last;
  } told[] = {{0, 2, 2}, {1, 2, 2}, {2, 1, 1}};
  for (const auto& t : told) {
    QSignalSpy& spy = *spies[static_cast<size_t>(t.column)];
    ASSERT_EQ(spy.size(), 1) << "column " << t.column;
    EXPECT_EQ(spy[0][0].toModelIndex().row(), t.first) << "column " << t.column;
    EXPECT_EQ(spy[0][1].toModelIndex().row(), t.last) << "column " << t.column;
    // The role comes from the source model, so a column has to pass on the source's role numbers
    // unchanged.
    EXPECT_EQ(spy[0][2].value<QList<int>>(), QList<int>{clockRole}) << "column " << t.column;
    EXPECT_EQ(columns[t.column].data(columns[t.column].index(t.first), clockRole).toString(), "00:00:01");
  }
}

#include "kitchen_column_tiles_test.moc"
