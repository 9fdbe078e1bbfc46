#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

#include "core/l10n/app_localizations.h"
#include "core/l10n/message_tables.h"

namespace {

MessageTable table(const char* language, const char* title, const char* guests) {
  return MessageTable{
      QString::fromLatin1(language),
      {{"screenTitle", QString::fromUtf8(title)}, {"guestsLabel", QString::fromUtf8(guests)}}};
}

}  // namespace

TEST(AppLocalizationsQml, BoundTextsFollowTheLanguageWithoutRestart) {
  AppLocalizations& l10n = AppLocalizations::instance();
  l10n.install(table("en", "Orders", "{count, plural, one{{count} guest} other{{count} guests}}"));

  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import Velmar.UiKit
    Item {
      property int count: 1
      property alias title: title.text
      property alias guests: guests.text
      Text { id: title; textFormat: Text.PlainText; text: L10n.m.screenTitle }
      Text { id: guests; textFormat: Text.PlainText; text: L10n.tr.format("guestsLabel", {count: count}) }
    }
  )",
                    QUrl(QStringLiteral("qrc:/l10n_test.qml")));
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();

  EXPECT_EQ(root->property("title").toString(), QStringLiteral("Orders"));
  EXPECT_EQ(root->property("guests").toString(), QStringLiteral("1 guest"));

  l10n.install(
      table("ru", "Заказы", "{count, plural, one{{count} гость} few{{count} гостя} other{{count} гостей}}"));
  EXPECT_EQ(root->property("title").toString(), QStringLiteral("Заказы"));
  EXPECT_EQ(root->property("guests").toString(), QStringLiteral("1 гость"));

  // A count from QML is a whole number, not "2.0".
  root->setProperty("count", 2);
  EXPECT_EQ(root->property("guests").toString(), QStringLiteral("2 гостя"));
}
