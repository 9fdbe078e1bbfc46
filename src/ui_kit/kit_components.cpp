/*
 * Lets QML reach the kit's rules for dialogs, snack bars, counters and sheets, mostly by
 * forwarding a call and converting the answer into something QML can read. Structured results
 * become maps whose string keys are the contract with the components. Text, theme and time come
 * from shared instances at the time of each call. The one piece of state that can be changed here
 * is the process-wide exit handler, which exitProcess runs and setExitHandler replaces.
 */
#include "ui_kit/kit_components.h"

#include <QCoreApplication>
#include <QJSEngine>

#include "core/clock.h"
#include "core/formats/seat_label.h"
#include "core/l10n/app_localizations.h"
#include "core/layout/ui_test_keys.h"
#include "core/money/decimal_extension.h"
#include "ui_kit/buttons/custom_counter_keys.h"
#include "ui_kit/dialogs/bottom_sheet_drag.h"
#include "ui_kit/dialogs/snack_bar_text.h"
#include "ui_kit/dialogs/url_rules.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/theme/custom_typography.h"
#include "ui_kit/theme/role_palette.h"

namespace {
// Holds the handler in a function-local static, so it is ready at first use whatever the order of
// static initialisation. It returns a reference because setExitHandler assigns through it.
KitComponents::ExitHandler& exitHandler() {
  static KitComponents::ExitHandler handler = [](int code) { QCoreApplication::exit(code); };
  return handler;
}
}  // namespace

KitComponents* KitComponents::create(QQmlEngine*, QJSEngine*) {
  static KitComponents* components = new KitComponents();
  // The static pointer outlives any single engine, so the engine must not take ownership and
  // delete the object.
  QJSEngine::setObjectOwnership(components, QJSEngine::CppOwnership);
  return components;
}

bool KitComponents::isValidUrl(const QString& text) const { return UrlRules::isValidUrl(text); }

QVariantMap KitComponents::pickedPicture(const QVariant& reported) const {
  const UrlRules::PickedPicture picked = UrlRules::pickedPicture(reported);
  // The map's keys depend on the kind: bytes and address carry "value", while a refusal carries
  // "message" and "durationMs" instead. QML must check "kind" before it reads the rest.
  switch (picked.kind) {
    case UrlRules::PickedPicture::Kind::bytes:
      return {{QStringLiteral("kind"), QStringLiteral("bytes")}, {QStringLiteral("value"), picked.bytes}};
    case UrlRules::PickedPicture::Kind::address:
      return {{QStringLiteral("kind"), QStringLiteral("address")}, {QStringLiteral("value"), picked.address}};
    case UrlRules::PickedPicture::Kind::refused:
      // Leaves the switch for the refusal map below, which also ensures that every path returns a
      // value.
      break;
  }
  return {{QStringLiteral("kind"), QStringLiteral("refused")},
          {QStringLiteral("message"), picked.refusal},
          {QStringLiteral("durationMs"), picked.refusalMs}};
}

QVariantMap KitComponents::simpleSnackBar(const QString& message, int type, const QString& details,
                                          bool displayDismiss, int durationMs, const QVariant& timeOccurred) const {
  // Only 0 to 3 are cast to the enum; a type of 7 or -1 is shown as info.
  const auto kind = type >= 0 && type <= 3 ? static_cast<SnackBarType>(type) : SnackBarType::info;
  // A missing time is passed on as an empty string, since the text rules take a plain QString.
  const QString time = timeOccurred.isValid() && !timeOccurred.isNull() ? timeOccurred.toString() : QString();
  const SnackBarContent content =
      SnackBarText::simple(message, kind, details, displayDismiss, durationMs, time, Clock::instance());
  // The enum goes out as its number, because the components compare types by the numbers that they
  // pass in.
  return {{QStringLiteral("text"), content.text},
          {QStringLiteral("type"), static_cast<int>(content.type)},
          {QStringLiteral("showDetails"), content.showDetails},
          {QStringLiteral("detailsLabel"), content.detailsLabel},
          {QStringLiteral("details"), content.details},
          {QStringLiteral("message"), content.message},
          {QStringLiteral("actionLabel"), content.actionLabel},
          {QStringLiteral("actionHides"), content.actionHides},
          {QStringLiteral("durationMs"), content.durationMs}};
}

bool KitComponents::counterMinusActive(double count) const { return CustomCounterKeys::minusActive(count); }

bool KitComponents::counterPlusActive(double count, double maximum) const {
  return CustomCounterKeys::plusActive(count, maximum);
}

QColor KitComponents::counterInactiveColor() const {
  return RolePalette::steady(CustomCounterKeys::kInactiveColor);
}

double KitComponents::sheetContentHeight(double natural, double areaHeight) const {
  return BottomSheetDrag::contentHeight(natural, areaHeight);
}

QString KitComponents::testKey(const QString& path) const { return UiTestKeys::getKey(path); }

QString KitComponents::alertTitle(int alertType, const QVariant& title) const {
  // Only undefined or null brings in the localised default. An empty string is a given title and
  // is returned as it is.
  if (title.isValid() && !title.isNull()) return title.toString();
  return AppLocalizations::instance().text(alertType == 0 ? u"statusError" : u"orderListButtonsInfo");
}

VelmarTextStyle KitComponents::alertTitleStyle(int alertType) const {
  const VelmarThemeData& theme = KitTheme::instance().appTheme();
  // Type 0 is the error style and every other number the info style, the same split as in
  // alertTitle, so title and style agree.
  return alertType == 0 ? CoreTextStyles::iErrorTitleBold(theme) : CoreTextStyles::iInfoTitleBold(theme);
}

VelmarTextStyle KitComponents::alertContentStyle() const {
  return CoreTextStyles::iErrorContent(KitTheme::instance().appTheme());
}

QString KitComponents::trimmedNote(const QString& text) const { return text.trimmed(); }

bool KitComponents::anyLineSelected(const QVariantList& lines) const {
  // An entry that is not a map, or has no "selected" key, reads as false through the default
  // QVariant. An empty list therefore answers false.
  return std::any_of(lines.begin(), lines.end(),
                     [](const QVariant& line) { return line.toMap().value(QStringLiteral("selected")).toBool(); });
}

QString KitComponents::seatLabel(const QString& label) const {
  return seatLabelText(label);
}

QString KitComponents::moneyText(double amount) const { return DecimalExtension::correctWithMark(amount); }

// Goes through the replaceable handler rather than calling exit directly. The default one asks the
// Qt event loop to finish with this code, so control comes back to the caller first.
void KitComponents::exitProcess(int code) const { exitHandler()(code); }

void KitComponents::setExitHandler(ExitHandler handler) {
  // An empty handler restores the default instead of being stored, because calling an empty
  // std::function throws. The replacement lasts for the rest of the process, so a test that
  // installs one should pass an empty handler when it is done.
  exitHandler() = handler ? std::move(handler) : [](int code) { QCoreApplication::exit(code); };
}
