#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/errors/secret_masker.h"

namespace {

// The cheap test may let a harmless text through to the masking, never
// keep a secret from it: every text that the masking changes is one it
// says may hold a secret.
TEST(SecretMaskerTest, EveryTextTheMaskingChangesIsOneThatMayHoldASecret) {
  QStringList texts = {
      R"({"password":"hunter2"})",   R"(x {"PassWord": "a"})",   "token=abc",         "a&api_key=k",
      "Bearer abc.def",               "bearer   x",               "Basic dXNlcjpwYXNz", "BASIC Zm9v",
      "4111111111111111",             "4111 1111 1111 1111",      "4111-1111-1111-111", R"({"n":4111111111111111})",
      R"({"p\u0061ss":"x"})",         R"(["\u0034111111111111111"])", R"({"pin":"1234"})", "pin=1234",
      R"({"extra":{"a":1}})",         "login=ann",                 "pwd=x",             R"({"cvv":"123"})",
      R"("merchantKey": "m")",        R"({"pan":"1"})",            "credentials=x",     "Authorization: x",
      "\u212Aey=1",                   "baſic abc",                 "order 12 to table 7", R"({"status":"ok"})",
      "1234567890123",                "card 123456789012",         "total 12.50",       "",
  };
  // Random texts of the masking's own words, digits and signs.
  const QStringList pieces = {"token", "Pin", "kEy", "extra", "login", "pan", "x", "Bearer ", "basic ", "{", "}",
                              "\"", ":", "=", "&", "?", " ", "-", "4111", "1111", "12", "\\u0070", "ok"};
  QRandomGenerator random(150);
  for (int i = 0; i < 20000; ++i) {
    QString text;
    const int size = random.bounded(1, 12);
    for (int c = 0; c < size; ++c) text += pieces[random.bounded(pieces.size())];
    texts << text;
  }
  int masked = 0;
  for (const QString& text : texts) {
    if (SecretMasker::maskText(text) == text) continue;
    ++masked;
    EXPECT_TRUE(SecretMasker::mayHoldSecret(text)) << text.toStdString();
  }
  EXPECT_GT(masked, 1000);
  // Plain lines without a secret's name skip the masking.
  for (const char* plain : {"order 12 to table 7", R"({"status":"ok"})", "total 12.50", "card 123456789012"})
    EXPECT_FALSE(SecretMasker::mayHoldSecret(QString::fromUtf8(plain))) << plain;
}

}  // namespace
