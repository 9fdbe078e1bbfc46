#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "data/sources/remote/remote_db.h"
#include "server/editor_row_cases.h"
#include "server/local_server_fixture.h"
#include "ui_kit/forms/form_model.h"

namespace editor_stale_write_test {

// Each kind of back-office row edited on a form whose save is the editor's
// write, from a client terminal of the venue's server: a save over another
// terminal's change is refused and said on the form, which keeps what was
// typed; read again, the same typing is stored.
class EditorFormOverLocalServerTest : public LocalServerFixture,
                                      public ::testing::WithParamInterface<EditorRowCase> {
 protected:
  void SetUp() override {
    LocalServerFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("is_server_on"), QStringLiteral("false"));
    setPref(QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    setPref(QStringLiteral("port"), QString::number(httpPort()));
    setPref(QStringLiteral("token"), token);
    RemoteDB::resetForTests();
  }
  void TearDown() override {
    RemoteDB::resetForTests();
    LocalServerFixture::TearDown();
  }

  Json heldRow(const EditorRowCase& c) {
    const Rows held = query(QStringLiteral("SELECT * FROM ") + QLatin1String(c.table) + QStringLiteral(" WHERE id = ?"),
                            Json::array({c.row["id"]}));
    return held.empty() ? Json() : held.front();
  }

  // The editor's form of the one column, saving through the case's write.
  std::unique_ptr<FormModel> form(const EditorRowCase& c, EditorWrites& writes, Json read) {
    FormFieldSpec field;
    field.key = QLatin1String(c.column);
    field.labelKey = QStringLiteral("formsSave");
    field.required = true;
    auto model = std::make_unique<FormModel>(std::vector<FormFieldSpec>{field});
    model->setSaver([&c, &writes](Json row) -> QCoro::Task<RowWriteOutcome> {
      const QString typed = json::text(row, c.column);
      co_return co_await c.save(writes, std::move(row), typed);
    });
    model->load(std::move(read));
    return model;
  }
};

TEST_P(EditorFormOverLocalServerTest, ASaveOverAnotherTerminalsChangeIsSaidOnTheFormAndStoredOnceReadAgain) {
  const EditorRowCase& c = GetParam();
  QStringList rights{QLatin1String(c.right)};
  for (const EditorAlongRow& along : c.along) rights << QLatin1String(along.right);
  grantRights(QStringLiteral("5"), rights);
  insert(QLatin1String(c.table), Json::array({c.row}));
  for (const EditorAlongRow& along : c.along) insert(QLatin1String(along.table), Json::array({along.row}));
  EditorWrites writes(false);
  std::unique_ptr<FormModel> mine = form(c, writes, heldRow(c));
  FormField* field = mine->field(QLatin1String(c.column));
  ASSERT_NE(field, nullptr);

  // The other terminal saves the row as it read it; the server stamps it.
  const Json answer = put(QStringLiteral("/update"), changedElsewhere(c, heldRow(c))).json();
  ASSERT_EQ(answer["message"], "success") << json::dump(answer).toStdString();

  field->setText(QStringLiteral("Typed here"));
  EXPECT_FALSE(run(mine->saveNow()));
  const QString said = mine->error() + field->shownError();
  EXPECT_TRUE(said.contains(QStringLiteral("changed since it was read"))) << said.toStdString();
  EXPECT_EQ(field->text(), QStringLiteral("Typed here")) << "what was typed stays on the form";
  EXPECT_EQ(json::text(heldRow(c), c.column), QStringLiteral("Changed elsewhere"))
      << "the other terminal's change stands";

  // Read again, the same typing is stored.
  mine->load(heldRow(c));
  field->setText(QStringLiteral("Typed here"));
  ASSERT_TRUE(run(mine->saveNow())) << mine->error().toStdString();
  EXPECT_EQ(json::text(heldRow(c), c.column), QStringLiteral("Typed here"));
  EXPECT_TRUE(mine->error().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BackOfficeRows, EditorFormOverLocalServerTest, ::testing::ValuesIn(editorRowCases()),
                         editorRowName<EditorRowCase>);

}  // namespace editor_stale_write_test
