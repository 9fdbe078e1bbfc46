/*
 * Checks that a failure has two wordings: the one shown to the operator follows the language
 * loaded at that moment, while the one for the log stays English. Both start from the same
 * exception pointer, which goes through ExceptionUtils::operatorText for the screen and
 * ExceptionUtils::describe for the log. No server is involved; the exceptions are built by hand
 * and the language is switched through the shared AppLocalizations instance.
 */
#include <gtest/gtest.h>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client_errors.h"
#include "data/repositories/partner_repository.h"
#include "data/sources/remote/partner_portal_remote_source.h"

namespace {

// The words a failed back-office call puts before the venue, in a language
// other than English, while the log keeps the English.
class FailureTextsLanguageTest : public ::testing::Test {
 protected:
  // The loaded language sits in one shared instance and would carry over into the next test.
  void TearDown() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  static QString shown(std::exception_ptr failure) { return ExceptionUtils::operatorText(std::move(failure)); }
};

TEST_F(FailureTextsLanguageTest, TimeOutIsShownInTheLanguageInForceAndLoggedInEnglish) {
  const QString english = RequestTimeoutException::logText();
  for (const char* language : {"es", "kk", "ru", "uz", "zh"}) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    const auto failure = std::make_exception_ptr(RequestTimeoutException(QStringLiteral("/updateTax")));
    const QString text = shown(failure);
    EXPECT_FALSE(text.isEmpty()) << language;
    EXPECT_NE(text, english) << language;
    EXPECT_EQ(text, RequestTimeoutException::text()) << language;
    EXPECT_EQ(ExceptionUtils::describe(failure), english) << language;
  }
  // The loop ended on zh, so another language has to be loaded before comparing exact words.
  AppLocalizations::instance().load(QStringLiteral("ru"));
  EXPECT_EQ(RequestTimeoutException::text(),
            QStringLiteral("Время ожидания запроса истекло. Проверьте подключение или повторите попытку позже."));
}

TEST_F(FailureTextsLanguageTest, PartnerCallFailuresKeepTheServersWordsAfterTheirOwnLead) {
  struct Case {
    QString message;
    QString spanish;
  };
  // The part before the first colon is translated when it is a known lead, and the rest is kept as
  // it came, a second colon included, as in "E-mail in use: twice". A remainder that is empty or
  // just null, spaces aside, is dropped together with the colon.
  const Case cases[] = {
      {QStringLiteral("Failed to update merchant info: Login already taken"),
       QStringLiteral("No se pudo actualizar la información del comercio: Login already taken")},
      // A server that gave no reason leaves the lead alone, with no "null" after it.
      {QStringLiteral("Failed to update access type permissions: null"),
       QStringLiteral("No se pudieron actualizar los permisos del tipo de acceso")},
      {QStringLiteral("Failed to remove merchant: "), QStringLiteral("No se pudo eliminar el comercio")},
      {QStringLiteral("Failed to load partner info: null "),
       QStringLiteral("No se pudo cargar la información del socio")},
      {QStringLiteral("Failed to update access type: Name in use"),
       QStringLiteral("No se pudo actualizar el tipo de acceso: Name in use")},
      {QStringLiteral("Failed to invite partner employee: E-mail in use: twice"),
       QStringLiteral("No se pudo invitar al empleado del socio: E-mail in use: twice")},
      {QStringLiteral("Authorization failed"), QStringLiteral("Error de autorización")},
      {QStringLiteral("Partner token is not available"), QStringLiteral("La credencial del socio no está disponible")},
      // A text with no lead of its own stands as it came.
      {QStringLiteral("Something else: odd"), QStringLiteral("Something else: odd")},
      {QStringLiteral("Something else: null"), QStringLiteral("Something else")},
      // The server's own words that merely hold "null" are its words.
      {QStringLiteral("Failed to update access type: null name"),
       QStringLiteral("No se pudo actualizar el tipo de acceso: null name")},
  };
  AppLocalizations::instance().load(QStringLiteral("es"));
  for (const Case& each : cases) {
    const auto failure = std::make_exception_ptr(PartnerPortalException(each.message));
    EXPECT_EQ(shown(failure), each.spanish) << each.message.toStdString();
    // The partner call's own helper must give the same words as the general one.
    EXPECT_EQ(partnerCallRefusal(failure), each.spanish) << each.message.toStdString();
    // The log keeps the message whole, with a trailing null as well, behind a fixed prefix.
    EXPECT_EQ(ExceptionUtils::describe(failure), QStringLiteral("Exception: ") + each.message);
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
  // In English the translated lead equals the original one, so the text comes out unchanged.
  EXPECT_EQ(shown(std::make_exception_ptr(PartnerPortalException(cases[0].message))), cases[0].message);
}

}  // namespace
