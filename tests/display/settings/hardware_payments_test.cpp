/*
 * Runs the payment devices of the hardware settings end to end. Events go into
 * HardwareSettingsBloc, which writes to a simulated back office and the local database; the tests
 * read back the stored rows, the state and the statuses passed on the way. Test sales go over
 * loopback to a simulated Kaspi terminal and a fake pin pad. A second fixture puts the controller,
 * window and dialogs on top and scripts the device searches. Sale polling and Bluetooth rounds
 * pause on the fake clock, so a test has to advance it before they go on.
 */
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include "core/bloc/bloc_base.h"
#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "data/db/aes_helper.h"
#include "data/db/dio_client.h"
#include "data/db/local_db.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "display/settings/hardware/hardware_device_search.h"
#include "hardware/settings/hardware_payment_rules.h"
#include "display/settings/hardware/hardware_payments_controller.h"
#include "display/window_dialog_host.h"
#include "domain/usecases/sync/sync_table.h"
#include "hardware/printing/printer_lan_services.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "hardware/terminal/kaspi/kaspi_request.h"
#include "hardware/terminal/netevia_pin_pad/netevia_pin_pad_request.h"
#include "hardware/terminal/terminal.h"
#include "support/scripted_channel_peer.h"
#include "platform/channels/local_socket_messenger.h"
#include "hardware/terminal/sunmi_utils.h"
#include "hardware/terminal/sunmi_sdk.h"
#include "support/fake_pin_pad.h"
#include "support/order_settings_store.h"
#include "support/registered_terminal.h"
#include "support/simulated_back_office.h"

namespace {

using PayStatus = HardwareSettingsBlocStatus;
using P = AppTerminalTypeProvider;
using Events = std::vector<HardwareSettingsEvent>;

// The payment devices of the hardware settings over the simulated back
// office and the demo terminal's local database, with a Kaspi terminal and a
// pin pad on loopback for the test sale.
class HardwarePaymentsTest : public RegisteredTerminal {
 protected:
  // The base fixture goes first, since the repository, the table sync and the bloc work on the
  // terminal it registers. make() goes last because the bloc is built from the repository as it
  // stands then; a test that changes the repository later has to call make() again.
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    ASSERT_TRUE(kaspi.start());
    ASSERT_TRUE(pad.start());
    auto providers = std::make_shared<TerminalProviders>();
    // Both providers share this context. The lambdas hold it by shared pointer, so it outlives
    // SetUp.
    auto lan = std::make_shared<LanDeviceContext>();
    lan->http = std::make_shared<DioClient>();
    lan->log = [](ApiRequest) -> QCoro::Task<> { co_return; };
    // Sources exist for Kaspi and the Netevia pin pad alone, the two devices that the fixture can
    // answer for.
    providers->sources[P::kaspi] = [lan](TerminalData& data) { return std::make_unique<KaspiRequest>(data, lan); };
    providers->sources[P::neteviaPinPad] = [lan](TerminalData& data) {
      return std::make_unique<NeteviaPinPadRequest>(data, lan);
    };
    repository = HardwareSettingsBlocRepositoryFactory::create();
    // The demo's payment types ("1" Cash, "2" Card) in the local table.
    run(repository.syncTable->handle(QStringLiteral("s_types_of_payment")));
    repository.terminalOperations = Terminal::operations(providers);
    make();
  }
  // The subscription's callback writes into members of this fixture, so it is cancelled before the
  // bloc goes, and both go before the base takes the terminal down.
  void TearDown() override {
    following.cancel();
    bloc.reset();
    RegisteredTerminal::TearDown();
  }

  // Replaces the bloc. The old subscription is cancelled first, so that the previous bloc cannot
  // write into the records of the new one. The load at the end means that callers find the stored
  // devices in the state.
  void make() {
    following.cancel();
    bloc = std::make_shared<HardwareSettingsBloc>(repository);
    following = bloc->onState([this](const HardwareSettingsState& s) {
      // The statuses are kept in order, because one event can pass through several and the final
      // state would hide those in between, such as testPayment.
      statuses.push_back(s.status);
      if (s.error) errors << *s.error;
    });
    send(HardwareSettingsLoadEvent{});
  }

  // Queues the events together and returns once the bloc is idle. The records are cleared first,
  // so statuses and errors describe this call alone. A time-out is a fatal failure that leaves
  // this helper but not the test that called it.
  void send(Events events) {
    statuses.clear();
    errors.clear();
    for (HardwareSettingsEvent& event : events) bloc->add(std::move(event));
    // One turn of the event loop before the wait lets the bloc begin its work, so that busy() is
    // not asked too early; the turn after the wait delivers what is still queued.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->busy(); }, 20'000));
    QCoreApplication::processEvents();
  }
  void send(HardwareSettingsEvent event) { send(Events{std::move(event)}); }

  // Reads the rows of the back office, not those of the local table, so the tests see what was
  // really sent.
  Json deviceRows(const QString& condition = QStringLiteral("mark_deleted = '0'")) {
    return account->rows(QStringLiteral("s_payment_devices"), condition);
  }
  // Gives a null value when no undeleted row has this name, which is how the tests check that
  // nothing was stored or that a row is gone.
  Json deviceRow(const QString& name) {
    const Json rows = deviceRows(QStringLiteral("name = '%1' AND mark_deleted = '0'").arg(name));
    return rows.empty() ? Json() : rows[0];
  }
  // The back office's "payment.settings" value of workplace 1, as stored.
  QString paymentSettings() {
    // An empty string stands for no row at all, which differs from a stored value with an empty
    // list.
    const Json rows = account->rows(QStringLiteral("c_base_config"),
                                    QStringLiteral("key_name = 'payment.settings' AND mark_deleted = '0' AND wp_id = '1'"));
    return rows.empty() ? QString() : json::text(rows[0], "key_value");
  }
  // Looks in the list held by the bloc, which is what the page shows, and not in the stored rows.
  // Tests that dereference the result directly rely on an earlier add of that name.
  std::optional<SPaymentDevice> loaded(const QString& name) {
    if (!bloc->state().paymentDevices) return std::nullopt;
    for (const SPaymentDevice& d : bloc->state().paymentDevices->list) {
      if (d.name == name) return d;
    }
    return std::nullopt;
  }
  // Writes the value to the back office and to the local table, then reloads, so that the bloc
  // continues from it. The row has to exist already, so a test first adds a device with a payment
  // type, which creates it.
  void setPaymentSettingsLocally(const QString& value) {
    const Json rows = account->rows(QStringLiteral("c_base_config"),
                                    QStringLiteral("key_name = 'payment.settings' AND wp_id = '1'"));
    ASSERT_FALSE(rows.empty());
    Json row = rows[0];
    row["key_value"] = json::utf8(value);
    account->putRows(QStringLiteral("c_base_config"), Json::array({row}));
    run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE c_base_config SET key_value = ? WHERE id = ?"),
                                      Json::array({json::utf8(value), json::text(row, "id").toStdString()})));
    send(HardwareSettingsLoadEvent{});
  }
  // A device row in the back office and the local table.
  SPaymentDevice putDevice(Json row) {
    row["mark_deleted"] = "0";
    // The columns a test does not care about are filled with empty strings; values that the caller
    // passed stay as they are.
    for (const char* key : {"guid", "idout", "idlink", "parentid", "isgroup", "mac", "ip", "port", "extra",
                            "type_of_payment_device"}) {
      if (!row.contains(key)) row[key] = "";
    }
    account->putRows(QStringLiteral("s_payment_devices"), Json::array({row}));
    return SPaymentDevice::fromJson(row);
  }
  bool waitFor(std::function<bool()> done) { return QTest::qWaitFor(done, 20'000); }

  // A second simulated server that plays the Kaspi terminal. The back office itself answers
  // through the inherited server.
  SimulatedBackOffice kaspi;
  FakePinPad pad;
  HardwareSettingsBlocRepository repository;
  std::shared_ptr<HardwareSettingsBloc> bloc;
  Subscription following;
  std::vector<PayStatus> statuses;
  QStringList errors;
};

// The events of a fully filled Halyk QR form, linked to payment type "2", Card. The clear at the
// start drops what an earlier edit left. The add itself is missing, so callers append it.
Events halykQrDevice(const char* name) {
  return {HardwareSettingsClearAction{},
          HardwareSettingsPaymentDevicesNameChanged{name},
          HardwareSettingsPaymentDevicesTypeProviderChanged{P::halykQr},
          HardwareSettingsPaymentDevicesTypeOfPaymentChanged{"2"},
          HardwareSettingsPaymentDevicesQrModeChanged{0},
          HardwareSettingsPaymentDevicesClientIdChanged{"cid"},
          HardwareSettingsPaymentDevicesClientSecretChanged{"sec"},
          HardwareSettingsPaymentDevicesTerminalIdChanged{"tid"},
          HardwareSettingsPaymentDevicesPointOfSaleChanged{"pos"},
          HardwareSettingsPaymentDevicesMerchantNameChanged{"mn"}};
}

TEST_F(HardwarePaymentsTest, AddAndUpdateStoreTheRowTheCredentialsAndTheEntriesInTheirOrder) {
  Events add = halykQrDevice("Halyk");
  add.push_back(HardwareSettingsPaymentDevicesAdd{});
  send(add);
  ASSERT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  const Json halyk = deviceRow(QStringLiteral("Halyk"));
  ASSERT_FALSE(halyk.is_null());
  const QString id = json::text(halyk, "id");
  EXPECT_EQ(json::text(halyk, "type_provider"), "halykQr");
  // The device kind is written as "none", since the layout of this provider has no control for it.
  EXPECT_EQ(json::text(halyk, "type_of_payment_device"), "none");
  // Encrypted, never in the clear.
  EXPECT_FALSE(json::text(halyk, "extra").contains(QStringLiteral("sec")));
  // The decrypted text is compared as a string, so the order of the members counts too, and so
  // does qrMode being the number 0 and not "0".
  EXPECT_EQ(AESHelper::decrypt(json::text(halyk, "extra"), QStringLiteral("t")),
            R"({"qrMode":0,"clientId":"cid","clientSecret":"sec","terminalId":"tid","pointOfSale":"pos","merchantName":"mn"})");
  // The two receipt flags are null because nothing set them during this add; the updates further
  // down write true or false.
  EXPECT_EQ(paymentSettings(),
            QStringLiteral(R"({"paymentSettings":[{"payment_device_id":"%1","type_of_payment_id":"2",)"
                           R"("print_sales_receipt":null,"print_void_refund_receipt":null,"type_of_payment_name":"Card"}]})")
                .arg(id));
  ASSERT_TRUE(loaded(QStringLiteral("Halyk")));

  // A found Kaspi terminal: its address and port, no payment type, no entry.
  send({HardwareSettingsClearAction{}, HardwareSettingsPaymentDevicesTypeOfPaymentChanged{"2"},
        HardwareSettingsPaymentDevicesNameChanged{"old"}, HardwareSettingsSelectFoundTerminal{P::kaspi, "127.0.0.5"}});
  // Picking a found terminal supplies the port and wipes the name and payment type entered before
  // it, which is why the name is sent again before the add.
  EXPECT_EQ(bloc->state().paymentDevicePort, "8080");
  EXPECT_EQ(bloc->state().paymentDeviceName, QString());
  EXPECT_EQ(bloc->state().paymentTypeOfPaymentId, QString());
  send({HardwareSettingsPaymentDevicesNameChanged{"Kaspi"}, HardwareSettingsPaymentDevicesAdd{}});
  const Json kaspiRow = deviceRow(QStringLiteral("Kaspi"));
  ASSERT_FALSE(kaspiRow.is_null());
  EXPECT_EQ(json::text(kaspiRow, "extra"), "");
  EXPECT_EQ(json::text(kaspiRow, "ip"), "127.0.0.5");
  EXPECT_EQ(json::text(kaspiRow, "port"), "8080");
  // An add without a payment type writes no entry, unlike an update without one, which appends an
  // entry with an empty type.
  EXPECT_FALSE(paymentSettings().contains(json::text(kaspiRow, "id")));
  send(HardwareSettingsPaymentDevicesSelect{SPaymentDevice::fromJson(kaspiRow)});
  EXPECT_EQ(bloc->state().paymentTypeProvider, P::kaspi);

  // Other members and entries of the list survive the rewrites.
  setPaymentSettingsLocally(QStringLiteral(R"({"keep":"x","paymentSettings":[{"payment_device_id":"%1",)"
                                           R"("type_of_payment_id":"1","type_of_payment_name":"Cash"},)"
                                           R"({"payment_device_id":"zz"}]})")
                                .arg(id));
  // An update without a payment type appends an unlinked entry.
  const SPaymentDevice kaspiDevice = *loaded(QStringLiteral("Kaspi"));
  send({HardwareSettingsPaymentDevicesSelect{kaspiDevice}, HardwareSettingsPaymentDevicesUpdate{kaspiDevice}});
  // An update of a linked device keeps its entry's place.
  const SPaymentDevice halykDevice = *loaded(QStringLiteral("Halyk"));
  send({HardwareSettingsPaymentDevicesSelect{halykDevice}, HardwareSettingsPaymentDevicesTypeOfPaymentChanged{"2"},
        HardwareSettingsPaymentDevicesReceiptPrintStateChanged{true},
        HardwareSettingsPaymentDevicesUpdate{halykDevice}});
  ASSERT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  const QString kaspiId = kaspiDevice.id;
  // The list started as Halyk with Cash, then "zz". The Kaspi update appended a third entry, and
  // the Halyk update rewrote the first one in place with Card. "keep" and "zz" come through
  // untouched.
  EXPECT_EQ(paymentSettings(),
            QStringLiteral(R"({"keep":"x","paymentSettings":[{"payment_device_id":"%1","type_of_payment_id":"2",)"
                           R"("print_sales_receipt":true,"print_void_refund_receipt":false,"type_of_payment_name":"Card"},)"
                           R"({"payment_device_id":"zz"},{"payment_device_id":"%2","type_of_payment_id":"",)"
                           R"("print_sales_receipt":false,"print_void_refund_receipt":false,"type_of_payment_name":""}]})")
                .arg(id, kaspiId));
  // The update kept the stored secret, which never came back into a field.
  EXPECT_EQ(AESHelper::decrypt(json::text(deviceRow(QStringLiteral("Halyk")), "extra"), QStringLiteral("t")),
            R"({"qrMode":0,"clientId":"cid","clientSecret":"sec","terminalId":"tid","pointOfSale":"pos","merchantName":"mn"})");

  // Unlink takes the first matching entry only and leaves the device row.
  setPaymentSettingsLocally(QStringLiteral(R"({"paymentSettings":[{"payment_device_id":"%1","n":1},)"
                                           R"({"payment_device_id":"%1","n":2}]})")
                                .arg(kaspiId));
  // Both entries carry the same device id, and "n" tells which one was taken: the one with 2 is
  // left.
  send(HardwareSettingsPaymentDevicesUnlink{kaspiDevice});
  EXPECT_EQ(paymentSettings(), QStringLiteral(R"({"paymentSettings":[{"payment_device_id":"%1","n":2}]})").arg(kaspiId));
  EXPECT_FALSE(deviceRow(QStringLiteral("Kaspi")).is_null());
}

TEST_F(HardwarePaymentsTest, SelectFillsTheFieldsButNeverTheStoredSecretsAndAnEmptyFieldKeepsThem) {
  const QString plain = QStringLiteral(R"({"MerchantId":"m-secret","Identification":"i-secret","TerminalId":"T9"})");
  // Texts encrypted while the account id names someone else cannot be read once the own id is
  // back, which yields credentials of another account. The id has to be restored before the first
  // event, or the bloc would work under the wrong account.
  const QString ownAccount = pref(QStringLiteral("accid"));
  setPref(QStringLiteral("accid"), QStringLiteral("someone-else"));
  const QString foreign = AESHelper::encrypt(QStringLiteral(R"({"qrMode":1,"clientId":"x","clientSecret":"y"})"));
  const QString foreignValor = AESHelper::encrypt(QStringLiteral(R"({"epId":"1234567890","profileType":"1"})"));
  setPref(QStringLiteral("accid"), ownAccount);
  // The name serves as the trace text and as the device's name. check looks at the fields that
  // matter for that provider alone.
  struct Case {
    const char* name;
    const char* provider;
    const char* kind;
    QString extra;
    P expectedProvider;
    AppTerminalType expectedKind;
    std::function<void(const HardwareSettingsState&)> check;
  };
  const std::vector<Case> cases = {
      {"older plain JSON is read directly", "chargeanywhere", "winPDC", plain, P::chargeanywhere,
       AppTerminalType::winPDC,
       [](const HardwareSettingsState& s) {
         EXPECT_EQ(s.paymentTerminalId, "T9");
         EXPECT_EQ(s.paymentMerchantId, QString());
         EXPECT_EQ(s.paymentIdentification, QString());
         // The state carries the names of the stored secrets, never their values here, so the form
         // can tell that something is stored behind an empty field.
         EXPECT_EQ(s.paymentStoredSecrets, (QStringList{"MerchantId", "Identification"}));
       }},
      {"another account's QR credentials read empty", "halykQr", "m6Plus", foreign, P::halykQr, AppTerminalType::m6Plus,
       [](const HardwareSettingsState& s) {
         EXPECT_EQ(s.paymentDeviceClientId, QString());
         // The encrypted text holds mode 1, so a 0 shows that nothing of it was taken over.
         EXPECT_EQ(s.paymentDeviceQrMode, 0);
         EXPECT_TRUE(s.paymentStoredSecrets.isEmpty());
       }},
      {"another account's Valor credentials read as profile 0", "valorTerminal", "", foreignValor, P::valorTerminal,
       AppTerminalType::none,
       [](const HardwareSettingsState& s) {
         EXPECT_EQ(s.valorEpid, QString());
         // The text of the other account says "1"; the "0" is the default that replaces it.
         EXPECT_EQ(s.valorProfileType, "0");
       }},
      {"unknown names give none", "acme", "Ingenico", QString(), P::none, AppTerminalType::none,
       [](const HardwareSettingsState&) {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SPaymentDevice device = putDevice(Json{{"id", "sel" + std::to_string(++n)},
                                                 {"name", c.name},
                                                 {"type_provider", c.provider},
                                                 {"type_of_payment_device", c.kind},
                                                 {"extra", json::utf8(c.extra)}});
    // The password typed before the select belongs to no device yet, and the select has to wipe
    // it: the check below expects an empty field in each case.
    send({HardwareSettingsPaymentDevicesGMPWChanged{"typed before"}, HardwareSettingsPaymentDevicesSelect{device}});
    ASSERT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
    EXPECT_EQ(bloc->state().paymentTypeProvider, c.expectedProvider);
    EXPECT_EQ(bloc->state().paymentTypeDevice, c.expectedKind);
    EXPECT_EQ(bloc->state().paymentDeviceName, c.name);
    EXPECT_EQ(bloc->state().paymentGMPW, QString());
    c.check(bloc->state());
  }

  // Saving keeps the stored secrets left empty and replaces a typed one.
  const SPaymentDevice charge = putDevice(
      Json{{"id", "ca"}, {"name", "CA"}, {"type_provider", "chargeanywhere"}, {"extra", json::utf8(plain)}});
  send(HardwareSettingsLoadEvent{});
  // The select leaves the merchant id empty in the form, and only the identification is typed
  // anew, so one save covers both the kept and the replaced secret.
  send({HardwareSettingsPaymentDevicesSelect{charge}, HardwareSettingsPaymentDevicesIdentificationChanged{"new-id"},
        HardwareSettingsPaymentDevicesUpdate{charge}});
  ASSERT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  EXPECT_EQ(AESHelper::decrypt(json::text(deviceRow(QStringLiteral("CA")), "extra"), QStringLiteral("t")),
            R"({"MerchantId":"m-secret","Identification":"new-id","TerminalId":"T9"})");
}

TEST_F(HardwarePaymentsTest, ANeteviaDeviceWithoutItsOwnCredentialsTakesThoseOfTheNeteviaSetting) {
  seedSettingRow(*account, "netevia-1", "terminal.netevia", R"({"GMID":"g-set","GTID":"t-set","GMPW":"pw-set"})", "1",
                 "1");
  // This device has no credentials, so they must come from the seeded setting; the next one
  // carries its own and must ignore that setting.
  const SPaymentDevice bare = putDevice(Json{{"id", "nv1"}, {"name", "Bare"}, {"type_provider", "netevia"}});
  const SPaymentDevice own = putDevice(
      Json{{"id", "nv2"},
           {"name", "Own"},
           {"type_provider", "netevia"},
           {"extra", json::utf8(AESHelper::encrypt(QStringLiteral(R"({"GMID":"g-own","GTID":"t-own","GMPW":"pw-own"})")))}});
  send(HardwareSettingsLoadEvent{});
  // Another device selected first leaves nothing behind.
  send({HardwareSettingsPaymentDevicesSelect{own}, HardwareSettingsPaymentDevicesSelect{bare}});
  ASSERT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  EXPECT_EQ(bloc->state().paymentGMID, "g-set");
  EXPECT_EQ(bloc->state().paymentGTID, "t-set");
  // The password stays behind its empty field.
  EXPECT_EQ(bloc->state().paymentGMPW, QString());
  EXPECT_EQ(bloc->state().paymentStoredSecrets, QStringList{"GMPW"});
  send(HardwareSettingsPaymentDevicesUpdate{bare});
  ASSERT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  // The save writes the credentials of the setting into the device's own row, including the
  // password that was shown as an empty field.
  EXPECT_EQ(AESHelper::decrypt(json::text(deviceRow(QStringLiteral("Bare")), "extra"), QStringLiteral("t")),
            R"({"GMID":"g-set","GTID":"t-set","GMPW":"pw-set"})");

  // A device with credentials of its own keeps them.
  send({HardwareSettingsPaymentDevicesSelect{bare}, HardwareSettingsPaymentDevicesSelect{own}});
  // The order is now reversed, bare before own, so values left over from the setting would show up
  // here.
  EXPECT_EQ(bloc->state().paymentGMID, "g-own");
  EXPECT_EQ(bloc->state().paymentGMPW, QString());
  send(HardwareSettingsPaymentDevicesUpdate{own});
  EXPECT_EQ(AESHelper::decrypt(json::text(deviceRow(QStringLiteral("Own")), "extra"), QStringLiteral("t")),
            R"({"GMID":"g-own","GTID":"t-own","GMPW":"pw-own"})");
}

TEST_F(HardwarePaymentsTest, FailedWritesEndInFailureAndARefusedLinkStillShowsTheStoredRow) {
  // A refused create links nothing.
  const QString untouched = paymentSettings();
  // The canned refusal answers every create while it is in place, so it is removed before the next
  // add.
  server.reply(QStringLiteral("/api/v1.9/create"), Json{{"error", "1"}, {"message", "Locked"}});
  Events add = halykQrDevice("Refused");
  add.push_back(HardwareSettingsPaymentDevicesAdd{});
  send(add);
  EXPECT_EQ(bloc->state().status, PayStatus::failure);
  EXPECT_TRUE(errors.contains(QStringLiteral("The payment device was not saved")));
  server.removeHandler(QStringLiteral("/api/v1.9/create"));
  EXPECT_TRUE(deviceRow(QStringLiteral("Refused")).is_null());
  EXPECT_EQ(paymentSettings(), untouched);

  // A refused update writes no entry either.
  add = halykQrDevice("Stored");
  add.push_back(HardwareSettingsPaymentDevicesAdd{});
  send(add);
  const QString before = paymentSettings();
  // An empty value here would make the comparison after the refused update prove nothing.
  ASSERT_FALSE(before.isEmpty());
  server.reply(QStringLiteral("/api/v1.9/update"), Json{{"error", "1"}, {"message", "Locked"}});
  const SPaymentDevice stored = *loaded(QStringLiteral("Stored"));
  // Payment type "1" is chosen because the device is linked to "2": an entry written despite the
  // refusal would change the setting and be noticed.
  send({HardwareSettingsPaymentDevicesSelect{stored}, HardwareSettingsPaymentDevicesTypeOfPaymentChanged{"1"},
        HardwareSettingsPaymentDevicesUpdate{stored}});
  EXPECT_EQ(bloc->state().status, PayStatus::failure);
  EXPECT_TRUE(errors.contains(QStringLiteral("The payment device was not saved")));
  server.removeHandler(QStringLiteral("/api/v1.9/update"));
  EXPECT_EQ(paymentSettings(), before);

  // The row is stored before the setting: a setting that cannot take the
  // entry fails, and the list still shows the new device.
  setPaymentSettingsLocally(QStringLiteral(R"({"other":1})"));
  add = halykQrDevice("Unlinked");
  add.push_back(HardwareSettingsPaymentDevicesAdd{});
  send(add);
  EXPECT_EQ(bloc->state().status, PayStatus::failure);
  ASSERT_EQ(errors.size(), 1);
  // The list is loaded again even though the event failed; otherwise the user would not see the
  // device that is already stored and could add it twice.
  EXPECT_TRUE(loaded(QStringLiteral("Unlinked")));
  EXPECT_FALSE(deviceRow(QStringLiteral("Unlinked")).is_null());
}

TEST_F(HardwarePaymentsTest, RemoveIsRefusedWhileAnotherWorkplaceLinksTheDevice) {
  Events add = halykQrDevice("Shared");
  add.push_back(HardwareSettingsPaymentDevicesAdd{});
  send(add);
  const SPaymentDevice shared = *loaded(QStringLiteral("Shared"));
  // The last argument is the workplace: this entry belongs to "2", while the tests themselves run
  // as workplace 1.
  seedSettingRow(*account, "other-wp", "payment.settings",
                 json::utf8(QStringLiteral(R"({"paymentSettings":[{"payment_device_id":"%1"}]})").arg(shared.id)).c_str(),
                 "1", "2");
  send(HardwareSettingsPaymentDevicesRemove{shared});
  EXPECT_EQ(bloc->state().status, PayStatus::failure);
  ASSERT_EQ(errors.size(), 1);
  // Only the start of the text is compared, since the names of the workplaces follow it.
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("This device is linked at other workplaces: "))) << errors[0].toStdString();
  EXPECT_FALSE(deviceRow(QStringLiteral("Shared")).is_null());
  // The workplace's own link survives as well, so the refusal has to come before the first write
  // of the removal.
  EXPECT_TRUE(paymentSettings().contains(shared.id));

  // Once only this workplace links it, the link and the row go.
  run(LocalDB::instance().rawUpdate(QStringLiteral("UPDATE c_base_config SET mark_deleted = 1 WHERE id = 'other-wp'"),
                                    Json::array()));
  // The setting of the other workplace is marked deleted in the back office as it was in the local
  // table, so neither copy can still hold the removal back.
  Json gone = account->rows(QStringLiteral("c_base_config"), QStringLiteral("id = 'other-wp'"))[0];
  gone["mark_deleted"] = "1";
  account->putRows(QStringLiteral("c_base_config"), Json::array({gone}));
  send(HardwareSettingsPaymentDevicesRemove{shared});
  EXPECT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  EXPECT_TRUE(deviceRow(QStringLiteral("Shared")).is_null());
  EXPECT_FALSE(paymentSettings().contains(shared.id));
  EXPECT_FALSE(loaded(QStringLiteral("Shared")));
}

TEST_F(HardwarePaymentsTest, TheTestSaleAsksItsAmountAndEndsOnEveryAnswer) {
  // Kaspi asks 100 and succeeds.
  kaspi.reply(QStringLiteral("/payment"), Json{{"processId", "p-1"}});
  // The first status request already answers success, so this sale ends without a pause and the
  // clock need not move.
  kaspi.reply(QStringLiteral("/status"),
              Json{{"status", "success"}, {"transactionId", "1"}, {"chequeInfo", {{"method", "card"}}}});
  SPaymentDevice kaspiDevice;
  kaspiDevice.id = QStringLiteral("k1");
  kaspiDevice.typeProvider = QStringLiteral("kaspi");
  kaspiDevice.ip = QStringLiteral("127.0.0.1");
  kaspiDevice.port = QString::number(kaspi.port());
  // The device is filled by hand, so its provider is resolved after typeProvider has been set.
  kaspiDevice.resolveProvider();
  // Sales are added directly and not through send(), which waits for an idle bloc; a sale that is
  // waiting for its answer would hold it until the time-out.
  bloc->add(HardwareSettingsPaymentDevicesTest{kaspiDevice});
  ASSERT_TRUE(waitFor([&] { return bloc->state().status == PayStatus::completed; }));
  // testPayment is already over by now, so it can be found only among the recorded statuses.
  EXPECT_TRUE(std::find(statuses.begin(), statuses.end(), PayStatus::testPayment) != statuses.end());
  ASSERT_FALSE(kaspi.requestsTo(QStringLiteral("/payment")).isEmpty());
  EXPECT_EQ(kaspi.requestsTo(QStringLiteral("/payment")).front().query.queryItemValue(QStringLiteral("amount")), "100");

  // Cancel: the provider's session stops, completed at once, the late answer after.
  kaspi.reply(QStringLiteral("/status"), Json{{"status", "wait"}});
  bloc->add(HardwareSettingsPaymentDevicesTest{kaspiDevice});
  // The finished sale above accounts for one status request, so a second one shows that this sale
  // has reached the terminal and is now polling.
  ASSERT_TRUE(waitFor([&] { return kaspi.requestsTo(QStringLiteral("/status")).size() >= 2; }));
  EXPECT_EQ(bloc->state().status, PayStatus::testPayment);
  // Cleared so that the completed status found next comes from the cancel and not from the first
  // sale.
  statuses.clear();
  bloc->add(HardwareSettingsPaymentDeviceDisconnection{});
  ASSERT_TRUE(waitFor([&] {
    return std::find(statuses.begin(), statuses.end(), PayStatus::completed) != statuses.end();
  }));
  // The sale sleeps between two polls on the fake clock. Without this step it would not wake up,
  // and its late answer would never come.
  clock->advance(KaspiRequest::kPollPauseMs);
  ASSERT_TRUE(waitFor([&] { return std::find(statuses.begin(), statuses.end(), PayStatus::failure) != statuses.end(); }));
  EXPECT_NE(bloc->state().status, PayStatus::testPayment);

  // A pin pad asks 0.01; its refusal ends in failure with its text.
  SPaymentDevice pinPad;
  pinPad.id = QStringLiteral("p1");
  pinPad.typeProvider = QStringLiteral("neteviaPinPad");
  // The address carries the WebSocket scheme, and the port is the one on which the pad listens for
  // it.
  pinPad.ip = QStringLiteral("ws://127.0.0.1");
  pinPad.port = QString::number(pad.webSocketPort());
  pinPad.resolveProvider();
  pad.answer([](const Json&) {
    return FakePinPad::Reply{{json::dump(Json{{"success", false}, {"errorMsg", "Declined"}}).toUtf8()}, false};
  });
  errors.clear();
  bloc->add(HardwareSettingsPaymentDevicesTest{pinPad});
  // The status can still be failure from the cancelled Kaspi sale, so the wait also asks for an
  // error recorded since the clear.
  ASSERT_TRUE(waitFor([&] { return bloc->state().status == PayStatus::failure && !errors.isEmpty(); }));
  EXPECT_EQ(errors.back(), "Declined");
  ASSERT_EQ(pad.received().size(), 1u);
  EXPECT_TRUE(json::dump(pad.received()[0]).contains(QStringLiteral("\"amount\":0.01")))
      << json::dump(pad.received()[0]).toStdString();

  // A cancelled pin-pad sale answers an error without text: still a failure.
  pad.answer([](const Json&) { return FakePinPad::Reply{}; });
  errors.clear();
  bloc->add(HardwareSettingsPaymentDevicesTest{pinPad});
  // The cancel may go out only once the pad has received the sale, or there would be nothing under
  // way to cancel.
  ASSERT_TRUE(waitFor([&] { return pad.received().size() == 2; }));
  bloc->add(HardwareSettingsPaymentDeviceDisconnection{});
  ASSERT_TRUE(waitFor([&] { return bloc->state().status == PayStatus::failure; }));
  // The answer brings no text of its own, so a general one is shown in its place.
  EXPECT_EQ(errors.back(), "The test sale failed");

  // Without any card terminal there is no answer at all: a failure too.
  repository.terminalOperations = nullptr;
  // The new bloc takes over the repository without terminal operations; the old one was built
  // while they were still set.
  make();
  bloc->add(HardwareSettingsPaymentDevicesTest{pinPad});
  ASSERT_TRUE(waitFor([&] { return bloc->state().status == PayStatus::failure; }));
  EXPECT_EQ(bloc->state().error, "The terminal gave no answer");
}

// A provider that answers the sale with its failure while the cancel of it
// still runs.
class AnswersWhileCancelled : public TerminalOperation {
 public:
  explicit AnswersWhileCancelled(std::shared_ptr<FakeClock> clock) : clock_(std::move(clock)) {}
  QCoro::Task<TerminalResult> send() override {
    // Half of the 2000 ms that disconnection() takes, so the answer to the sale falls due in the
    // middle of its own cancel.
    co_await clock_->sleep(1000);
    co_return TerminalResult::failure(P::kaspi, QStringLiteral("Cancelled on the terminal"));
  }
  QCoro::Task<bool> disconnection() override {
    co_await clock_->sleep(2000);
    co_return true;
  }

 private:
  // Has to be the clock that the test advances; on a real one the two sleeps would take seconds
  // and their order would depend on timing.
  std::shared_ptr<FakeClock> clock_;
};

TEST_F(HardwarePaymentsTest, ACancelEndsBeforeTheSaleItCancelledAnswers) {
  // Ignores the terminal data and gives the scripted operation for any device, so the device below
  // needs no address or port.
  repository.terminalOperations = [this](TerminalData) -> std::shared_ptr<TerminalOperation> {
    return std::make_shared<AnswersWhileCancelled>(clock);
  };
  make();
  SPaymentDevice device;
  device.id = QStringLiteral("k9");
  device.typeProvider = QStringLiteral("kaspi");
  device.resolveProvider();
  bloc->add(HardwareSettingsPaymentDevicesTest{device});
  ASSERT_TRUE(waitFor([&] { return bloc->state().status == PayStatus::testPayment; }));
  statuses.clear();
  errors.clear();
  bloc->add(HardwareSettingsPaymentDeviceDisconnection{});
  // Lets the cancel reach its sleep before the clock jumps. If it began to sleep afterwards, its
  // 2000 ms would count from the new time and not run out.
  QCoreApplication::processEvents();
  clock->advance(2000);
  ASSERT_TRUE(waitFor([&] { return statuses.size() >= 2; }));
  QCoreApplication::processEvents();
  // The sale's answer was due at 1000 ms and the cancel at 2000 ms, yet completed comes first: the
  // bloc holds the answer back until the cancel has ended.
  EXPECT_EQ(statuses, (std::vector<PayStatus>{PayStatus::completed, PayStatus::failure}));
  EXPECT_EQ(errors, QStringList{"Cancelled on the terminal"});
}

TEST_F(HardwarePaymentsTest, AForteDeviceReachesTheSunmiSdkOnlyOnASunmiTerminal) {
  // The SDK host of the device on a local socket.
  ScriptedChannelPeer peer;
  // Answers the call with an empty value, which stands for a plain success.
  peer.answer(QString::fromLatin1(SunmiSdk::kChannel), QStringLiteral("setApplicationMode"), ChannelValue());
  const auto sdk = std::make_shared<SunmiSdk>(std::make_shared<LocalSocketMessenger>(peer.serverName()),
                                              [](ApiRequest) -> QCoro::Task<> { co_return; }, QStringLiteral("key"));
  const SPaymentDevice forte = putDevice(Json{{"id", "f1"}, {"name", "Forte"}, {"type_provider", "forteSunmiTerminal"}});

  // Elsewhere the SDK is never called and the stored mode stays, so that
  // the device can be edited.
  repository.useSunmi(std::make_shared<SunmiUtils>(sdk, false));
  make();
  // The mode is set before the select on purpose: if the select asked the SDK, "STANDALONE" would
  // be replaced, as happens in the Sunmi part below.
  send({HardwareSettingsPaymentDevicesApplicationModeChanged{"STANDALONE"}, HardwareSettingsPaymentDevicesSelect{forte}});
  EXPECT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  EXPECT_EQ(bloc->state().sunmiApplicationMode, "STANDALONE");
  EXPECT_EQ(bloc->state().paymentTypeProvider, P::forteSunmiTerminal);
  send(HardwareSettingsPaymentDevicesUpdate{forte});
  EXPECT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  EXPECT_TRUE(peer.calls().empty());

  // On a Sunmi terminal the SDK answers the select, which reads ECR, and
  // takes the chosen mode before the device is stored.
  repository.useSunmi(std::make_shared<SunmiUtils>(sdk, true));
  make();
  send({HardwareSettingsPaymentDevicesApplicationModeChanged{"STANDALONE"}, HardwareSettingsPaymentDevicesSelect{forte}});
  EXPECT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  EXPECT_EQ(bloc->state().sunmiApplicationMode, "ECR");
  // The select changes the mode without a call to the peer, so the single call counted after the
  // update belongs to that update.
  EXPECT_TRUE(peer.calls().empty());
  send({HardwareSettingsPaymentDevicesApplicationModeChanged{"STANDALONE"}, HardwareSettingsPaymentDevicesUpdate{forte}});
  EXPECT_EQ(bloc->state().status, PayStatus::completed) << errors.join(';').toStdString();
  ASSERT_EQ(peer.calls().size(), 1u);
  EXPECT_EQ(peer.calls()[0].channel, "sunmi_sdk_channel");
  EXPECT_EQ(peer.calls()[0].method, "setApplicationMode");
  EXPECT_EQ(peer.calls()[0].arguments.at("mode"), ChannelValue("STANDALONE"));
  EXPECT_FALSE(deviceRow(QStringLiteral("Forte")).is_null());

  // An SDK that refuses the mode stores nothing.
  peer.onMethod(QString::fromLatin1(SunmiSdk::kChannel), QStringLiteral("setApplicationMode"),
                [](const ScriptedChannelPeer::Call&) {
                  return ScriptedChannelPeer::Reply::failure(QStringLiteral("ERR"), QStringLiteral("Busy"));
                });
  Events add{HardwareSettingsClearAction{}, HardwareSettingsPaymentDevicesNameChanged{"Forte 2"},
             HardwareSettingsPaymentDevicesTypeProviderChanged{P::forteSunmiTerminal},
             HardwareSettingsPaymentDevicesAdd{}};
  send(add);
  EXPECT_EQ(bloc->state().status, PayStatus::failure);
  // The refused attempt is counted, and there is no retry: one call from the update above and one
  // from this add.
  EXPECT_EQ(peer.calls().size(), 2u);
  EXPECT_TRUE(deviceRow(QStringLiteral("Forte 2")).is_null());
}

TEST_F(HardwarePaymentsTest, PrinterPicksFillTheEditorAsTheirKindSays) {
  // Name, MAC, vendor id and text size are filled in first, so that the pick shows which of them
  // it keeps and which it resets.
  send({HardwareSettingsPrinterNameChanged{"Bar", {}}, HardwareSettingsPrinterMacChanged{"AA"},
        HardwareSettingsPrinterVendorIdChanged{"v"}, HardwareSettingsPrinterTextSizeChanged{"48"},
        HardwareSettingsPrinterSearch{AppPrinterType::lan}});
  EXPECT_EQ(bloc->state().status, PayStatus::searchPrinters);
  EXPECT_EQ(bloc->state().printerSearchType, AppPrinterType::lan);
  send(HardwareSettingsSelectLanPrinter{"127.0.75.9"});
  {
    const HardwareSettingsState& s = bloc->state();
    EXPECT_EQ(s.status, PayStatus::searchPrinters);
    // The pick ends the search by clearing its type; the status itself stays at searchPrinters.
    EXPECT_FALSE(s.printerSearchType);
    EXPECT_EQ(s.printerType, AppPrinterType::lan);
    // A LAN pick keeps the name and the MAC, fills in the address and port 9100, and clears what
    // belongs to another kind of printer: the vendor id "v" and the text size "48" are gone.
    EXPECT_EQ(s.printerName, "Bar");
    EXPECT_EQ(s.printerMac, "AA");
    EXPECT_EQ(s.printerAddress, "127.0.75.9");
    EXPECT_EQ(s.printerPort, "9100");
    EXPECT_EQ(s.printerVendorId, QString());
    EXPECT_EQ(s.printerProductId, QString());
    EXPECT_EQ(s.textCodeNumber, "7");
    EXPECT_EQ(s.textSize, QString());
    EXPECT_EQ(s.printerPaperSize, AppPrinterPaperSize::mm80);
  }
  send(HardwareSettingsSelectStarLanPrinter{PortInfo{QStringLiteral("00:11"), QStringLiteral("TSP"),
                                                     QStringLiteral("TCP:127.0.0.9")}});
  EXPECT_EQ(bloc->state().printerType, AppPrinterType::star);
  // The port name of a Star printer begins with "TCP:", which is cut off, so only the bare address
  // is stored.
  EXPECT_EQ(bloc->state().printerAddress, "127.0.0.9");
  EXPECT_EQ(bloc->state().printerPort, "9100");
  EXPECT_EQ(bloc->state().printerMac, "00:11");
  // A port without a name keeps the address.
  send(HardwareSettingsSelectStarUsbPrinter{PortInfo{std::nullopt, std::nullopt, std::nullopt}});
  EXPECT_EQ(bloc->state().printerType, AppPrinterType::starUsb);
  EXPECT_EQ(bloc->state().printerAddress, "127.0.0.9");
  // The USB pick clears the port that the LAN pick had set, although address and MAC stay.
  EXPECT_EQ(bloc->state().printerPort, QString());
  EXPECT_EQ(bloc->state().printerMac, "00:11");
  PrinterExtra ble;
  ble.technicalName = QStringLiteral("BT-58");
  ble.address = QStringLiteral("11:22");
  ble.vendorId = QStringLiteral("1155");
  ble.productId = QStringLiteral("22304");
  ble.kind = AppPrinterType::bluetooth;
  // The dispose is queued right behind the pick, as when a sheet closes after one, and must not
  // undo what the pick filled in.
  send({HardwareSettingsSelectUsbBLEPrinter{ble}, HardwareSettingsDisposeSearch{}});
  EXPECT_EQ(bloc->state().status, PayStatus::searchPrinters);
  // The printer type comes from the kind of the picked device, since this one event serves USB and
  // Bluetooth devices alike.
  EXPECT_EQ(bloc->state().printerType, AppPrinterType::bluetooth);
  EXPECT_EQ(bloc->state().printerName, "BT-58");
  EXPECT_EQ(bloc->state().printerVendorId, "1155");
  EXPECT_EQ(bloc->state().printerProductId, "22304");
}

}  // namespace

namespace {

// The payments tab, its panel and its searches on an offscreen window, with
// the dialog host of the window and a recorded access PIN. The LAN searches
// cover 127.0.75.0/24 as this machine's only interface.
class HardwarePaymentsScreenTest : public HardwarePaymentsTest {
 protected:
  // The window is not made here: each test calls open() itself, after it has set up the listeners
  // or data it needs.
  void SetUp() override {
    HardwarePaymentsTest::SetUp();
    pin = std::make_shared<RecordingAccessPin>();
  }
  void TearDown() override {
    // The host is missing when a test fails before open(), so the dialogs are closed only if there
    // is one.
    if (host) {
      for (const auto& dialog : host->raised) {
        if (dialog->isOpen()) dialog->close();
      }
      // Closed dialogs may be waiting for their deferred deletion. It is carried out now, while
      // window and controller still exist, and not at some later turn of the event loop.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      host->raised.clear();
    }
    // The window shows the controller and the dialogs act on it, so the controller goes after
    // both.
    window.reset();
    host.reset();
    controller.reset();
    HardwarePaymentsTest::TearDown();
  }

  // Replaces the network, Star and Bluetooth access of the search with scripted answers. Only the
  // LAN part runs the real scan, limited to the interfaces given here.
  HardwareDeviceSearch::Services searchServices() {
    HardwareDeviceSearch::Services s;
    s.lanScan = [this](quint16 port) -> QCoro::Task<std::optional<QStringList>> {
      // Counted to tell a new scan from a reused result.
      ++lanScans;
      LanProbeOptions options;
      // The attempts' time-out on a clock of their own: the test's clock
      // jumps over the Bluetooth search's seconds.
      options.clock = std::make_shared<SystemClock>();
      options.interfaces = [] { return std::vector<LanInterface>{{"lo", "127.0.0.1", false}, {"eth0", "127.0.75.1", true}}; };
      co_return co_await PrinterLanServices::getServersStream(std::nullopt, port, options);
    };
    s.starDiscovery = [this](StarPortType type) -> QCoro::Task<std::vector<PortInfo>> {
      // The ports of a test belong to the LAN type alone; the other Star types find nothing.
      co_return type == StarPortType::LAN ? starPorts : std::vector<PortInfo>{};
    };
    s.bluetoothScan = [this]() -> QCoro::Task<std::optional<std::vector<PrinterExtra>>> {
      // Gives one scripted round per scan and then repeats the last: three rounds are read as 0,
      // 1, 2, 2 and so on. For an empty list the subtraction wraps to the largest value, which is
      // harmless because the next line does not index then.
      const std::size_t round = std::min(bleRound++, bleRounds.size() - 1);
      co_return bleRounds.empty() ? std::vector<PrinterExtra>{} : bleRounds[round];
    };
    // The pauses of the Bluetooth search run on the test's clock, so a test steps through the
    // rounds by advancing it.
    s.clock = clock;
    return s;
  }

  void open() {
    HardwarePaymentsServices s;
    s.bloc = bloc;
    s.accessPin = pin;
    // The host is looked up at the time of the call, because it needs the window, the window needs
    // the controller, and the controller takes these services: it does not exist yet here.
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.paymentTypes = []() -> QCoro::Task<std::vector<STypesPayment>> {
      // The third type is marked deleted, so the panel must offer two.
      co_return std::vector<STypesPayment>{{"1", "cash", "", "0"}, {"2", "card", "", "0"}, {"3", "gone", "", "1"}};
    };
    // Read whenever it is asked, so a test can change the country while the window is open.
    s.country = [this] { return country; };
    s.closeBatch = [this](SPaymentDevice d) -> QCoro::Task<> {
      closedBatches << d.id;
      co_return;
    };
    s.deviceInfo = []() -> QCoro::Task<QStringList> { co_return QStringList{"Platform: Linux", "Number of Cores: 8"}; };
    s.search = searchServices();
    controller = std::make_unique<HardwarePaymentsController>(s);
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Settings/hardware/HardwarePaymentsList.qml",
                                            controller.get());
    host = std::make_unique<WindowDialogHost>(*window);
  }

  // Looks at the newest dialog alone. The result is null when nothing was raised or when the
  // newest one is of another type, so an older dialog is not mistaken for a new one. open() has to
  // come first, since it makes the host.
  template <typename T>
  T* lastRaised() {
    if (host->raised.empty()) return nullptr;
    return dynamic_cast<T*>(host->raised.back().get());
  }

  std::shared_ptr<RecordingAccessPin> pin;
  std::unique_ptr<HardwarePaymentsController> controller;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  QString country = QStringLiteral("us");
  QStringList closedBatches;
  int lanScans = 0;
  // Read when a search runs, so a test can fill it after open().
  std::vector<PortInfo> starPorts;
  std::vector<std::vector<PrinterExtra>> bleRounds;
  std::size_t bleRound = 0;
};

// A listener on one loopback address and port, standing for a device.
std::unique_ptr<QTcpServer> listenOn(const char* address, quint16 port) {
  // The port is open only as long as the returned server lives, so tests keep it until their end.
  // Null means that address and port could not be taken, which the tests assert first.
  auto server = std::make_unique<QTcpServer>();
  if (!server->listen(QHostAddress(QString::fromLatin1(address)), port)) return nullptr;
  return server;
}

TEST_F(HardwarePaymentsScreenTest, TheTabListsTheDevicesAndEveryWriteAndTheTestAskThePin) {
  open();
  ASSERT_TRUE(window->loaded());
  EXPECT_FALSE(controller->hasDevices());
  // With no devices the page offers the search card in place of the titled list.
  EXPECT_TRUE(window->item("searchPinpadsCard")->isVisible());
  EXPECT_FALSE(window->item("myDevicesTitle")->isVisible());

  kaspi.reply(QStringLiteral("/payment"), Json{{"processId", "p-1"}});
  kaspi.reply(QStringLiteral("/status"),
              Json{{"status", "success"}, {"transactionId", "1"}, {"chequeInfo", {{"method", "card"}}}});
  putDevice(Json{{"id", "d1"}, {"name", "Front"}, {"type_provider", "kaspi"}, {"ip", "127.0.0.1"},
                 {"port", json::utf8(QString::number(kaspi.port()))}});
  putDevice(Json{{"id", "d2"}, {"name", "Cloud"}, {"type_provider", "halykTap2Pay"}});
  Events link = halykQrDevice("Linked");
  link.push_back(HardwareSettingsPaymentDevicesAdd{});
  send(link);
  send(HardwareSettingsLoadEvent{});
  ASSERT_TRUE(waitFor([&] { return controller->devices()->rowCount() == 3; }));
  // Finds a row by the end of its title, since the title begins with the provider's label and no
  // order of the rows is assumed. The blank in front of the name keeps a longer name from
  // matching.
  const auto rowOf = [&](const QString& suffix) {
    const auto& rows = dynamic_cast<RecordListModel<HardwarePaymentDeviceRow>*>(controller->devices())->records();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].title.endsWith(suffix)) return int(i);
    }
    return -1;
  };
  const auto& rows = dynamic_cast<RecordListModel<HardwarePaymentDeviceRow>*>(controller->devices())->records();
  const int front = rowOf(" Front");
  const int cloud = rowOf(" Cloud");
  const int linked = rowOf(" Linked");
  ASSERT_TRUE(front >= 0 && cloud >= 0 && linked >= 0);
  EXPECT_EQ(rows[std::size_t(front)].address, "127.0.0.1:" + QString::number(kaspi.port()));
  // This provider has no address to show, so its row has no second line.
  EXPECT_FALSE(rows[std::size_t(cloud)].hasSubtitle);
  EXPECT_TRUE(rows[std::size_t(linked)].linked);
  // The item names carry the index of the row, so they follow from the looked-up indexes and not
  // from fixed numbers.
  EXPECT_TRUE(window->item("linked" + QString::number(linked))->isVisible());
  EXPECT_FALSE(window->item("linked" + QString::number(front))->isVisible());

  // Opening a row's menu selects its device.
  controller->openMenu(front);
  ASSERT_TRUE(waitFor([&] { return bloc->state().paymentDeviceName == "Front"; }));

  // "No" in the delete question sends nothing.
  controller->remove(front);
  auto* question = lastRaised<KitConfirmDialog>();
  ASSERT_TRUE(question);
  EXPECT_TRUE(question->message().contains(QStringLiteral("\"Front\"?\n")));
  question->cancel();
  // The PIN comes after the question, so a "No" must leave it unasked.
  EXPECT_TRUE(pin->asked.isEmpty());
  EXPECT_FALSE(deviceRow(QStringLiteral("Front")).is_null());

  // A refused PIN stops the removal; a granted one removes.
  pin->grant = false;
  controller->remove(front);
  lastRaised<KitConfirmDialog>()->confirm();
  // The question has been confirmed but the PIN is refused: the request is recorded and the row
  // has to stay.
  ASSERT_TRUE(waitFor([&] { return pin->asked.size() == 1; }));
  EXPECT_EQ(pin->asked, (QStringList{"pos.interface.settings"}));
  EXPECT_FALSE(deviceRow(QStringLiteral("Front")).is_null());
  pin->grant = true;
  // Unlinking goes straight to the PIN without a question, as the second recorded request shows.
  controller->unlink(linked);
  ASSERT_TRUE(waitFor([&] { return pin->asked.size() == 2; }));
  // "Card" occurs only in the entry of the linked device, so its absence shows that the entry is
  // gone.
  ASSERT_TRUE(waitFor([&] { return !bloc->busy() && !paymentSettings().contains(QStringLiteral("Card")); }));
  EXPECT_FALSE(deviceRow(QStringLiteral("Linked")).is_null());

  // The test is asked first, naming its amount, then behind the PIN.
  const int frontNow = rowOf(" Front");
  // The index was looked up again, since the writes above reload the list and may move its rows.
  controller->test(frontNow);
  auto* testQuestion = lastRaised<KitConfirmDialog>();
  ASSERT_TRUE(testQuestion);
  EXPECT_TRUE(testQuestion->message().contains(QStringLiteral("100.00"))) << testQuestion->message().toStdString();
  testQuestion->confirm();
  ASSERT_TRUE(waitFor([&] { return kaspi.requestsTo(QStringLiteral("/payment")).size() == 1; }));
  // The third question, after the refused removal and the unlink.
  EXPECT_EQ(pin->asked.size(), 3);
  ASSERT_TRUE(waitFor([&] { return bloc->state().status == PayStatus::completed; }));

  // The controller turns the index into the device before it passes it on, which the recorded id
  // confirms.
  controller->closeBatch(frontNow);
  ASSERT_TRUE(waitFor([&] { return closedBatches.size() == 1; }));
  EXPECT_EQ(closedBatches, QStringList{"d1"});
  controller->showDeviceInfo();
  ASSERT_TRUE(waitFor([&] { return lastRaised<KitAlertDialog>() != nullptr; }));
  EXPECT_TRUE(lastRaised<KitAlertDialog>()->message().startsWith(QStringLiteral("Platform: Linux")));
  EXPECT_TRUE(window->loaded());
}

TEST_F(HardwarePaymentsScreenTest, ThePanelShowsItsProvidersFieldsTrimsWhatIsTypedAndRefusesBadFields) {
  open();
  controller->openAdd();
  auto* panel = lastRaised<HardwarePaymentPanel>();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(waitFor([&] { return panel->paymentTypes()->rowCount() == 2; }));  // the deleted type left out
  // Without a provider only the three common controls are laid out.
  EXPECT_EQ(panel->controls(), (QStringList{"name", "typeOfPayment", "provider"}));
  EXPECT_EQ(panel->providerIndex(), -1);
  const auto& providers = dynamic_cast<RecordListModel<HardwarePaymentChoiceRow>*>(panel->providers())->records();
  ASSERT_GE(providers.size(), 3u);
  EXPECT_EQ(providers[1].label, "Netevia PinPad");
  // The position of Kaspi depends on country and machine, so it is searched by its stored value.
  int kaspiIndex = -1;
  for (std::size_t i = 0; i < providers.size(); ++i) {
    if (providers[i].value == "kaspi") kaspiIndex = int(i);
  }
  panel->chooseProvider(kaspiIndex);
  // The choice travels through the bloc and back, so the new controls appear a little later.
  ASSERT_TRUE(waitFor([&] { return panel->controls().contains("port"); }));
  EXPECT_EQ(panel->controls(), (QStringList{"name", "typeOfPayment", "provider", "address", "port"}));
  ASSERT_TRUE(waitFor([&] { return window->raisedItem("field_address") != nullptr; }));
  panel->typed("address", " 10.0.0.5 ");
  ASSERT_TRUE(waitFor([&] { return bloc->state().paymentDeviceAddress == "10.0.0.5"; }));
  panel->typed("port", "12");
  // The preset replaces the "12" typed just before, in the state and also in the visible field,
  // which has to give up its own text.
  panel->pickPort("8080");
  ASSERT_TRUE(waitFor([&] { return bloc->state().paymentDevicePort == "8080"; }));
  ASSERT_TRUE(waitFor([&] { return window->raisedItem("field_port")->property("text").toString() == "8080"; }));

  panel->typed("name", "   ");
  // The fields are checked before the PIN is asked, so a refused save leaves no question behind.
  EXPECT_FALSE(panel->save());
  EXPECT_EQ(panel->errors().value("name").toString(), "Name cannot be empty");
  EXPECT_TRUE(pin->asked.isEmpty());
  panel->typed("address", "10.0.0.500");
  panel->typed("name", "Till");
  // The name is valid now, so what stops the save is the address, whose last part is above 255.
  EXPECT_FALSE(panel->save());
  EXPECT_EQ(panel->errors().value("address").toString(), "Enter an IPv4 address or a host name");
  panel->typed("address", "10.0.0.5");
  // Index 1 is "card", as the deleted type is not in the list.
  panel->choosePaymentType(1);
  EXPECT_TRUE(panel->save());
  ASSERT_TRUE(waitFor([&] { return !deviceRow(QStringLiteral("Till")).is_null(); }));
  // Three saves were tried but only the valid one reached the PIN.
  EXPECT_EQ(pin->asked, QStringList{"pos.interface.settings"});
  EXPECT_EQ(json::text(deviceRow(QStringLiteral("Till")), "port"), "8080");
  EXPECT_TRUE(window->loaded());
}

TEST_F(HardwarePaymentsScreenTest, TheTerminalSearchesListWhatAnswersAndAPickOpensTheAddPanel) {
  // One listener per provider, each on its own port: 8080 for Kaspi and 13000 for the pin pad. A
  // search that asked the wrong port would list the wrong device.
  const auto terminal = listenOn("127.0.75.9", 8080);
  const auto pinPad = listenOn("127.0.75.11", 13000);
  ASSERT_TRUE(terminal && pinPad);
  open();
  controller->openSearch();
  auto* search = lastRaised<HardwareDeviceSearch>();
  ASSERT_TRUE(search);
  // Opening the sheet starts no search; a terminal has to be chosen first.
  EXPECT_EQ(search->pool(), HardwareDeviceSearch::Pool::none);
  EXPECT_EQ(search->terminalLabels(), (QStringList{"Kaspi", "Netevia PinPad"}));
  ASSERT_TRUE(waitFor([&] { return window->raisedItem("scanTerminal1") != nullptr; }));
  EXPECT_EQ(window->raisedItem("scanTerminal1")->property("label").toString(), "Netevia PinPad");

  // The pin pads: their own port, their own provider.
  search->searchTerminal(1);
  // A single row, although two devices listen: the one on 8080 is not reached by a pin pad search.
  ASSERT_TRUE(waitFor([&] { return search->rows()->rowCount() == 1; }));
  EXPECT_EQ(search->pool(), HardwareDeviceSearch::Pool::terminal);
  EXPECT_EQ(search->searchedProvider(), P::neteviaPinPad);
  const auto& pads = dynamic_cast<RecordListModel<HardwareFoundRow>*>(search->rows())->records();
  EXPECT_EQ(pads[0], (HardwareFoundRow{"Netevia PinPad", "Terminal", "127.0.75.11"}));
  // The pick raises the add panel, which is then the newest dialog, and fills address, port and
  // provider from the found row.
  search->pick(0);
  auto* padPanel = lastRaised<HardwarePaymentPanel>();
  ASSERT_TRUE(padPanel);
  ASSERT_TRUE(waitFor([&] { return bloc->state().paymentDevicePort == "13000"; }));
  EXPECT_EQ(bloc->state().paymentDeviceAddress, "127.0.75.11");
  EXPECT_EQ(bloc->state().paymentTypeProvider, P::neteviaPinPad);
  EXPECT_EQ(padPanel->controls(), (QStringList{"name", "typeOfPayment", "provider", "address", "port"}));
  // Closed so that the searches below start without a panel left open.
  padPanel->close();

  // Where the pin pads are not offered, neither is their search.
  country = QStringLiteral("kz");
  // The new country takes effect with the sheet opened now; the labels of the earlier one were
  // made for "us".
  controller->openSearch();
  ASSERT_TRUE(lastRaised<HardwareDeviceSearch>());
  EXPECT_EQ(lastRaised<HardwareDeviceSearch>()->terminalLabels(), QStringList{"Kaspi"});
  lastRaised<HardwareDeviceSearch>()->close();

  country = QStringLiteral("us");
  controller->openSearch();
  search = lastRaised<HardwareDeviceSearch>();
  ASSERT_TRUE(search);
  search->searchTerminal(0);
  ASSERT_TRUE(waitFor([&] { return search->rows()->rowCount() == 1; }));
  const auto& found = dynamic_cast<RecordListModel<HardwareFoundRow>*>(search->rows())->records();
  EXPECT_EQ(found[0], (HardwareFoundRow{"Kaspi", "Terminal", "127.0.75.9"}));
  ASSERT_TRUE(waitFor([&] { return window->raisedItem("found0") != nullptr; }));
  search->pick(0);
  auto* panel = lastRaised<HardwarePaymentPanel>();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->editing());
  ASSERT_TRUE(waitFor([&] { return bloc->state().paymentDevicePort == "8080"; }));
  EXPECT_EQ(bloc->state().paymentDeviceAddress, "127.0.75.9");
  EXPECT_EQ(bloc->state().paymentTypeProvider, P::kaspi);
  ASSERT_TRUE(waitFor([&] { return bloc->state().status == PayStatus::searchPrinters; }));  // the search ended
  // The panel starts with the found address in its field, so the user need not type it.
  EXPECT_EQ(panel->initialText("address"), "127.0.75.9");
}

TEST_F(HardwarePaymentsScreenTest, PrinterDiscoveryScansOncePerPoolAndBluetoothGrowsUntilItsEnd) {
  // Both listeners take the printer port 9100, so that one scan has two answers to collect.
  const auto first = listenOn("127.0.75.9", 9100);
  const auto second = listenOn("127.0.75.20", 9100);
  ASSERT_TRUE(first && second);
  open();
  controller->openPrinterSearch();
  auto* search = lastRaised<HardwareDeviceSearch>();
  ASSERT_TRUE(search);
  ASSERT_TRUE(waitFor([&] { return window->raisedItem("kindLAN") != nullptr; }));
  search->searchKind(0);
  ASSERT_TRUE(waitFor([&] { return search->rows()->rowCount() == 2; }));
  EXPECT_EQ(search->chosenKind(), 0);
  EXPECT_TRUE(window->raisedItem("kindLAN")->property("highlighted").toBool());
  // A reference to the rows of the model and not a copy: the later searches on this sheet are read
  // through the same name.
  const auto& found = dynamic_cast<RecordListModel<HardwareFoundRow>*>(search->rows())->records();
  QStringList addresses{found[0].detail, found[1].detail};
  // The answers may come in any order, so they are sorted as text before the comparison; that puts
  // the one ending in 20 before the one ending in 9.
  addresses.sort();
  EXPECT_EQ(addresses, (QStringList{"127.0.75.20", "127.0.75.9"}));
  EXPECT_EQ(found[0].title, "LAN");
  EXPECT_EQ(found[0].subtitle, "Printer");
  // A rebuild of the same pool reuses its result.
  send(HardwareSettingsDisposeSearch{});
  EXPECT_EQ(search->pool(), HardwareDeviceSearch::Pool::lan);
  // The count is what proves the reuse: a second scan would list the same rows.
  EXPECT_EQ(lanScans, 1);

  // Star LAN: one row per port, its address without "TCP:".
  starPorts = {PortInfo{QStringLiteral("00:11"), QStringLiteral("TSP100"), QStringLiteral("TCP:127.0.0.9")}};
  search->searchKind(2);
  ASSERT_TRUE(waitFor([&] { return search->rows()->rowCount() == 1; }));
  // Address, model and MAC are joined into one text, each on a line of its own.
  EXPECT_EQ(found[0].detail, "127.0.0.9 \n TSP100 \n 00:11");
  EXPECT_EQ(search->chosenKind(), 2);

  // Bluetooth keeps adding devices until its end, then the LAN pool returns.
  PrinterExtra a;
  a.technicalName = QStringLiteral("BT-A");
  a.address = QStringLiteral("aa");
  a.kind = AppPrinterType::bluetooth;
  PrinterExtra b = a;
  b.technicalName = QStringLiteral("BT-B");
  b.address = QStringLiteral("bb");
  // The first round finds nothing and the later ones repeat what was found before, so a device
  // seen twice must still make one row.
  bleRounds = {{}, {a}, {a, b}};
  search->searchKind(1);
  ASSERT_TRUE(waitFor([&] { return search->pool() == HardwareDeviceSearch::Pool::bluetooth; }));
  // An empty round is not the end of the search, so the empty message has to wait.
  EXPECT_FALSE(search->nothingFound());
  // Two pauses lead from the first round to the third. The event loop turns before each step, so
  // that the search is already asleep when the clock jumps; a sleep begun later would miss that
  // step.
  for (int pause = 0; pause < 2; ++pause) {
    QCoreApplication::processEvents();
    clock->advance(HardwareDeviceSearch::kBluetoothPauseMs);
  }
  ASSERT_TRUE(waitFor([&] { return search->rows()->rowCount() == 2; }));
  EXPECT_EQ(found[1].subtitle, "BT-B");
  EXPECT_EQ(search->pool(), HardwareDeviceSearch::Pool::bluetooth);
  clock->advance(HardwareDeviceSearch::kBluetoothEndMs);
  ASSERT_TRUE(waitFor([&] { return search->pool() == HardwareDeviceSearch::Pool::lan; }));
  // The LAN pool has come back by itself, so no kind is marked as chosen.
  EXPECT_EQ(search->chosenKind(), -1);
  ASSERT_TRUE(waitFor([&] { return search->rows()->rowCount() == 2 && !search->searching(); }))
      << int(search->pool()) << " " << search->searching() << " " << search->rows()->rowCount() << " " << lanScans;
  // The result of the first LAN scan did not outlast the change of pool, so the return cost a
  // second scan.
  EXPECT_EQ(lanScans, 2);

  // A pick fills the editor and closing the sheet ends the search.
  send(HardwareSettingsPrinterNameChanged{"Kitchen", {}});
  // Choosing LAN by hand again gives rows to pick from; the name set just before shows what the
  // pick leaves alone.
  search->searchKind(0);
  ASSERT_TRUE(waitFor([&] { return search->rows()->rowCount() == 2 && !search->searching(); }));
  search->pick(0);
  ASSERT_TRUE(waitFor([&] { return bloc->state().printerPort == "9100"; }));
  // The sheet closes itself on a pick, and that also ends the search, as the cleared search type
  // below shows.
  EXPECT_FALSE(search->isOpen());
  EXPECT_EQ(bloc->state().printerName, "Kitchen");
  ASSERT_TRUE(waitFor([&] { return bloc->state().status == PayStatus::searchPrinters && !bloc->state().printerSearchType; }));
}

TEST_F(HardwarePaymentsScreenTest, AnEmptyLanSearchSaysSo) {
  open();
  controller->openPrinterSearch();
  auto* search = lastRaised<HardwareDeviceSearch>();
  ASSERT_TRUE(search);
  search->searchKind(0);
  // Nothing listens in this test, so the scan runs to its end before it can report that it found
  // nothing.
  ASSERT_TRUE(waitFor([&] { return search->nothingFound(); }));
  ASSERT_TRUE(waitFor([&] {
    // The text item may not exist yet when it is first looked up, so the null check belongs inside
    // the wait.
    QQuickItem* text = window->raisedItem("searchNothingFound");
    return text && text->property("text").toString() == "No devices found";
  }));
  search->close();
  EXPECT_EQ(search->pool(), HardwareDeviceSearch::Pool::lan);
  EXPECT_TRUE(window->loaded());
}

}  // namespace
