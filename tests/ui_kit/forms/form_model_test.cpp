/*
 * Tests the form layer from a single field up to an editor page whose saves wait on a slow
 * machine. FormModel and FormField are checked for validation, dirty state and the row they hand
 * to a saver. GatedMachine then stands in for a back office: it stays in loading until a QTimer
 * gate fires, so a test decides whether an answer comes in time, late or after a cancel.
 * FormMachine turns the machine's states into a RowWriteOutcome, and linkFormWaits brings late
 * answers to the open FormEditor. Tests of list standing and required marks close the set.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorosignal.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <QCoreApplication>

#include <chrono>
#include <memory>

#include "core/async/next_emission.h"
#include "core/bloc/bloc.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"
#include "support/held_back_office.h"
#include "support/temp_profile.h"
#include "ui_kit/forms/form_editor.h"
#include "ui_kit/forms/form_machine.h"
#include "ui_kit/forms/form_model.h"
#include "ui_kit/forms/form_text_rule.h"
#include "ui_kit/lists/record_list_controller.h"

namespace {

// A tip preset's editor, small but with one field of each rule.
std::vector<FormFieldSpec> tipFields() {
  using Kind = FormField::Kind;
  // The bounds depend on the kind: for the text field "name" the maximum of 10 counts characters,
  // while for the number field "percent" 0 and 100 bound the value.
  return {
      {.key = "name", .kind = Kind::Text, .labelKey = "formsSave", .required = true, .maximum = 10},
      {.key = "percent", .kind = Kind::Number, .labelKey = "formsSave", .minimum = 0, .maximum = 100},
      {.key = "amount", .kind = Kind::Money, .labelKey = "formsSave"},
      {.key = "email",
       .kind = Kind::Text,
       .labelKey = "formsSave",
       .validator = std::make_shared<FieldInputValidator::String::Email>()},
      {.key = "type",
       .kind = Kind::Choice,
       .labelKey = "formsSave",
       .required = true,
       .choices = {{"1", "Percent"}, {"2", "Amount"}}},
      {.key = "is_default", .kind = Kind::Flag, .labelKey = "formsSave"},
      {.key = "day", .kind = Kind::Date, .labelKey = "formsSave"},
  };
}

Json storedTip() {
  // The columns differ in JSON type on purpose of the round trip: percent and type are numbers,
  // amount and is_default are texts. The columns id, dtedit and wp_id have no field in tipFields,
  // so they show whether the form carries along what it does not display.
  return Json{{"id", "7"},
              {"name", "Lunch"},
              {"percent", 10},
              {"amount", "2.50"},
              {"email", ""},
              {"type", 1},
              {"is_default", "0"},
              {"day", "2026-01-15 00:00:00"},
              {"dtedit", "2026-01-15 11:00:00"},
              {"wp_id", "3"}};
}

struct FieldCase {
  const char* key;
  const char* typed;
  bool valid;
};

TEST(FormModelTest, EachFieldChecksItsKindItsBoundsAndItsValidator) {
  FormModel form(tipFields());
  form.load(storedTip());
  ASSERT_TRUE(form.valid());
  // clang-format off
  const FieldCase cases[] = {
      {"name", "", false}, {"name", "   ", false}, {"name", "Dinner", true}, {"name", "Sunday brunch", false},
      {"percent", "", true}, {"percent", "abc", false}, {"percent", "inf", false}, {"percent", "1e3", false},
      {"percent", "-1", false}, {"percent", "0", true}, {"percent", "100", true}, {"percent", "100.5", false},
      {"percent", "12,5", true}, {"percent", ".5", true},
      {"amount", "3.75", true}, {"amount", "3.7.5", false},
      {"email", "", true}, {"email", "not an address", false}, {"email", "ada@example.com", true},
      {"day", "2026-02-30", false}, {"day", "2026-02-28", true}, {"day", "", true},
  };
  // clang-format on
  for (const FieldCase& c : cases) {
    FormField* field = form.field(QString::fromUtf8(c.key));
    ASSERT_NE(field, nullptr) << c.key;
    // All cases run on one form, each text replacing the one before. For example "Sunday brunch"
    // has 13 characters and fails the maximum of 10, "12,5" passes with a comma as decimal sign,
    // and "1e3" is refused although it could be read as a number.
    field->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(field->isValid(), c.valid) << c.key << " = \"" << c.typed << "\"";
    EXPECT_EQ(field->error().isEmpty(), c.valid) << c.key << ": a failed check says why";
  }
  FormField* type = form.field("type");
  // choose() takes a position in the list of choices, with -1 for none; position 1 is the second
  // choice, whose id is "2".
  type->choose(-1);
  EXPECT_FALSE(type->isValid()) << "a required choice needs one";
  type->choose(1);
  EXPECT_EQ(type->value().toString(), QStringLiteral("2"));
}

TEST(FormModelTest, AnErrorShowsOnceTheFieldIsEditedOrASaveIsTried) {
  FormModel form(tipFields());
  form.load(Json::object());  // a new record: the required name is empty
  FormField* name = form.field("name");
  EXPECT_FALSE(form.valid());
  EXPECT_TRUE(name->shownError().isEmpty()) << "a new form is not red before the operator did anything";
  int saved = 0;
  // This saver would report success at once, so a false result from saveNow can come from the
  // form's own checks alone.
  form.setSaver([&saved](Json) -> QCoro::Task<RowWriteOutcome> {
    ++saved;
    co_return RowWriteOutcome::storedAs(Json::object());
  });
  // Trying to save counts as a check of the whole form: the untouched name now shows its error,
  // and the form gets a message of its own.
  EXPECT_FALSE(run(form.saveNow()));
  EXPECT_EQ(saved, 0) << "an invalid form is never handed on";
  EXPECT_FALSE(name->shownError().isEmpty());
  EXPECT_FALSE(form.error().isEmpty());
}

// A field checked by a rule of its editor that reads more than the field
// (a limit set elsewhere), its text shaped as typed.
TEST(FormFieldTest, AnEditorsOwnCheckFollowsWhatItReadsAndAFilledTextShowsItsErrorAsBefore) {
  int limit = 5;
  FormFieldSpec spec;
  // The rule reads `limit` by reference, so the test can change the outcome without touching the
  // field.
  spec.check = [&limit](const QString& text) -> std::optional<QString> {
    if (text.size() > limit) return QStringLiteral("too long");
    return std::nullopt;
  };
  spec.shape = [](const QString& text) { return text.toUpper(); };
  FormField field(spec);

  // fill() is the editor's way in and setText() the operator's: both replace the text and check
  // it, but fill() skips the shape function and does not count as an edit.
  field.fill(QStringLiteral("abcdef"));
  EXPECT_EQ(field.text(), QStringLiteral("abcdef")) << "a text the editor sets is kept unshaped";
  EXPECT_EQ(field.error(), QStringLiteral("too long"));
  EXPECT_TRUE(field.shownError().isEmpty()) << "a filled text is no edit: nothing shows yet";

  // The text has six characters, so it passes a limit of 10 and fails limits of 5 and 3;
  // validate() has to run the rule again and not reuse the earlier result.
  limit = 10;
  EXPECT_TRUE(field.validate()) << "a Next checks again against what the rule reads now";
  limit = 3;
  EXPECT_FALSE(field.validate());
  EXPECT_EQ(field.shownError(), QStringLiteral("too long")) << "once checked, the error shows";

  field.fill(QStringLiteral("abcdefg"));
  EXPECT_EQ(field.shownError(), QStringLiteral("too long")) << "a shown error stays shown through a fill";
  // Two characters are within the limit of 3, so the edit both shapes the text and clears the
  // error shown before.
  field.setText(QStringLiteral("ab"));
  EXPECT_EQ(field.text(), QStringLiteral("AB")) << "a typed text is shaped";
  EXPECT_TRUE(field.shownError().isEmpty());
}

TEST(FormModelTest, DirtyRevertAndTheSavedRowKeepTheStoredFormOfEachColumn) {
  FormModel form(tipFields());
  QSignalSpy changed(&form, &FormModel::changed);
  form.load(storedTip());
  EXPECT_FALSE(form.dirty());
  // The column holds a date with a time, but the field shows the date alone. The untouched field
  // must still give back the full stored text, or the row comparison that follows would fail.
  EXPECT_EQ(form.field("day")->text(), QStringLiteral("2026-01-15"));
  EXPECT_EQ(form.row(), storedTip()) << "a clean form hands back the row as it was read";

  form.field("percent")->setText("12,5");
  form.field("amount")->setText("3");
  form.field("type")->chooseId("2");
  form.field("is_default")->setChecked(true);
  EXPECT_TRUE(form.dirty());
  EXPECT_GT(changed.size(), 0);
  // Every edited value goes back in the JSON type its column was loaded with: "12,5" becomes the
  // number 12.5 because percent was a number, while "3" stays a text because amount was "2.50".
  // The flag follows the same rule and turns from "0" into "1".
  const Json row = form.row();
  EXPECT_EQ(row["percent"], 12.5) << "a number column stays a number";
  EXPECT_EQ(row["amount"], "3") << "a text column stays a text";
  EXPECT_EQ(row["type"], 2);
  EXPECT_EQ(row["is_default"], "1");
  EXPECT_EQ(row["dtedit"], "2026-01-15 11:00:00") << "the change time read goes with the change";
  EXPECT_EQ(row["wp_id"], "3") << "columns the form does not show are kept";

  // Typing a value back makes the field clean again.
  form.field("amount")->setText("2.50");
  EXPECT_FALSE(form.field("amount")->dirty());

  // Three edits are still open at this point, in percent, type and is_default; the revert has to
  // undo them all for the row to equal the stored one again.
  form.revert();
  EXPECT_FALSE(form.dirty());
  EXPECT_EQ(form.field("percent")->text(), QStringLiteral("10"));
  EXPECT_EQ(form.row(), storedTip());
}

TEST(FormModelTest, ARefusalShowsOnTheFieldItNamesElseOnTheFormAndTheStoredRowIsHeldAfter) {
  FormModel form(tipFields());
  form.load(storedTip());
  // The saver captures `next` by reference and answers with whatever it holds at the time, so each
  // later assignment sets the outcome of the following save.
  RowWriteOutcome next = RowWriteOutcome::refused("UNIQUE constraint failed: s_tips.name");
  std::vector<Json> handed;
  form.setSaver([&](Json row) -> QCoro::Task<RowWriteOutcome> {
    handed.push_back(row);
    co_return next;
  });
  form.field("name")->setText("Dinner");
  EXPECT_FALSE(run(form.saveNow()));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0]["name"], "Dinner");
  // The refusal carries no separate column here; the form finds the field from "s_tips.name"
  // within the text.
  EXPECT_EQ(form.field("name")->shownError(), QStringLiteral("UNIQUE constraint failed: s_tips.name"));
  EXPECT_TRUE(form.error().isEmpty());
  EXPECT_TRUE(form.dirty()) << "a refused change stays as typed";
  form.field("name")->setText("Dinner 2");
  EXPECT_TRUE(form.field("name")->shownError().isEmpty()) << "the next edit clears the refusal";

  next = RowWriteOutcome::refused("s_tips 7 changed since it was read");
  EXPECT_FALSE(run(form.saveNow()));
  // This text names the table and the record but no column of the form, so the message goes to the
  // form as a whole.
  EXPECT_EQ(form.error(), QStringLiteral("s_tips 7 changed since it was read"));
  next = RowWriteOutcome::refused("");
  EXPECT_FALSE(run(form.saveNow()));
  EXPECT_FALSE(form.error().isEmpty()) << "a refusal without text still says the save failed";

  // The row of the last attempt comes back with a newer change time, as storage would return it.
  // The form has to adopt this row, since sending the old dtedit again would look like a change to
  // an outdated record.
  Json stored = handed.back();
  stored["dtedit"] = "2026-01-15 12:00:00";
  next = RowWriteOutcome::storedAs(stored);
  QSignalSpy saved(&form, &FormModel::saved);
  EXPECT_TRUE(run(form.saveNow()));
  EXPECT_EQ(saved.size(), 1);
  EXPECT_FALSE(form.dirty());
  EXPECT_TRUE(form.error().isEmpty());
  EXPECT_EQ(form.row()["dtedit"], "2026-01-15 12:00:00") << "the next change starts from the stored row";
}

TEST(FormModelTest, ANewRecordIsCreatedAndOnlyAStoredOneCanBeRemoved) {
  FormModel form(tipFields());
  // The row has no id, and that is what makes the form treat it as a new record.
  form.load(Json{{"name", "Tea"}, {"type", "1"}});
  EXPECT_TRUE(form.creating());
  int removals = 0;
  form.setRemover([&](QString id) -> QCoro::Task<RowWriteOutcome> {
    ++removals;
    co_return id == "7" ? RowWriteOutcome::storedAs(Json{{"id", "7"}}) : RowWriteOutcome::refused("");
  });
  // Without an id there is nothing to remove, so the form answers false by itself and the remover
  // is not called.
  EXPECT_FALSE(run(form.removeNow()));
  EXPECT_EQ(removals, 0);

  form.load(storedTip());
  EXPECT_FALSE(form.creating());
  QSignalSpy removed(&form, &FormModel::removed);
  EXPECT_TRUE(run(form.removeNow()));
  EXPECT_EQ(removed.size(), 1);
}

// An editor's machine that holds each write until its gate fires, as a
// machine waiting on the back office does; several pages may share it.
struct GatedSave {
  // Makes the machine end in failed with the message "taken" instead of storing.
  bool refuse = false;
  // The column named by a refusal; when it is empty, the refusal belongs to the form and not to
  // one field.
  QString column;
  // The machine goes back to idle at once after its end.
  bool rest = false;
};
struct GatedRemove {};
using GatedEvent = std::variant<GatedSave, GatedRemove>;
// loading is the state a write waits through; saved, removed and failed are its ends, and idle is
// both the start and the state the machine may rest in afterwards.
enum class GatedStatus { idle, loading, saved, removed, failed };
struct GatedState {
  GatedStatus status = GatedStatus::idle;
  QString message;
  QString column;
  // Counts the saves that were stored. Loading, refusals and removals carry it over unchanged, so
  // a test can tell whether a second save really reached the machine.
  int writes = 0;
  bool operator==(const GatedState&) const = default;
};

class GatedMachine : public Bloc<GatedEvent, GatedState> {
 public:
  // The gate is borrowed, so it has to outlive the machine; the tests and page structs declare it
  // first.
  explicit GatedMachine(QTimer* gate) : Bloc(GatedState{}), gate_(gate) {
    on<GatedSave>(&GatedMachine::onSave);
    on<GatedRemove>(&GatedMachine::onRemove);
  }
  QString name() const override { return QStringLiteral("GatedMachine"); }

 private:
  QCoro::Task<> onSave(const GatedSave& event, Emit& emitter) {
    // The event is copied because it is read again after the wait, and a reference parameter does
    // not keep its object alive while a coroutine is suspended.
    const GatedSave save = event;
    const int writes = emitter.state().writes;
    emitter(GatedState{GatedStatus::loading, {}, {}, writes});
    // This waits for the next timeout, so one fired before the handler gets here would not count.
    // That is why the gate is started after the write has begun.
    co_await nextEmission(gate_, &QTimer::timeout);
    // The wait may end after the emitter has been closed, and nothing may be emitted then.
    if (!emitter.isActive()) co_return;
    if (save.refuse) {
      emitter(GatedState{GatedStatus::failed, QStringLiteral("taken"), save.column, writes});
    } else {
      emitter(GatedState{GatedStatus::saved, {}, {}, writes + 1});
    }
    // The idle state follows the end with no wait between them. The count is read from the emitter
    // again because a stored save has just raised it; the local `writes` would put the old number
    // back.
    if (save.rest) emitter(GatedState{GatedStatus::idle, {}, {}, emitter.state().writes});
  }
  QCoro::Task<> onRemove(const GatedRemove&, Emit& emitter) {
    emitter(GatedState{GatedStatus::loading, {}, {}, emitter.state().writes});
    co_await nextEmission(gate_, &QTimer::timeout);
    if (emitter.isActive()) emitter(GatedState{GatedStatus::removed, {}, {}, emitter.state().writes});
  }
  QTimer* gate_;
};

// Tells FormMachine how to read GatedState: which state means that the answer is still to come,
// and how a refusal turns into an outcome with its message and column. The state that means
// success is not given here but with each write.
FormMachine<GatedMachine>::Ends gatedEnds() {
  return {
      .pending = [](const GatedState& state) { return state.status == GatedStatus::loading; },
      .refusal = [](const GatedState& state) { return RowWriteOutcome::refused(state.message, state.column); },
  };
}

// Hands `task` to the form's saver: the gate opens only once the write waits.
QCoro::Task<RowWriteOutcome> openedLater(QTimer& gate, QCoro::Task<RowWriteOutcome> task) {
  // QCoro tasks start as soon as they are called, so `task` has already run up to its first wait
  // when it arrives here. The zero timer fires on a later pass of the event loop, after that
  // point.
  gate.start(0);
  co_return co_await std::move(task);
}

struct MachineWriteCase {
  const char* what;
  bool refuse;
  const char* column;
  bool stored;
  const char* refusedField;  // the field that shows the refusal; "" the form
};

TEST(FormMachineTest, AWriteIsStoredOnlyOnTheEndItWaitsForAndARefusalLandsOnItsField) {
  // clang-format off
  const MachineWriteCase cases[] = {
      {"the machine stored the row", false, "", true, ""},
      {"the machine refused the name", true, "name", false, "name"},
      {"the machine refused naming no column", true, "", false, ""},
  };
  // clang-format on
  for (const MachineWriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    QTimer gate;
    // With a single-shot timer, one start releases one write; the next write needs a start of its
    // own.
    gate.setSingleShot(true);
    auto machine = std::make_shared<GatedMachine>(&gate);
    FormMachine<GatedMachine> writes(machine, gatedEnds());
    FormModel form(tipFields());
    form.load(storedTip());
    form.field("name")->setText("Dinner");
    form.setSaver([&](Json row) {
      // The row is handed to write() beside the event, and it comes back in the outcome as the
      // stored row once the machine reaches saved. The form then takes it as its loaded row.
      return openedLater(gate, writes.write(GatedSave{c.refuse, QString::fromLatin1(c.column)}, GatedStatus::saved,
                                            std::move(row)));
    });
    EXPECT_EQ(run(form.saveNow()), c.stored);
    EXPECT_EQ(machine->state().writes, c.stored ? 1 : 0);
    const QString fieldError = form.field("name")->error();
    if (c.stored) {
      EXPECT_EQ(form.loadedRow()["name"], "Dinner") << "the form holds the row it handed the machine";
      EXPECT_TRUE(form.error().isEmpty());
    } else if (QString::fromLatin1(c.refusedField) == "name") {
      EXPECT_EQ(fieldError, "taken");
      EXPECT_EQ(form.field("name")->text(), "Dinner") << "a refused form keeps what was typed";
    } else {
      EXPECT_TRUE(fieldError.isEmpty());
      EXPECT_EQ(form.error(), "taken");
    }
  }
}

TEST(FormMachineTest, APageTakesTheAnswerToItsOwnEventNotTheEndAnotherPageLeft) {
  QTimer gate;
  gate.setSingleShot(true);
  auto machine = std::make_shared<GatedMachine>(&gate);
  // Another page of the same machine was refused: its end stands as the state.
  {
    // The first page lives in a scope of its own, but the machine is shared and keeps the failed
    // state after that page is gone.
    FormMachine<GatedMachine> other(machine, gatedEnds());
    const RowWriteOutcome refused =
        run(openedLater(gate, other.write(GatedSave{true, "name"}, GatedStatus::saved, Json::object())));
    ASSERT_FALSE(refused.ok);
  }
  ASSERT_EQ(machine->state().status, GatedStatus::failed);
  FormMachine<GatedMachine> mine(machine, gatedEnds());
  // The machine still stands in failed when this write begins. Taking the current state as the
  // answer would report the other page's refusal, so the write has to wait for the end that
  // follows its own loading.
  const RowWriteOutcome stored =
      run(openedLater(gate, mine.write(GatedSave{}, GatedStatus::saved, Json{{"id", "7"}})));
  EXPECT_TRUE(stored.ok);
  EXPECT_EQ(stored.stored, (Json{{"id", "7"}}));
  // A test of the state serves where one status is not enough.
  const RowWriteOutcome removed = run(openedLater(
      gate, mine.write(GatedRemove{}, [](const GatedState& s) { return s.status == GatedStatus::removed; },
                       Json("7"))));
  // Before the removal the machine stood in saved, an end of another kind, so the given test of
  // the state has to see removed itself.
  EXPECT_TRUE(removed.ok);
}

// A machine that rests in idle right after its end: the write reads the end
// it passed, stored or refused, not the idle it rests in.
TEST(FormMachineTest, AMachineThatPassesItsEndOnItsWayToIdleAnswersWithThatEnd) {
  struct Case {
    const char* what;
    bool refuse;
    bool stored;
  };
  for (const Case c : {Case{"stored, then idle", false, true}, Case{"refused, then idle", true, false}}) {
    SCOPED_TRACE(c.what);
    QTimer gate;
    gate.setSingleShot(true);
    auto machine = std::make_shared<GatedMachine>(&gate);
    FormMachine<GatedMachine>::Ends ends = gatedEnds();
    // With firstEnd the write answers with the first state after pending. By the time the waiting
    // code looks at the machine it may already be idle, which says neither stored nor refused.
    ends.firstEnd = true;
    FormMachine<GatedMachine> writes(machine, std::move(ends));
    FormModel form(tipFields());
    form.load(storedTip());
    form.field("name")->setText("Dinner");
    form.setSaver([&](Json row) {
      GatedSave save{c.refuse, QStringLiteral("name"), true};
      return openedLater(gate, writes.write(save, GatedStatus::saved, std::move(row)));
    });
    EXPECT_EQ(run(form.saveNow()), c.stored);
    EXPECT_EQ(machine->state().status, GatedStatus::idle) << "the machine rests";
    EXPECT_EQ(form.field("name")->error(), c.stored ? QString() : QStringLiteral("taken"));
    // The next write reads its own end, not the one before.
    form.field("name")->setText("Supper");
    form.setSaver([&](Json row) {
      return openedLater(gate, writes.write(GatedSave{false, {}, true}, GatedStatus::saved, std::move(row)));
    });
    // This save succeeds in both cases, so neither a stored answer nor a refusal of the first
    // write may be carried over into the second.
    EXPECT_TRUE(run(form.saveNow()));
  }
}

// A write past the wait gives the page back; its late answer decides the
// next write: a stored one keeps the page's writes refused (a new record
// would be added twice), a refusal lets the next write through.
TEST(FormMachineTest, ALateStoredAnswerKeepsThePagesWritesRefusedAndALateRefusalFreesThem) {
  struct Wait {
    // answerWait is static and shared by every form in the process, so the old value is kept and
    // put back when the test ends, including when an ASSERT leaves it early.
    std::chrono::milliseconds was = FormWrites::answerWait;
    Wait() { FormWrites::answerWait = std::chrono::milliseconds(30); }
    ~Wait() { FormWrites::answerWait = was; }
  } shortWait;
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const bool lateRefusal : {false, true}) {
    SCOPED_TRACE(lateRefusal ? "a late refusal" : "a late stored answer");
    QTimer gate;
    gate.setSingleShot(true);
    auto machine = std::make_shared<GatedMachine>(&gate);
    FormMachine<GatedMachine> page(machine, gatedEnds());
    // The gate is not started, so the 30 ms run out and the write gives up with the time-out text,
    // while the machine stays in loading with the event still in hand.
    const RowWriteOutcome first = run(page.write(GatedSave{lateRefusal, QString()}, GatedStatus::saved, Json::object()));
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.refusal, rowWriteTimedOutText());
    // Now the machine gets its end although no write is waiting for it any more; this is the late
    // answer.
    gate.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine->state().status != GatedStatus::loading; }, 5000));
    const RowWriteOutcome next = run(openedLater(gate, page.write(GatedSave{}, GatedStatus::saved, Json::object())));
    // The count is 1 in both branches for different reasons. After a late refusal it comes from
    // the second write, the first having stored nothing; after a late stored answer it comes from
    // the first, and the second was turned away before it reached the machine.
    if (lateRefusal) {
      EXPECT_TRUE(next.ok) << next.refusal.toStdString();
      EXPECT_EQ(machine->state().writes, 1);
    } else {
      EXPECT_FALSE(next.ok);
      EXPECT_EQ(next.refusal, QStringLiteral("The back office has now stored the last save. Open the record again from the list to change it."));
      EXPECT_EQ(machine->state().writes, 1) << "the record is stored once";
    }
  }
}

// An editor page over a gated machine, linked as the editors link theirs.
struct GatedEditor {
  // The order of the members matters, since they are destroyed from the last to the first: the
  // editor's saver uses `writes`, that uses the machine, and the machine points to the gate.
  QTimer gate;
  std::shared_ptr<GatedMachine> machine;
  FormMachine<GatedMachine> writes;
  std::unique_ptr<FormEditor> editor;
  int closes = 0;
  bool refuse = false;

  GatedEditor() : machine(std::make_shared<GatedMachine>(&gate)), writes(machine, gatedEnds()) {
    gate.setSingleShot(true);
    auto form = std::make_unique<FormModel>(tipFields());
    form->load(storedTip());
    // `refuse` is read when a save runs and not when the page is built, so a test can set it after
    // construction.
    form->setSaver([this](Json row) { return writes.write(GatedSave{refuse, QString()}, GatedStatus::saved, std::move(row)); });
    FormEditor::Options options;
    options.close = [this] { ++closes; };
    editor = std::make_unique<FormEditor>(std::move(form), std::move(options));
    // Without this link the writes would know of a late answer but the editor would not; it also
    // gives the editor's Cancel a wait to stop.
    linkFormWaits(writes, *editor);
  }
  FormModel& form() { return *editor->form(); }
  // Opens the gate for a write that has already been given up, waits until the machine leaves
  // loading, and lets pending events run so that the news reaches the form. A failed ASSERT in
  // here ends this helper and not the calling test.
  void answerLate() {
    gate.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine->state().status != GatedStatus::loading; }, 5000));
    QCoreApplication::processEvents();
  }
};

const QString kStoredLate =
    QStringLiteral("The back office has now stored the last save. Open the record again from the list to change it.");
const QString kStillWaiting = QStringLiteral("The last save has had no answer yet. Try again once it has.");

// A save past the wait shows the time-out's message; once the late answer
// comes the form says what became of the save, without waiting for the
// next one: stored after all (news, not a failure), or the machine's
// refusal.
TEST(FormEditorWaitTest, ALateAnswerIsToldOnTheFormAsItComes) {
  ShortFormWait shortWait(std::chrono::milliseconds(30));
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* what;
    bool refuse;
    QString told;
    // Tells news from failure: a save stored after all is a notice, a refusal is not, though both
    // are read from the form's error().
    bool notice;
  };
  const Case cases[] = {
      {"stored late", false, kStoredLate, true},
      {"refused late", true, QStringLiteral("taken"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GatedEditor page;
    page.refuse = c.refuse;
    page.form().field("name")->setText("Dinner");
    EXPECT_FALSE(run(page.form().saveNow()));
    EXPECT_EQ(page.form().error(), rowWriteTimedOutText());
    EXPECT_FALSE(page.form().notice()) << "the time-out is a failure";
    page.answerLate();
    EXPECT_EQ(page.form().error(), c.told);
    EXPECT_EQ(page.form().notice(), c.notice);
    EXPECT_EQ(page.form().field("name")->text(), "Dinner") << "what was typed stays";
    EXPECT_EQ(page.form().dirty(), c.refuse) << "a stored save leaves nothing to lose";
    // A save stored in time could close the page, but a late one must leave it open with its
    // message.
    EXPECT_EQ(page.closes, 0);
  }
}

// Cancel during a save ends the wait at once: the form comes back as typed
// with the word that the save still waits, the page stays; the late answer
// is told when it comes. With nothing to stop, Cancel does nothing while it
// saves, as before.
TEST(FormEditorWaitTest, CancelDuringASaveStopsWaitingAndKeepsThePage) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  ASSERT_GE(FormWrites::answerWait, std::chrono::seconds(5)) << "the forms' own wait";
  GatedEditor page;
  EXPECT_TRUE(page.editor->canStopWaiting());
  page.form().field("name")->setText("Dinner");
  bool ended = false;
  bool stored = true;
  // The save runs beside the test, which goes on while it waits. The lambda has to stay alive as
  // long as the coroutine does, because the captured references live in the lambda object and not
  // in the coroutine.
  auto saving = [&]() -> QCoro::Task<> {
    stored = co_await page.form().saveNow();
    ended = true;
  };
  QCoro::Task<> running = saving();
  // The task has run up to its wait at the call, so the form is already saving before the event
  // loop turns once.
  ASSERT_TRUE(page.form().saving());
  QElapsedTimer waited;
  waited.start();
  page.editor->cancel();
  // The gate is still shut and the forms' own wait is at least five seconds, so an end within two
  // seconds can come from the cancel alone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 2000)) << "the wait ends before the forms' wait would";
  EXPECT_LT(waited.elapsed(), 2000);
  EXPECT_FALSE(stored);
  EXPECT_FALSE(page.form().saving());
  EXPECT_EQ(page.form().error(), kStillWaiting);
  EXPECT_EQ(page.form().field("name")->text(), "Dinner");
  EXPECT_EQ(page.closes, 0) << "the page stays";
  EXPECT_EQ(page.machine->state().status, GatedStatus::loading) << "the machine still works on the save";

  // Cancel ended the waiting and not the write: once the gate opens, the machine stores the row
  // and the form learns of it.
  page.answerLate();
  EXPECT_EQ(page.form().error(), kStoredLate);
  EXPECT_EQ(page.machine->state().writes, 1);
}

// A master-detail page: one editor after another over the same writes,
// each linked as it opens, the page's passing words beside them.
struct GatedMasterDetail {
  QTimer gate;
  std::shared_ptr<GatedMachine> machine;
  FormMachine<GatedMachine> writes;
  std::unique_ptr<FormEditor> editor;
  // Collects the words told in passing, for late answers whose own editor is no longer the one
  // open.
  QStringList passing;

  GatedMasterDetail() : machine(std::make_shared<GatedMachine>(&gate)), writes(machine, gatedEnds()) {
    gate.setSingleShot(true);
  }
  // Opens the next record, in place of the one open.
  FormModel& open() {
    auto form = std::make_unique<FormModel>(tipFields());
    form->load(storedTip());
    form->setSaver([this](Json row) { return writes.write(GatedSave{}, GatedStatus::saved, std::move(row)); });
    // The assignment destroys the editor opened before together with its form, so a reference from
    // an earlier open() must not be used after this.
    editor = std::make_unique<FormEditor>(std::move(form), FormEditor::Options{});
    linkFormWaits(writes, *editor, [this](const QString& said) { passing << said; });
    return *editor->form();
  }
  // Saves `name` typed into `form`; `answered` opens the gate once it waits.
  bool save(FormModel& form, const char* name, bool answered = false) {
    form.field("name")->setText(QString::fromUtf8(name));
    return run([&]() -> QCoro::Task<bool> {
      // The save starts here and is awaited further down, which leaves room to start the gate once
      // the write is waiting. The lambda is a temporary, but it lives until run() has finished the
      // task.
      QCoro::Task<bool> saving = form.saveNow();
      if (answered) gate.start(0);
      co_return co_await std::move(saving);
    }());
  }
  void answerLate() {
    gate.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine->state().status != GatedStatus::loading; }, 5000));
    QCoreApplication::processEvents();
  }
};

// One late stored save holds back the writes of its own editor only: the
// next record opened on the page saves, the late answer is told on the
// editor that sent it while it is open, in passing once another took its
// place, and never on the other.
TEST(FormMachineTest, ALateStoredSaveHoldsBackItsOwnEditorNotTheNextOneOfTheSamePage) {
  ShortFormWait shortWait(std::chrono::milliseconds(30));
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const bool nextOpenedFirst : {false, true}) {
    SCOPED_TRACE(nextOpenedFirst ? "the next record opened before the answer" : "answered on its own editor");
    GatedMasterDetail page;
    FormModel* first = &page.open();
    // The gate stays shut, so this save times out after 30 ms and leaves the machine owing an
    // answer.
    EXPECT_FALSE(page.save(*first, "Dinner"));
    EXPECT_EQ(first->error(), rowWriteTimedOutText());
    if (nextOpenedFirst) {
      FormModel& next = page.open();
      // The machine is still busy with the first save, so this one is turned away at once and does
      // not reach it.
      EXPECT_FALSE(page.save(next, "Brunch"));
      EXPECT_EQ(next.error(), kStillWaiting) << "no second write beside the owed one";
      page.answerLate();
      EXPECT_EQ(page.passing, QStringList{kStoredLate});
      // The message that the last save is still waiting has lost its ground with the late answer,
      // so it is taken off; the stored text itself belongs to the first editor and does not appear
      // here.
      EXPECT_TRUE(next.error().isEmpty()) << next.error().toStdString();
      EXPECT_TRUE(next.dirty()) << "the next editor's typing is not taken for stored";
    } else {
      page.answerLate();
      EXPECT_EQ(first->error(), kStoredLate);
      EXPECT_TRUE(page.passing.isEmpty());
      EXPECT_FALSE(page.save(*first, "Supper"));
      EXPECT_EQ(first->error(), kStoredLate) << "its own editor opens the record again";
      // Opening a record anew gives an editor without the late save on its account, so the save
      // that follows is let through.
      page.open();
    }
    FormModel& next = *page.editor->form();
    // With 30 ms a slow run could time out before the gate fires, so the wait is raised for this
    // save and set back below for the second pass of the loop.
    FormWrites::answerWait = std::chrono::seconds(10);  // answered at once from here on
    EXPECT_TRUE(page.save(next, "Brunch", true)) << next.error().toStdString();
    // The two are the late "Dinner" and this last save; the attempts turned away in between are
    // not counted.
    EXPECT_EQ(page.machine->state().writes, 2);
    FormWrites::answerWait = std::chrono::milliseconds(30);
  }
}

TEST(FormMachineTest, AWriteEndsWhenItsPageWentAwayWhileItWaited) {
  QTimer gate;
  gate.setSingleShot(true);
  auto machine = std::make_shared<GatedMachine>(&gate);
  // Held by pointer so that the page can be destroyed in the middle of its write.
  auto page = std::make_unique<FormMachine<GatedMachine>>(machine, gatedEnds());
  QCoro::Task<RowWriteOutcome> pending = page->write(GatedSave{}, GatedStatus::saved, Json::object());
  // The write is suspended at this point, and the machine lives on through the test's own pointer.
  // After the gate opens the coroutine must finish without touching the page that is gone, and
  // still answer with the stored outcome.
  page.reset();
  EXPECT_TRUE(run(openedLater(gate, std::move(pending))).ok);
  EXPECT_EQ(machine->state().writes, 1);
}

}  // namespace

TEST(FormModelTest, ANotBlankFieldRefusesBlanksWithItsOwnMessageAndTakesAnyOtherText) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  FormModel form({FormTextRule::notBlankField(QStringLiteral("name"), QStringLiteral("formsSave"), u"requiredField")});
  FormField* name = form.field(QStringLiteral("name"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->spec().labelKey, QStringLiteral("formsSave"));
  struct Case {
    const char* typed;
    bool valid;
  };
  // A text of blanks or tabs counts as empty, while " a " passes with its outer blanks, since one
  // other character is enough.
  const Case cases[] = {{"", false}, {"   ", false}, {"\t", false}, {" a ", true}, {"Card", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    name->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(name->isValid(), c.valid);
    // The message has to be the translation of the key given to the rule, not a general text of
    // the form.
    EXPECT_EQ(name->error(), c.valid ? QString() : AppLocalizations::instance().text(u"requiredField"));
  }
}

// The required mark shows on a field the form refuses left empty, whether
// its table says so or its own checks refuse the empty text; a field that
// takes the empty text shows none.
TEST(FormFieldTest, TheRequiredMarkShowsOnEveryFieldThatRefusesTheEmptyText) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  FormFieldSpec hidden = FormTextRule::notBlankField(QStringLiteral("hidden"), QString(), u"requiredField");
  // Being hidden does not change the answer: required() speaks of what the field accepts and not
  // of whether it is on show.
  hidden.visible = false;
  FormFieldSpec checked{.key = "checked"};
  checked.check = [](const QString& text) -> std::optional<QString> {
    if (text.isEmpty()) return QStringLiteral("say something");
    return std::nullopt;
  };
  // The empty text has length 0, which is not above 3, so this check lets it pass and the field
  // gets no mark although it has a check of its own.
  FormFieldSpec longEnough{.key = "long", .check = [](const QString& text) -> std::optional<QString> {
    if (text.size() > 3) return QStringLiteral("too long");
    return std::nullopt;
  }};
  struct Case {
    FormFieldSpec spec;
    bool marked;
  };
  // The mark can come from the required flag, from a validator or from a check. In the last two
  // the flag is unset, so the answer has to come from how the rule treats an empty text; the email
  // validator accepts it and gives no mark.
  const Case cases[] = {
      {{.key = "flagged", .required = true}, true},
      {FormTextRule::notBlankField(QStringLiteral("notBlank"), QString(), u"requiredField"), true},
      {{.key = "rule", .validator = FormTextRule::notBlank(u"requiredField")}, true},
      {checked, true},
      {hidden, true},
      {{.key = "email", .validator = std::make_shared<FieldInputValidator::String::Email>()}, false},
      {longEnough, false},
      {{.key = "price", .kind = FormField::Kind::Money}, false},
      {{.key = "plain"}, false},
  };
  for (const Case& c : cases) {
    FormField field(c.spec);
    EXPECT_EQ(field.required(), c.marked) << c.spec.key.toStdString();
  }
}

// A page that tells a list as loading, loaded or failed reads each state of
// the list machine so: a read again over shown records is loading, an empty
// read is loaded.
TEST(FormModelTest, AListStandsLoadingLoadedOrFailedByItsStatusAndItsReadAgain) {
  // A local enum shows that listStandingOf hands back values of the caller's own type, chosen from
  // the three passed in.
  enum class Standing { loading, loaded, failed };
  struct Case {
    RecordListStatus status;
    bool refreshing;
    Standing standing;
  };
  const Case cases[] = {
      {RecordListStatus::loading, false, Standing::loading}, {RecordListStatus::ready, false, Standing::loaded},
      {RecordListStatus::empty, false, Standing::loaded},    {RecordListStatus::failed, false, Standing::failed},
      {RecordListStatus::ready, true, Standing::loading},    {RecordListStatus::failed, true, Standing::loading},
  };
  for (const Case& c : cases) {
    RecordListState<int> state;
    state.status = c.status;
    // A running read again outweighs the status: ready and failed give loaded and failed when it
    // is off, but both give loading when it is on.
    state.refreshing = c.refreshing;
    EXPECT_EQ(listStandingOf(state, Standing::loading, Standing::loaded, Standing::failed), c.standing)
        << static_cast<int>(c.status) << " " << c.refreshing;
  }
}
