/*
 * Drives the merchant editor over a simulated back office and checks what it sends, what it tells
 * the user and when it leaves the page. The fixture builds a bloc for account 11 and an editor on
 * top of it, and replaces closing, messages, questions and the catalogue's reload with hooks that
 * count or record. Tests change fields through the editor, wait until bloc and editor are both at
 * rest, then compare the recorded requests and the stored account. Stored changes outlast a
 * reopened page within a test, so later cases build on what earlier ones saved.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "core/l10n/app_localizations.h"
#include "data/models/timezone_tables.h"
#include "data/repositories/location_repository.h"
#include "data/repositories/partner_portal_merchant_repository.h"
#include "data/sources/remote/location_remote_source.h"
#include "data/sources/remote/partner_portal_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "display/partner_portal/merchants/edit_merchant_controller.h"
#include "support/back_office_fixture.h"
#include "support/held_back_office.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_field.h"

namespace {

const QString kMerchantUpdate = QStringLiteral("/api/v1.9/partner/account/update");
const QString kMerchantRemoval = QStringLiteral("/api/v1.9/partner/account/remove");
const QString kMerchantInfo = QStringLiteral("/api/v1.9/partner/account/info");

// The questions the editor raised, each answered as `discard` says.
class MerchantQuestions : public KitDialogHost {
 public:
  // Answers inside the call, so the result of a close can be checked on the next line without
  // waiting. A dialog that is not a confirm dialog is turned down with false and leaves no record.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    auto* question = qobject_cast<KitConfirmDialog*>(dialog.get());
    if (!question) return false;
    raised << question->property("message").toString();
    if (discard) {
      question->confirm();
    } else {
      question->cancel();
    }
    return true;
  }
  QStringList raised;
  // False means cancel, which keeps the user on the page.
  bool discard = false;
};

// The editor of north.diner (11) over the simulated back office.
class EditMerchantControllerTest : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The partner token has to be in the preferences before `open`, whose load goes to the
    // partner's part of the back office.
    setPref(QStringLiteral("authentication.partner.token"), account->issuePartnerToken());
    open();
  }
  // A new page over the account as the back office holds it now, its
  // region and city lists loaded.
  void open() {
    // The editor goes before the bloc it works on is closed and replaced. On the first call from
    // SetUp there is no bloc yet, hence the check below.
    editor.reset();
    if (bloc) bloc->close();
    bloc = std::make_shared<MerchantBloc>(
        11, std::make_shared<MerchantRepositoryImpl>(std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared)));
    EditMerchantController::Services s;
    s.bloc = bloc;
    s.locations = std::make_shared<LocationRepositoryImpl>(
        std::make_shared<LocationRemoteSourceImpl>(&RemoteDB::shared));
    // Reads `consent` at the moment of asking, so a test can change the answer between two
    // removals on the same page.
    s.confirm = [this](QString message, qreal) -> QCoro::Task<bool> {
      asked << message;
      co_return consent;
    };
    s.close = [this] { ++closes; };
    s.dialogs = [this]() -> KitDialogHost* { return &questions; };
    s.reloadCatalogue = [this] { ++reloads; };
    s.snack = [this](const QString& text) { told << text; };
    editor = std::make_unique<EditMerchantController>(std::move(s));
    bloc->add(MerchantReload{});
    // A failed ASSERT returns from this function alone and not from the test that called it.
    // Because of these macros the function has to return void.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled() && editor->status() == EditMerchantController::Status::Form; }, 5'000));
    // The city list arrives separately from the form, and a save made without a city is refused,
    // so the page counts as open once both are there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !place()->cityNames().isEmpty(); }, 5'000));
  }
  PortalAddressFields* place() { return editor->addressFields(); }
  void TearDown() override {
    // Waits for running requests to end before anything is released, then drops the editor, gives
    // the event loop 50 ms and drops the bloc last.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->isIdle(); }, 5'000));
    editor.reset();
    QTest::qWait(50);
    bloc.reset();
    BackOfficeFixture::TearDown();
  }
  // Both halves matter: the bloc can be idle while the editor is still busy with its own work, and
  // the other way round.
  bool settled() const { return bloc->isIdle() && !editor->busy(); }
  // Looks the account up in the back office's own data, past the editor, and returns null once it
  // has been removed.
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
  MerchantQuestions questions;
  // Refuses by default, so a test has to opt in before anything is deleted.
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
  // The limits are tried from both sides: 101 letters in the name or 1001 in the notes refuse the
  // save, while 100 and 1000 together go through.
  const Case cases[] = {
      {QString(101, QLatin1Char('a')), QString(), false, "at most"},
      {QString(), QString(), false, "required"},
      {QStringLiteral("Lee"), QString(1001, QLatin1Char('n')), false, ""},
      {QString(100, QLatin1Char('a')), QString(1000, QLatin1Char('n')), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fio.size());
    // Requests pile up over the cases, so a case looks at the growth and not at the total.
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
  // One page serves the four cases, and one save among them is accepted, so the page closes and
  // the catalogue reloads exactly once.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(reloads, 1);
}

// A refusal is told in the back office's words, or the editor's own when the
// back office gave none, and the form stays as typed.
TEST_F(EditMerchantControllerTest, AFailedSaveIsToldAndKeepsTheForm) {
  struct Case {
    const char* name;
    Json body;
    int status;
    QString told;
  };
  Json busy = Json::object();
  busy["message"] = "busy";
  // A 500 with a message is told in that message. An answer of 200 still counts as a failure when
  // its body is an array or null, and the editor's own sentence is told instead.
  const Case cases[] = {
      {"a refusal with a reason", busy, 500, QStringLiteral("busy")},
      {"an answer that is no account", Json::array(), 200, QStringLiteral("Failed to update merchant info")},
      {"an answer of null", Json(), 200, QStringLiteral("Failed to update merchant info")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh page for each case; the records are cleared after it, so messages from the load do
    // not mix with those of the save.
    open();
    told.clear();
    closes = 0;
    server.on(kMerchantUpdate, [&c](const RecordedRequest&) { return ScriptedReply::ofJson(c.body, c.status); });
    editor->setFio(QStringLiteral("Lee Park-Moreau"));
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty() && settled(); }, 5'000));
    EXPECT_EQ(told, QStringList{c.told}) << "the back office's refusal, without the request's path or a null";
    EXPECT_EQ(editor->status(), EditMerchantController::Status::Form);
    EXPECT_EQ(editor->fio(), QStringLiteral("Lee Park-Moreau"));
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(reloads, 0);
  }
}

// The close button leaves an untouched form at once; after a change it asks,
// and only a discard leaves.
TEST_F(EditMerchantControllerTest, ClosingAsksBeforeAChangeIsDropped) {
  struct Case {
    const char* name;
    std::function<void(EditMerchantController&)> change;
    bool asks;
  };
  const Case cases[] = {
      {"nothing changed", [](EditMerchantController&) {}, false},
      {"a changed name", [](EditMerchantController& e) { e.setFio(QStringLiteral("Lee Park-Moreau")); }, true},
      {"changed notes", [](EditMerchantController& e) { e.setDetails(QStringLiteral("Closed on Mondays")); }, true},
      {"a name changed and typed back",
       [](EditMerchantController& e) {
         // Typing the loaded name back takes the change away: the editor compares values and does
         // not remember that a field was touched.
         const QString was = e.fio();
         e.setFio(QStringLiteral("Lee"));
         e.setFio(was);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    closes = 0;
    questions.raised.clear();
    c.change(*editor);
    // The first close is answered with cancel and has to stay; the second, further down, is
    // answered with discard and has to leave. An untouched form is already closed by the first
    // one, so its case ends early.
    questions.discard = false;
    editor->close();
    EXPECT_EQ(questions.raised.size(), c.asks ? 1 : 0);
    EXPECT_EQ(closes, c.asks ? 0 : 1) << "keep editing stays";
    if (!c.asks) continue;
    EXPECT_EQ(questions.raised[0], AppLocalizations::instance().text(u"formsUnsavedMessage"));
    questions.discard = true;
    editor->close();
    EXPECT_EQ(closes, 1);
  }
  EXPECT_TRUE(server.requestsTo(kMerchantUpdate).empty()) << "leaving sends nothing";
}

// A back office that holds its answer past the editors' wait (the client's
// time limit runs on the test's clock): the page's load ends with the
// client's time-out and a reload that works once it
// answers; a save ends the same way, the form as typed and the page open.
TEST_F(EditMerchantControllerTest, TheBackOfficeHoldingItsAnswerEndsTheLoadAndTheSaveWithTheTimeOut) {
  {
    // Held for this block only: at the closing brace the hold ends, and the reload after it can be
    // answered.
    HeldBackOffice held(server, {kMerchantInfo});
    // The page is built by hand here because `open` insists on reaching the form, which cannot
    // happen while the answer is held.
    editor.reset();
    bloc->close();
    bloc = std::make_shared<MerchantBloc>(
        11, std::make_shared<MerchantRepositoryImpl>(std::make_shared<PartnerDataSourceImpl>(&RemoteDB::shared)));
    EditMerchantController::Services s;
    s.bloc = bloc;
    s.locations = std::make_shared<LocationRepositoryImpl>(
        std::make_shared<LocationRemoteSourceImpl>(&RemoteDB::shared));
    s.close = [this] { ++closes; };
    s.snack = [this](const QString& text) { told << text; };
    editor = std::make_unique<EditMerchantController>(std::move(s));
    bloc->add(MerchantReload{});
    // The request must have arrived before the clock moves; moving it earlier would not count
    // against this request's time limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.held == 1; }, 5'000));
    clock->advance(FormWrites::answerWait.count());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->status() == EditMerchantController::Status::Failed; }, 1'000))
        << "the load does not wait for the held answer";
    EXPECT_TRUE(editor->errorText().contains(RequestTimeoutException::text())) << editor->errorText().toStdString();
  }
  // The same bloc and editor are used again, which shows that a failed load can be recovered
  // without reopening the page.
  bloc->add(MerchantReload{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return editor->status() == EditMerchantController::Status::Form; }, 5'000))
      << "the reload loads once the back office answers";

  HeldBackOffice held(server, {kMerchantUpdate});
  held.settled = [&] { return bloc->isIdle(); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !place()->cityNames().isEmpty(); }, 5'000));
  editor->setFio(QStringLiteral("Lee Park-Moreau"));
  editor->save();
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.held == 1; }, 5'000));
  clock->advance(FormWrites::answerWait.count());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->busy(); }, 1'000)) << "the save does not wait for the held answer";
  EXPECT_EQ(editor->status(), EditMerchantController::Status::Form);
  // Exactly one message, and it belongs to the save: the load's time-out went to the error text
  // and not to a message.
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(RequestTimeoutException::text())) << told[0].toStdString();
  EXPECT_EQ(editor->fio(), QStringLiteral("Lee Park-Moreau"));
  EXPECT_EQ(closes, 0);
}

// Cancel on a save's wait gives the form back at once as typed, saying the
// save still waits; a second save sends nothing. The late answer is told:
// a refusal in the back office's words, a stored save as stored, the page
// staying with nothing left to ask about on leaving.
TEST_F(EditMerchantControllerTest, CancelOnASavesWaitKeepsTheFormAndTheLateAnswerIsTold) {
  // The replies below come after 1200 ms. The forms' wait has to be clearly longer, or the save
  // would end by time-out instead of by Cancel.
  ASSERT_GE(FormWrites::answerWait, std::chrono::seconds(5)) << "the forms' own wait";
  struct Case {
    const char* name;
    bool refused;
    QString late;
    // Different in each case, because the first one is stored: the second page opens with "Lee
    // Park-Moreau" and needs another name to have a change to save.
    QString sent;
  };
  const Case cases[] = {
      {"stored late", false, AppLocalizations::instance().text(u"formsAnsweredLate"), QStringLiteral("Lee Park-Moreau")},
      {"refused late", true, QStringLiteral("busy"), QStringLiteral("Lee Moreau")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    told.clear();
    closes = 0;
    reloads = 0;
    // Two kinds of late answer: a scripted refusal, or the back office's normal handling of the
    // write held back by the same 1200 ms.
    if (c.refused) {
      server.on(kMerchantUpdate, [](const RecordedRequest&) {
        ScriptedReply late = ScriptedReply::ofJson(Json{{"message", "busy"}}, 500);
        late.delayMs = 1200;
        return late;
      });
    } else {
      server.holdWrites(1200);
    }
    editor->setFio(c.sent);
    // Drops the requests made while opening, so the count of one below means this save.
    server.clearRequests();
    editor->save();
    // Cancel makes sense once the editor is waiting and the request is out, so both are awaited
    // first.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return editor->waiting() && server.requestsTo(kMerchantUpdate).size() == 1; }, 5'000));
    QElapsedTimer waited;
    waited.start();
    // Takes effect within the call: the form is checked straight after it, well before the answer
    // is due.
    editor->stopWaiting();
    EXPECT_FALSE(editor->waiting());
    EXPECT_LT(waited.elapsed(), 1'000);
    EXPECT_EQ(told, QStringList{AppLocalizations::instance().text(u"formsStillWaiting")});
    EXPECT_EQ(editor->status(), EditMerchantController::Status::Form);
    editor->setFio(QStringLiteral("Lee Park"));
    editor->save();
    EXPECT_EQ(server.requestsTo(kMerchantUpdate).size(), 1) << "nothing is sent twice";
    // Now the late answer comes in. The limit is generous, since it covers the rest of the 1200 ms
    // in real time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, 10'000));
    EXPECT_EQ(told.last(), c.late);
    EXPECT_EQ(editor->fio(), QStringLiteral("Lee Park")) << "typed after Cancel";
    EXPECT_EQ(closes, 0) << "the page stays";
    EXPECT_EQ(reloads, c.refused ? 0 : 1);
    // Typing the sent name again shows what the editor now compares with. After a stored save it
    // equals the stored name, so nothing has changed; after a refusal the older name still counts,
    // so it is a change.
    editor->setFio(c.sent);
    EXPECT_EQ(editor->changed(), c.refused) << "what was stored is no change";
    // Removes the delay and the scripted refusal, so the next case opens and saves against a
    // normal back office.
    server.holdWrites(0);
    server.removeHandler(kMerchantUpdate);
    server.clearRequests();
  }
}

TEST_F(EditMerchantControllerTest, DeleteAsksTheCataloguesQuestionAndOnlyAConsentDeletes) {
  editor->remove(1024);
  // Gives a removal request time to show up, if one were sent in spite of the refusal.
  QTest::qWait(50);
  EXPECT_EQ(asked, QStringList{"Are you sure you want to delete the account Lee Park?\nThis action is irreversible!"});
  EXPECT_TRUE(server.requestsTo(kMerchantRemoval).isEmpty());

  // With consent given, a refusal by the back office has to leave the form open and tell the
  // reason.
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

  // Without the scripted refusal the simulated back office carries out the removal itself, and the
  // account is gone from its data.
  server.removeHandler(kMerchantRemoval);
  editor->remove(1024);
  ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 5'000));
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(storedDiner().is_null());
}

TEST_F(EditMerchantControllerTest, TheProfilesAddressIsShownWithTheNamesOfItsLists) {
  EXPECT_EQ(place()->country()->text(), QStringLiteral("United States"));
  EXPECT_EQ(place()->valute()->text(), QStringLiteral("$"));
  EXPECT_EQ(place()->region()->text(), QStringLiteral("New York"));
  EXPECT_EQ(place()->city()->text(), QStringLiteral("New York City"));
  EXPECT_EQ(place()->timezone()->text(),
            Timezone::value(QStringLiteral("America/New_York"), 5681).value_or(QString()));
  // The expected zone text above falls back to an empty string when the table has no entry, so two
  // empty texts would match. This line rules that out.
  EXPECT_FALSE(place()->timezone()->text().isEmpty());
  // The country is the account's: the editor offers no other.
  place()->pickCountry(QStringLiteral("Kazakhstan"));
  EXPECT_EQ(place()->address().countryId, 5681);
}

TEST_F(EditMerchantControllerTest, SaveSendsTheRegionCityAndTimeZoneChosen) {
  const int losAngeles =
      static_cast<int>(Timezone::availableFor(5681).indexOf(QStringLiteral("America/Los_Angeles")));
  // A zone that is not found has the index -1, which the table below reads as "left as it is". The
  // check keeps the last case from quietly skipping its zone.
  ASSERT_GE(losAngeles, 0);
  struct Case {
    const char* name;
    const char* region;  // none: left as it is
    const char* city;
    int timezone;  // -1: left as it is
    // What the update carries; no region id when the save is refused.
    std::optional<qint64> regionId;
    qint64 cityId;
    const char* zone;
  };
  // The cases follow one another on the stored account. The second stores Buffalo, so the third
  // opens with city 101; the third is refused and stores nothing; the last leaves California, San
  // Francisco and the Los Angeles zone for the check at the end.
  const Case cases[] = {
      {"nothing picked keeps the profile's", nullptr, nullptr, -1, 1, 100, "America/New_York"},
      {"another city of the same region", nullptr, "Buffalo", -1, 1, 101, "America/New_York"},
      // The new region's list has no such city: the field empties and the save stops there.
      {"another region without a city", "California", nullptr, -1, std::nullopt, 0, ""},
      {"another region, its city and zone", "California", "San Francisco", losAngeles, 2, 201,
       "America/Los_Angeles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    const qint64 heldCity = place()->address().cityId;
    if (c.region) {
      place()->pickRegion(QString::fromUtf8(c.region));
      // The new region's cities are loaded from the back office, and a city can be picked by name
      // once the list has arrived.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return place()->cityNames().contains(QStringLiteral("San Francisco")); }, 5'000));
      EXPECT_EQ(place()->city()->text(), QString());
      // The id stays until a city is picked.
      EXPECT_EQ(place()->address().cityId, heldCity);
    }
    if (c.city) place()->pickCity(QString::fromUtf8(c.city));
    if (c.timezone >= 0) place()->pickTimezone(c.timezone);
    // Created before the save, because a spy records the signals sent after its construction.
    QSignalSpy scrolled(editor.get(), &EditMerchantController::scrollTo);
    const auto before = server.requestsTo(kMerchantUpdate).size();
    editor->setFio(QStringLiteral("Lee Park-Moreau"));
    editor->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, 5'000));
    // A refused save sends nothing, scrolls once to the city field and shows its error there.
    if (!c.regionId) {
      EXPECT_EQ(server.requestsTo(kMerchantUpdate).size(), before);
      ASSERT_EQ(scrolled.size(), 1);
      EXPECT_EQ(scrolled.front().front().toInt(), EditMerchantController::cityField);
      EXPECT_FALSE(place()->city()->shownError().isEmpty());
      continue;
    }
    ASSERT_EQ(server.requestsTo(kMerchantUpdate).size(), before + 1);
    const Json sent = server.requestsTo(kMerchantUpdate).back().json();
    EXPECT_EQ(sent["id"], 11);
    EXPECT_EQ(sent["fio"], "Lee Park-Moreau");
    EXPECT_EQ(sent["country_id"], 5681);
    EXPECT_EQ(sent["region_id"], *c.regionId);
    EXPECT_EQ(sent["city_id"], c.cityId);
    EXPECT_EQ(sent["timezone"], c.zone);
    // The notes were not touched, yet the update carries them, so a save does not wipe them.
    EXPECT_EQ(sent["account_info"], "Breakfast only, closed Mondays");
  }
  // Opened again, the page shows what was stored.
  open();
  EXPECT_EQ(place()->region()->text(), QStringLiteral("California"));
  EXPECT_EQ(place()->city()->text(), QStringLiteral("San Francisco"));
  EXPECT_EQ(place()->timezoneName(), QStringLiteral("America/Los_Angeles"));
}

}  // namespace
