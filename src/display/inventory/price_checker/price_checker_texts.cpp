/*
 * Holds the station's fixed wording in Russian, English and Kazakh and hands it to QML as a map.
 * `of` picks a set by language code and falls back to `initial`, which is itself the Russian set
 * with another button text. The two call each other, and this ends because `initial` asks for
 * "ru", which never takes the fallback.
 */
#include "display/inventory/price_checker/price_checker_texts.h"

PriceCheckerTexts PriceCheckerTexts::initial() {
  PriceCheckerTexts texts = of(QStringLiteral("ru"));
  // This wording is not in the plain "ru" set, so choosing Russian on a fresh page does change the
  // texts.
  texts.checkButton = QStringLiteral("Проверить цену");
  return texts;
}

PriceCheckerTexts PriceCheckerTexts::of(const QString& language) {
  if (language == QLatin1String("en")) {
    // The values fill the fields by position and all are strings, so a swapped pair would still
    // compile. Keep the order the same in all three lists.
    return {QStringLiteral("Check Price"),
            QStringLiteral("Check Price"),
            QStringLiteral("Submit Barcode"),
            QStringLiteral("Enter Barcode"),
            QStringLiteral("Time For Update"),
            QStringLiteral("Logout"),
            QStringLiteral("Barcode not found"),
            QStringLiteral("Please check the entered barcode and try again."),
            QStringLiteral("Timer"),
            QStringLiteral("Cancel"),
            QStringLiteral("Interval")};
  }
  if (language == QLatin1String("kk")) {
    return {QStringLiteral("Бағаны тексеру"),
            QStringLiteral("Бағаны тексеру"),
            QStringLiteral("Бағаны тексеру"),
            QStringLiteral("Штрих-кодты енгізіңіз"),
            QStringLiteral("Жаңару уақыты"),
            QStringLiteral("Шығу"),
            QStringLiteral("Штрих-код табылмады"),
            QStringLiteral("Енгізілген штрих-кодты тексеріп, әрекетті қайталаңыз."),
            QStringLiteral("Таймер"),
            QStringLiteral("Артқа"),
            QStringLiteral("Интервал")};
  }
  // Codes are matched exactly: "RU" or an empty string gets the initial set, not the plain Russian
  // one.
  if (language != QLatin1String("ru")) return initial();
  return {QStringLiteral("Проверка цен"),
          QStringLiteral("Проверьте цену"),
          QStringLiteral("Проверка цен"),
          QStringLiteral("Введите штрих-код"),
          QStringLiteral("Время для обновления"),
          QStringLiteral("Выйти"),
          QStringLiteral("Штрих-код не найден"),
          QStringLiteral("Пожалуйста, проверьте введенный штрих-код и повторите запрос."),
          QStringLiteral("Таймер"),
          QStringLiteral("Назад"),
          QStringLiteral("Интервал")};
}

// The keys are the names under which QML reads the texts; a key missing here reads as undefined
// there, with no compile error.
QVariantMap PriceCheckerTexts::toMap() const {
  return {{QStringLiteral("title"), title},
          {QStringLiteral("heading"), heading},
          {QStringLiteral("checkButton"), checkButton},
          {QStringLiteral("fieldLabel"), fieldLabel},
          {QStringLiteral("intervalItem"), intervalItem},
          {QStringLiteral("exitItem"), exitItem},
          {QStringLiteral("notFoundTitle"), notFoundTitle},
          {QStringLiteral("notFoundMessage"), notFoundMessage},
          {QStringLiteral("intervalTitle"), intervalTitle},
          {QStringLiteral("intervalCancel"), intervalCancel},
          {QStringLiteral("intervalField"), intervalField}};
}
