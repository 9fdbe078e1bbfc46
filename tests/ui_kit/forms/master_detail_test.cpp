/*
 * Drives a KitMasterDetail through open, close, setWide, setHasRows and showRows and reads the
 * result back from pane, editor and selectedId. Editors come from one helper and are handed over
 * by unique_ptr, so the tests keep plain or guarded pointers to watch them afterwards. A closed or
 * replaced editor lives on until its deferred deletion is delivered, and since no event loop runs
 * here the tests deliver it by hand.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

#include "ui_kit/forms/master_detail.h"

namespace {

using Pane = KitMasterDetail::Pane;

// An editor of one name, loaded with a stored record: a cancel of an
// unchanged one closes it at once.
std::unique_ptr<FormEditor> nameEditor(const char* id) {
  auto form = std::make_unique<FormModel>(
      std::vector<FormFieldSpec>{{.key = "name", .kind = FormField::Kind::Text, .labelKey = "formsSave"}});
  // This id belongs to the record alone. The id that gets highlighted is the second argument of
  // open, so a test passes it separately.
  form->load(Json{{"id", id}, {"name", "Cash"}});
  return std::make_unique<FormEditor>(std::move(form), FormEditor::Options{});
}

// Without a running event loop, deleteLater takes effect only when DeferredDelete is asked for by
// type, as here.
void releaseClosedEditors() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(KitMasterDetailTest, AnEditorGoesOnItsOwnCloseAndAReplacedOneTakesNoOtherWithIt) {
  KitMasterDetail detail;
  detail.setWide(true);
  QSignalSpy closed(&detail, &KitMasterDetail::closed);
  EXPECT_EQ(detail.pane(), Pane::PlaceholderPane);

  auto first = nameEditor("1");
  // Taken before the move, which empties first. The guarded pointer turns null on destruction, so
  // closed and deleted can be told apart.
  const QPointer<FormEditor> replaced(first.get());
  detail.open(std::move(first), QStringLiteral("1"));
  EXPECT_EQ(detail.pane(), Pane::EditorPane);
  EXPECT_EQ(detail.selectedId(), "1");

  auto second = nameEditor("2");
  FormEditor* shown = second.get();
  detail.open(std::move(second), QStringLiteral("2"));
  EXPECT_EQ(detail.editor(), shown);
  EXPECT_EQ(detail.selectedId(), "2");
  // This has to be an assert: the cancel below goes through the pointer.
  ASSERT_FALSE(replaced.isNull()) << "a replaced editor goes once the event loop is back";
  // The replaced editor's own close, arriving late, leaves the open one.
  replaced->cancel();
  EXPECT_EQ(detail.editor(), shown);
  EXPECT_EQ(closed.count(), 0);
  releaseClosedEditors();
  EXPECT_TRUE(replaced.isNull());

  const QPointer<FormEditor> open(shown);
  shown->cancel();
  EXPECT_EQ(detail.editor(), nullptr);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_TRUE(detail.selectedId().isEmpty());
  EXPECT_EQ(detail.pane(), Pane::PlaceholderPane);
  releaseClosedEditors();
  EXPECT_TRUE(open.isNull());
}

TEST(KitMasterDetailTest, TheHighlightFollowsTheWideWindowOnly) {
  KitMasterDetail detail;
  detail.setWide(true);
  detail.open(nameEditor("1"), QStringLiteral("1"));
  detail.open(nameEditor("1"), QStringLiteral("1"));
  EXPECT_TRUE(detail.selectedId().isEmpty()) << "a second tap clears the highlight";
  EXPECT_EQ(detail.pane(), Pane::EditorPane) << "and still opens the editor";
  // Puts a highlight back, so that the open without an id has one to clear.
  detail.open(nameEditor("2"), QStringLiteral("2"));
  detail.open(nameEditor("new"));
  EXPECT_TRUE(detail.selectedId().isEmpty()) << "a record the list does not hold is not highlighted";

  detail.open(nameEditor("2"), QStringLiteral("2"));
  detail.setWide(false);
  EXPECT_TRUE(detail.selectedId().isEmpty()) << "a new layout starts without a highlight";
  EXPECT_EQ(detail.pane(), Pane::EditorPane);
  detail.open(nameEditor("3"), QStringLiteral("3"));
  EXPECT_TRUE(detail.selectedId().isEmpty()) << "a narrow window shows the editor over the list";
  detail.close();
  EXPECT_EQ(detail.pane(), Pane::ListPane);
  releaseClosedEditors();
}

// A section with a rows pane: the rows beside the list on a wide window
// and over it on a narrow one once shown, the editor over them, the rows
// again once the editor closes; a section without one is as before.
TEST(KitMasterDetailTest, ARowsPaneStandsBetweenTheListAndTheEditor) {
  struct Case {
    const char* name;
    bool hasRows;
    bool wide;
    bool rowsShown;
    Pane empty;  // no editor open
  };
  // Shown rows matter on a narrow window with a rows pane: there false gives ListPane and true
  // gives RowsPane. On a wide one both give RowsPane, and without a rows pane the flag is ignored
  // even when true.
  const Case cases[] = {
      {"wide with rows", true, true, false, Pane::RowsPane},
      {"wide with rows shown", true, true, true, Pane::RowsPane},
      {"narrow, rows not shown", true, false, false, Pane::ListPane},
      {"narrow, rows shown", true, false, true, Pane::RowsPane},
      {"wide without rows", false, true, true, Pane::PlaceholderPane},
      {"narrow without rows", false, false, true, Pane::ListPane},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitMasterDetail detail;
    QSignalSpy changed(&detail, &KitMasterDetail::changed);
    detail.setHasRows(c.hasRows);
    detail.setWide(c.wide);
    detail.showRows(c.rowsShown);
    EXPECT_EQ(detail.pane(), c.empty);
    // The setters above may already have sent notices, so the count is compared with this one and
    // not with zero.
    const int told = changed.count();
    detail.open(nameEditor("1"), QStringLiteral("1"));
    EXPECT_EQ(detail.pane(), Pane::EditorPane);
    detail.editor()->cancel();
    EXPECT_EQ(detail.pane(), c.empty) << "closing the editor shows what stood under it";
    EXPECT_GT(changed.count(), told);
    releaseClosedEditors();
  }
  KitMasterDetail detail;
  detail.setHasRows(true);
  detail.showRows(true);
  // Attached after the setup, so the count covers the way back alone.
  QSignalSpy changed(&detail, &KitMasterDetail::changed);
  detail.showRows(false);
  EXPECT_EQ(detail.pane(), Pane::ListPane) << "the way back shows the list again";
  EXPECT_EQ(changed.count(), 1);
  detail.showRows(false);
  EXPECT_EQ(changed.count(), 1) << "no change, no notice";
}

}  // namespace
