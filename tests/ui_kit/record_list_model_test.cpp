/*
 * Checks a list model that exposes the fields of plain gadget records as roles. Records go in
 * through setRecords, which resets the views, or through updateRecords, which compares old and new
 * rows and announces the differences. The tests read the rows back by role and by field name, and
 * use signal spies to count and inspect the announcements. The two record types here are
 * moc-processed gadgets, one of them derived from the other so that inherited fields are covered
 * too.
 */
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

#include "ui_kit/record_list_model.h"

namespace {

struct Guest {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(int seat MEMBER seat)
  Q_PROPERTY(bool vip MEMBER vip)

 public:
  // Q_GADGET ends in a private section, so the access has to be made public again before the
  // fields; otherwise the brace initialisation used in the tests would not compile.
  QString name;
  int seat = 0;
  bool vip = false;

  // Comparing whole record vectors, as the update test does with records() and its expected rows,
  // needs this operator.
  bool operator==(const Guest&) const = default;
};

// A row that extends a shared row with a field of its own.
struct SeatedGuest : Guest {
  Q_GADGET
  Q_PROPERTY(QString table MEMBER table)

 public:
  QString table;

  // The defaulted comparison includes the Guest base, so two rows that differ in seat alone are
  // unequal even when their tables match.
  bool operator==(const SeatedGuest&) const = default;
};

// Looks a role up backwards, from name to number. A name without a role gives -1, which the
// callers assert against before reading data with it.
int roleOf(const QAbstractItemModel& model, const char* name) { return model.roleNames().key(QByteArray(name), -1); }

}  // namespace

TEST(RecordListModel, EveryFieldIsARoleNamedAfterIt) {
  RecordListModel<Guest> model;
  model.setRecords({{QStringLiteral("Ana"), 4, true}, {QStringLiteral("Bo"), 7, false}});

  ASSERT_EQ(model.rowCount(), 2);
  // The exact size matters: it shows that the fields replace the toolkit's default role names and
  // are not added to them.
  EXPECT_EQ(model.roleNames().size(), 3);
  const struct {
    int row;
    const char* role;
    QVariant value;
  } cases[] = {
      {0, "name", QStringLiteral("Ana")}, {0, "seat", 4}, {0, "vip", true},
      {1, "name", QStringLiteral("Bo")},  {1, "seat", 7}, {1, "vip", false},
  };
  for (const auto& c : cases) {
    const int role = roleOf(model, c.role);
    ASSERT_NE(role, -1) << c.role;
    EXPECT_EQ(model.data(model.index(c.row), role), c.value) << c.row << " " << c.role;
  }
}

// The shared row's fields are roles as the row's own are: read, named in a
// row's reading by name, and told when they change.
TEST(RecordListModel, ARowThatExtendsASharedRowShowsTheSharedFieldsToo) {
  RecordListModel<SeatedGuest> model;
  // The inner braces fill the Guest base and the text after them fills table, as aggregate
  // initialisation of a derived struct requires.
  model.setRecords({{{QStringLiteral("Ana"), 4, true}, QStringLiteral("T1")}});

  EXPECT_EQ(model.roleNames().size(), 4);
  const struct {
    const char* role;
    QVariant value;
  } cases[] = {{"name", QStringLiteral("Ana")}, {"seat", 4}, {"vip", true}, {"table", QStringLiteral("T1")}};
  for (const auto& c : cases) {
    const int role = roleOf(model, c.role);
    ASSERT_NE(role, -1) << c.role;
    EXPECT_EQ(model.data(model.index(0), role), c.value) << c.role;
    EXPECT_EQ(model.get(0).value(QString::fromLatin1(c.role)), c.value) << c.role;
  }

  // Created after setRecords, so the spy sees the update alone. Ana's seat goes from 4 to 5, and
  // the single announcement must name that inherited field and no other.
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  model.updateRecords({{{QStringLiteral("Ana"), 5, true}, QStringLiteral("T1")}});
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][2].value<QList<int>>(), QList<int>{roleOf(model, "seat")});
}

// What QML reads of a row outside a delegate: every field by its name, the
// same through the meta-object call as QML makes it.
TEST(RecordListModel, ARowReadsAsItsFieldsByName) {
  RecordListModel<Guest> model;
  model.setRecords({{QStringLiteral("Ana"), 4, true}, {QStringLiteral("Bo"), 7, false}});

  const QVariantMap bo = model.get(1);
  EXPECT_EQ(bo, (QVariantMap{{"name", QStringLiteral("Bo")}, {"seat", 7}, {"vip", false}}));
  // invokeMethod finds get by its name at run time, so this fails if the method is no longer
  // invokable, even though the direct call above would still compile.
  QVariantMap called;
  ASSERT_TRUE(QMetaObject::invokeMethod(&model, "get", Q_RETURN_ARG(QVariantMap, called), Q_ARG(int, 0)));
  EXPECT_EQ(called.value(QStringLiteral("name")).toString(), "Ana");
  // Rows just past either end, 2 and -1, give an empty map, so a caller can test for emptiness and
  // needs no range check first.
  EXPECT_TRUE(model.get(2).isEmpty());
  EXPECT_TRUE(model.get(-1).isEmpty());
}

TEST(RecordListModel, RowsOrRolesThatDoNotExistAnswerNothing) {
  RecordListModel<Guest> model;
  model.setRecords({{QStringLiteral("Ana"), 4, true}});
  const int name = roleOf(model, "name");
  EXPECT_FALSE(model.data(model.index(1), name).isValid());
  EXPECT_FALSE(model.data(model.index(0), Qt::DisplayRole).isValid());
  // Guest has three fields, so this expects their roles to end at UserRole + 2 or lower. Numbering
  // that began at UserRole + 1 would make this a real role.
  EXPECT_FALSE(model.data(model.index(0), Qt::UserRole + 3).isValid());
  // A row of a flat list has no children, so asking for the count beneath a valid index must give
  // 0 and not the length of the list.
  EXPECT_EQ(model.rowCount(model.index(0)), 0);
}

// The count signal follows a change in the number of rows, not the replacement itself: 0 to 2
// announces, 2 to 2 stays silent, and 2 to 0 announces again.
TEST(RecordListModel, ReplacingTheRecordsResetsViewsOnceAndAnnouncesANewCount) {
  RecordListModel<Guest> model;
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy counts(&model, &RecordListModelBase::countChanged);

  model.setRecords({{QStringLiteral("Ana"), 1, false}, {QStringLiteral("Bo"), 2, false}});
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(counts.count(), 1);
  EXPECT_EQ(model.property("count").toInt(), 2);

  model.setRecords({{QStringLiteral("Cy"), 3, false}, {QStringLiteral("Di"), 4, false}});
  EXPECT_EQ(resets.count(), 2);
  EXPECT_EQ(counts.count(), 1);
  EXPECT_EQ(model.data(model.index(1), roleOf(model, "name")).toString(), "Di");

  model.setRecords({});
  EXPECT_EQ(model.property("count").toInt(), 0);
  EXPECT_EQ(counts.count(), 2);
}

#include "record_list_model_test.moc"

TEST(RecordListModel, AnUpdateRedrawsOnlyTheChangedRowsAndAddsOrDropsTheTail) {
  RecordListModel<Guest> model;
  model.setRecords({{QStringLiteral("Ana"), 1, false}, {QStringLiteral("Bo"), 2, false}, {QStringLiteral("Cy"), 3, false}});
  // The spies are attached after the first fill, so its reset and count change are not among the
  // numbers below.
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy counts(&model, &RecordListModelBase::countChanged);

  // The middle row changes, one row comes at the end.
  model.updateRecords({{QStringLiteral("Ana"), 1, false}, {QStringLiteral("Bo"), 2, true}, {QStringLiteral("Cy"), 3, false},
                       {QStringLiteral("Di"), 4, false}});
  EXPECT_EQ(resets.size(), 0);
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(changes[0][1].toModelIndex().row(), 1);
  ASSERT_EQ(inserts.size(), 1);
  // Arguments 1 and 2 of rowsInserted and rowsRemoved are the first and last row, both inclusive,
  // so one row added behind three reads 3 to 3.
  EXPECT_EQ(inserts[0][1].toInt(), 3);
  EXPECT_EQ(inserts[0][2].toInt(), 3);
  EXPECT_EQ(counts.size(), 1);
  EXPECT_EQ(model.records().back().name, "Di");
  EXPECT_TRUE(model.records()[1].vip);

  // Nothing changed: nothing is announced.
  model.updateRecords(model.records());
  // The spy keeps its earlier entries, so a size still at 1 means that the second update added
  // none.
  EXPECT_EQ(changes.size(), 1);

  // Two rows go from the end.
  model.updateRecords({{QStringLiteral("Ana"), 1, false}, {QStringLiteral("Bo"), 2, true}});
  // Going from four rows to two removes rows 2 and 3 in one announcement. The two rows that stay
  // are equal to their old values, so the change count remains at 1.
  ASSERT_EQ(removals.size(), 1);
  EXPECT_EQ(removals[0][1].toInt(), 2);
  EXPECT_EQ(removals[0][2].toInt(), 3);
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(counts.size(), 2);
  EXPECT_EQ(changes.size(), 1);
}

// A delegate re-reads only what an update names: each run of changed rows is
// announced once, with the fields that differ in any of its rows.
TEST(RecordListModel, AnUpdateNamesTheChangedFieldsOfEachRunOfRows) {
  const std::vector<Guest> start = {{QStringLiteral("Ana"), 1, false},
                                    {QStringLiteral("Bo"), 2, false},
                                    {QStringLiteral("Cy"), 3, false},
                                    {QStringLiteral("Di"), 4, false}};
  // One expected dataChanged signal, with inclusive row bounds. Fields are kept as names because
  // role numbers can be looked up only once a model exists.
  struct Announced {
    int first;
    int last;
    std::vector<const char*> fields;
  };
  const struct {
    const char* what;
    std::vector<Guest> next;
    std::vector<Announced> announced;
  } cases[] = {
      {"one field of one row",
       {start[0], {QStringLiteral("Bo"), 9, false}, start[2], start[3]},
       {{1, 1, {"seat"}}}},
      {"two fields of one row",
       {start[0], start[1], {QStringLiteral("Cyd"), 3, true}, start[3]},
       {{2, 2, {"name", "vip"}}}},
      {"neighbours join one run with the fields of both",
       {{QStringLiteral("Ana"), 5, false}, {QStringLiteral("Bo"), 2, true}, start[2], start[3]},
       {{0, 1, {"seat", "vip"}}}},
      {"rows apart are announced apart",
       {{QStringLiteral("Ann"), 1, false}, start[1], start[2], {QStringLiteral("Di"), 8, false}},
       {{0, 0, {"name"}}, {3, 3, {"seat"}}}},
  };
  // A run's fields are the union over its rows. When Ana changes seat and Bo changes vip, rows 0
  // to 1 are announced once with both fields, although neither row changed both. Rows 0 and 3 have
  // unchanged rows between them and give two signals, lowest row first.
  for (const auto& c : cases) {
    RecordListModel<Guest> model;
    model.setRecords(start);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // A view told of one run may read any row: all hold their new records.
    bool toldEarly = false;
    // Compares all the rows at the moment of the signal. In the rows-apart case, storing and
    // announcing one run at a time would be caught here: at the signal for row 0, row 3 would
    // still hold seat 4.
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&] { toldEarly |= model.records() != c.next; });
    model.updateRecords(c.next);
    EXPECT_FALSE(toldEarly) << c.what;
    // A fatal check, since the loop below indexes the spy by the expected entries and would run
    // past its end if signals were lacking.
    ASSERT_EQ(changes.size(), static_cast<qsizetype>(c.announced.size())) << c.what;
    for (size_t i = 0; i < c.announced.size(); ++i) {
      const Announced& want = c.announced[i];
      EXPECT_EQ(changes[i][0].toModelIndex().row(), want.first) << c.what;
      EXPECT_EQ(changes[i][1].toModelIndex().row(), want.last) << c.what;
      // Both role lists are sorted before comparing, so the order in which a signal names its
      // fields is left open.
      QList<int> roles = changes[i][2].value<QList<int>>();
      std::sort(roles.begin(), roles.end());
      QList<int> wanted;
      for (const char* field : want.fields) wanted.push_back(roleOf(model, field));
      std::sort(wanted.begin(), wanted.end());
      EXPECT_EQ(roles, wanted) << c.what;
    }
  }
}
