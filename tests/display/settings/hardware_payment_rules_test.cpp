/*
 * Pins down the plain rules behind the payment devices page: the providers on offer, the controls
 * each one lays out, what the validators refuse and how a device reads as a list row. No bloc,
 * window or server takes part; values go into HardwarePaymentRules and the results are compared.
 * Where a list is compared whole, its order is part of the rule, so a new provider or control has
 * to be added to the expected tables in its right place.
 */
#include <gtest/gtest.h>

#include "hardware/settings/hardware_payment_rules.h"

namespace {

namespace R = HardwarePaymentRules;
using P = AppTerminalTypeProvider;
using C = R::PaymentControl;

QStringList providerLabels(const std::vector<P>& providers) {
  QStringList out;
  for (P p : providers) out << R::providerLabel(p);
  return out;
}

// Compares the stored values by default; with label set it compares the texts shown to the user.
QStringList values(const std::vector<R::Choice>& choices, bool label = false) {
  QStringList out;
  for (const R::Choice& c : choices) out << (label ? c.label : c.value);
  return out;
}

TEST(HardwarePaymentRulesTest, TheProviderListFollowsTheCountryAndTheMachine) {
  const QStringList desktopKz{"No device", "Kaspi", "Halyk POS Terminal (tap 2 pay)", "Halyk POS Terminal (HTTP)",
                              "Halyk POS Terminal (QR)", "Pax", "Sunmi Tsys Terminal", "Virtual Terminal"};
  EXPECT_EQ(providerLabels(R::offeredProviders("kz", {})), desktopKz);
  QStringList elsewhere = desktopKz;
  // Each insert goes to index 1, right behind "No device", so the last one inserted comes first:
  // Netevia PinPad, Netevia, ChargeAnywhere, then Kaspi.
  elsewhere.insert(1, "ChargeAnywhere");
  elsewhere.insert(1, "Netevia");
  elsewhere.insert(1, "Netevia PinPad");
  // The country code is matched exactly: capital "KZ" and an empty code both get the list of the
  // other countries.
  for (const char* country : {"us", "", "KZ"}) EXPECT_EQ(providerLabels(R::offeredProviders(country, {})), elsewhere) << country;
  // With the three machine flags set, the 11 providers of the list above grow to 16.
  const std::vector<P> all = R::offeredProviders("us", {.sunmi = true, .valor = true, .pax = true});
  EXPECT_EQ(all.size(), 16u);
  EXPECT_EQ(all[5], P::forteSunmiTerminal);
  EXPECT_EQ(R::providerLabel(P::virtualTerminal), "Virtual Terminal");
  EXPECT_EQ(R::providerOf("valorTerminal"), P::valorTerminal);
  // providerOf reads stored keys, not labels. The key is "kaspi", so the capitalized "Kaspi" is
  // unknown and falls back to none.
  EXPECT_EQ(R::providerOf("Kaspi"), P::none);
}

TEST(HardwarePaymentRulesTest, ChoicesAreCapitalizedAndDeletedPaymentTypesOnlyWhenChosen) {
  EXPECT_EQ(values(R::terminalTypeChoices(), true), (QStringList{"Ingenico", "WinPDC", "Pax", "Dejavoo", "M6Plus"}));
  EXPECT_EQ(values(R::qrModeChoices()), (QStringList{"0", "1"}));
  EXPECT_EQ(values(R::profileTypeChoices()), (QStringList{"0", "1"}));
  // The last member marks a deleted row, here "3". The one-letter and the empty name are the edge
  // cases of capitalizing.
  const std::vector<STypesPayment> rows = {
      {"1", "cash", "", "0"}, {"2", "c", "", "0"}, {"3", "old card", "", "1"}, {"4", "", "", "0"}};
  EXPECT_EQ(values(R::paymentTypeChoices(rows, ""), true), (QStringList{"Cash", "C", ""}));
  // The deleted type comes back, in its own place, because it is the chosen one; a device that
  // still uses it can then show it.
  EXPECT_EQ(values(R::paymentTypeChoices(rows, "3")), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(R::paymentTypeChoices(rows, "3")[2].label, "Old card");
}

TEST(HardwarePaymentRulesTest, EachProviderLaysOutItsOwnControls) {
  const std::vector<C> common{C::name, C::typeOfPayment, C::provider};
  // Puts the provider's own controls behind the three common ones, which open each layout in the
  // same order.
  const auto with = [&](std::vector<C> more) {
    std::vector<C> all = common;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<std::pair<P, std::vector<C>>> cases = {
      {P::none, common},
      {P::netevia, with({C::typeDevice, C::gmid, C::gtid, C::gmpw})},
      {P::chargeanywhere, with({C::merchantId, C::identification, C::terminalId})},
      {P::kaspi, with({C::address, C::port})},
      {P::neteviaPinPad, with({C::address, C::port})},
      {P::halykHttp, with({C::address, C::port})},
      {P::valorTerminal, with({C::epId, C::profileType})},
      {P::halykTap2Pay, with({C::login, C::sysLogin, C::sysPassword})},
      {P::halykQr, with({C::qrMode, C::clientId, C::clientSecret, C::terminalId, C::pointOfSale, C::merchantName})},
      {P::forteSunmiTerminal, with({C::ecrSwitch, C::receiptSwitch, C::voidRefundSwitch})},
      {P::pax, common},
  };
  for (const auto& [provider, controls] : cases) EXPECT_EQ(R::layoutOf(provider), controls) << providerKey(provider).toStdString();
  // The five hidden fields, each with the key whose stored value it keeps.
  QStringList hidden;
  // clientId and name are asked as well, to show that the hidden mark is selective: seven fields
  // go in and five keys come out.
  for (C c : {C::gmpw, C::merchantId, C::identification, C::sysPassword, C::clientSecret, C::clientId, C::name}) {
    const auto field = R::fieldOf(c);
    ASSERT_TRUE(field);
    if (field->hidden) hidden << field->secretKey;
  }
  EXPECT_EQ(hidden, (QStringList{"GMPW", "MerchantId", "Identification", "sysPassword", "clientSecret"}));
  EXPECT_TRUE(R::fieldOf(C::gtid)->noBlanks);
  // The QR mode is picked from choices, so it has no text field to describe.
  EXPECT_FALSE(R::fieldOf(C::qrMode));
  // Inner blanks and tabs go too, which is more than trimming the ends.
  EXPECT_EQ(R::withoutBlanks(" a b\tc "), "abc");
  EXPECT_EQ(R::portPresets(), (QStringList{"13000", "8080"}));
}

TEST(HardwarePaymentRulesTest, ValidatorsRefuseWhatCouldNotBeStoredOrReached) {
  struct Case {
    C control;
    QString typed;
    // Tells whether a secret is already stored. An empty system password passes in that case,
    // since an empty field keeps the stored one.
    bool stored;
    QString message;  // empty: passes
  };
  // Names are judged without their outer blanks, so " T " passes and "   " fails. Ports run from 1
  // to 65535, with both sides of the upper limit tried. An address whose last part is 300 must not
  // slip through as a host name.
  const std::vector<Case> cases = {
      {C::name, "   ", false, "hardwarePaymentsNameEmpty"},
      {C::name, " T ", false, ""},
      {C::login, "", false, "hardwarePaymentsLoginEmpty"},
      {C::login, "   ", false, "hardwarePaymentsLoginEmpty"},
      {C::sysLogin, " ", false, "hardwarePaymentsSysLoginEmpty"},
      {C::sysPassword, "  ", false, "hardwarePaymentsSysPasswordEmpty"},
      {C::sysPassword, "", false, "hardwarePaymentsSysPasswordEmpty"},
      {C::sysPassword, "", true, ""},
      {C::epId, "123456789", false, "hardwarePaymentsInvalidFormat"},
      {C::epId, "12345 7890", false, ""},
      {C::address, "192.168.1.20", false, ""},
      {C::address, " kaspi-pos.local ", false, ""},
      {C::address, "192.168.1.300", false, "hardwarePaymentsInvalidAddress"},
      {C::address, "10.0.0.1; rm", false, "hardwarePaymentsInvalidAddress"},
      {C::address, "", false, "hardwarePaymentsInvalidAddress"},
      {C::address, "http://x", false, "hardwarePaymentsInvalidAddress"},
      {C::port, "8080", false, ""},
      {C::port, "65535", false, ""},
      {C::port, "0", false, "hardwarePaymentsInvalidPort"},
      {C::port, "65536", false, "hardwarePaymentsInvalidPort"},
      {C::port, "80a", false, "hardwarePaymentsInvalidPort"},
      {C::port, "", false, "hardwarePaymentsInvalidPort"},
      {C::clientId, "", false, ""},
  };
  for (const Case& c : cases) {
    // validate returns no value when the text passes, which value_or turns into the empty message
    // of the table.
    EXPECT_EQ(R::validate(c.control, c.typed, c.stored).value_or(QString()), c.message) << c.typed.toStdString();
  }
}

TEST(HardwarePaymentRulesTest, RowsShowTheProviderTheAddressAndTheLink) {
  const Json settings = Json::parse(R"({"paymentSettings":[{"payment_device_id":"1","type_of_payment_name":"Card"},)"
                                    R"({"payment_device_id":2,"type_of_payment_name":""}]})");
  SPaymentDevice d;
  d.id = QStringLiteral("1");
  d.name = QStringLiteral("Front");
  d.typeProvider = QStringLiteral("kaspi");
  EXPECT_EQ(R::deviceTitle(d), "Kaspi Front");
  // Without an address there is no subtitle, even though this device is linked.
  EXPECT_FALSE(R::deviceSubtitle(d, settings));
  EXPECT_TRUE(R::isLinked(settings, "1"));
  // Device 2 has an entry, but with a numeric id and an empty payment type name, and it does not
  // count as linked.
  EXPECT_FALSE(R::isLinked(settings, "2"));
  EXPECT_FALSE(R::isLinked(std::nullopt, "1"));
  d.ip = QStringLiteral("10.0.0.5");
  // A port of "0" counts as no port, so the address stands alone; "8080" is appended after a
  // colon.
  d.port = QStringLiteral("0");
  EXPECT_EQ(R::deviceSubtitle(d, settings), (QStringList{"10.0.0.5", "Card"}));
  d.port = QStringLiteral("8080");
  EXPECT_EQ(R::deviceSubtitle(d, settings), (QStringList{"10.0.0.5:8080", "Card"}));
  d.id = QStringLiteral("2");
  d.typeProvider = QStringLiteral("acme");
  d.ip.clear();
  d.port.clear();
  // An unknown provider key is shown capitalized: "acme" gives "Acme Front".
  EXPECT_EQ(R::deviceTitle(d), "Acme Front");
  EXPECT_FALSE(R::deviceSubtitle(d, settings));
  d.typeProvider = QStringLiteral("none");
  // The provider "none" is the exception: it gets a subtitle of two empty texts where the others
  // without an address get none.
  EXPECT_EQ(R::deviceSubtitle(d, settings), (QStringList{"", ""}));
  EXPECT_EQ(R::testSaleAmount(P::kaspi), 100);
  EXPECT_EQ(R::testSaleAmount(P::pax), 0.01);
}

}  // namespace
