#include <gtest/gtest.h>

#include <QTest>

#include "core/l10n/app_localizations.h"
#include "data/repositories/partner_portal_merchant_repository.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/merchants/edit_merchant_controller.h"
#include "support/back_office_fixture.h"

namespace {

const QString kMerchantUpdate = QStringLiteral("/api/v1.9/partner/account/update");
const QString kMerchantRemoval = QStringLiteral("/api/v1.9/partner/account/remove");

// The editor of north.diner (11) over the simulated back office.
class EditMerchantControllerTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
    bloc = std::make_shared<MerchantBloc>(
        11, std::make_shared<MerchantRepositoryImpl>(std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared)));
    EditMerchantController::Services s;
    s.bloc = bloc;
    s.confirm = [this](QString message, qreal) -> QCoro::Task<bool> {
      asked << message;
      co_return consent;
    };
    s.close = [this] { ++closes; };
    s.reloadCatalogue = [this] { ++reloads; };
    s.snack = [this](const QString& text) { told << text; };
    editor = std::make_unique<EditMerchantController>(std::move(s));
    bloc->add(MerchantReload{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled() && editor->status() == EditMerchantController::Status::Form; }, 5'000));
  }
  void TearDown() override {
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->isIdle(); }, 5'000));
    editor.reset();
    bloc.reset();
    BackOfficeFixture::TearDown();
  }
  bool settled() const { return bloc->isIdle() && !editor->busy(); }
  Json storedDiner() {
    for (const Json& entry : account->partnerPortal()["accounts"]) {
      if (entry["id"] == 11) return entry;
    }
    return Json();
  }

  std::shared_ptr<MerchantBloc> bloc;
  std::unique_ptr<EditMerchantController> editor;
  QStringList asked;
  QStringList told;
  bool consent = false;
  int closes = 0;
  int reloads = 0;
};

TEST_F(EditMerchantControllerTest, TheFieldLimitsRefuseASaveAndSendNothing) {
  struct Case {
    QString fio;
    QString details;
    bool sent;
    const char* fioError;
  };
  const Case cases[] = {
      {QString(101, QLatin1Char('a')), QString(), false, "at most"},
      {QString(), QString(), false, "required"},
      {QStringLiteral("Lee"), QString(1001, QLatin1Char('n')), false, ""},
      {QString(100, QLatin1Char('a')), QString(1000, QLatin1Char('n')), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fio.size());
    const auto before = server.requestsTo(kMerchantUpdate).size();
    editor->setFio(c.fio);
    editor->setDetails(c.details);
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, 5'000));
    EXPECT_EQ(server.requestsTo(kMerchantUpdate).size() > before, c.sent);
    EXPECT_EQ(editor->fioError().isEmpty(), QString::fromLatin1(c.fioError).isEmpty()) << editor->fioError().toStdString();
    EXPECT_EQ(editor->detailsError().isEmpty(), c.details.size() <= EditMerchantController::kNotesMax);
  }
  EXPECT_EQ(QString::fromStdString(storedDiner()["fio"].get<std::string>()), QString(100, QLatin1Char('a')));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(reloads, 1);
}

TEST_F(EditMerchantControllerTest, AFailedSaveIsToldAndKeepsTheForm) {
  server.on(kMerchantUpdate, [](const RecordedRequest&) {
    Json busy = Json::object();
    busy["message"] = "busy";
    return ScriptedReply::ofJson(busy, 500);
  });
  editor->setFio(QStringLiteral("Lee Park-Moreau"));
  editor->save();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && settled(); }, 5'000));
  EXPECT_TRUE(told.first().contains(QLatin1String("/partner/account/update")));
  EXPECT_EQ(editor->status(), EditMerchantController::Status::Form);
  EXPECT_EQ(editor->fio(), QStringLiteral("Lee Park-Moreau"));
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(reloads, 0);
}

TEST_F(EditMerchantControllerTest, DeleteAsksTheCataloguesQuestionAndOnlyAConsentDeletes) {
  editor->remove(1024);
  QTest::qWait(50);
  EXPECT_EQ(asked, QStringList{"Are you sure you want to delete the account Lee Park?\nThis action is irreversible!"});
  EXPECT_TRUE(server.requestsTo(kMerchantRemoval).isEmpty());

  server.on(kMerchantRemoval, [](const RecordedRequest&) {
    Json busy = Json::object();
    busy["message"] = "busy";
    return ScriptedReply::ofJson(busy, 500);
  });
  consent = true;
  editor->remove(1024);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && settled(); }, 5'000));
  EXPECT_EQ(editor->status(), EditMerchantController::Status::Form);
  EXPECT_EQ(closes, 0);

  server.removeHandler(kMerchantRemoval);
  editor->remove(1024);
  ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 5'000));
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(storedDiner().is_null());
}

}  // namespace
