/*
 * Holds the editing state of three settings dialogs and hands the result on when the user
 * confirms. The timeout and cash discount dialogs work on their own copies and report once through
 * a callback, which they take out before closing. The gratuity dialog instead follows the
 * appearance machine: it requests the record, fills its fields from the first one that arrives and
 * sends an add or update event back.
 */
#include "display/settings/appearance/order_section_dialogs.h"

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "domain/settings/appearance_settings_bloc.h"

OrderTimeoutDialog::OrderTimeoutDialog(QString title, const QString& stored, std::function<void(QString)> chosen,
                                       QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      seconds_(std::clamp(SectionRules::timeoutSeconds(stored), 0, 24 * 3600 - 1)),
      chosen_(std::move(chosen)) {}

QUrl OrderTimeoutDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/OrderTimeoutOverlay.qml"));
}

void OrderTimeoutDialog::set(int hours, int minutes, int seconds) {
  const int next = std::clamp(hours, 0, 23) * 3600 + std::clamp(minutes, 0, 59) * 60 + std::clamp(seconds, 0, 59);
  // An unchanged duration emits nothing, so a handler that calls set() again with the same parts
  // does not loop.
  if (next == seconds_) return;
  seconds_ = next;
  emit durationChanged();
}

void OrderTimeoutDialog::ok() {
  if (!isOpen()) return;
  // The callback and text are taken into locals first, so nothing after close() reads the members.
  const auto chosen = std::exchange(chosen_, {});
  const QString text = SectionRules::timeoutText(seconds_);
  close();
  if (chosen) chosen(text);
}

CashDiscountDialog::CashDiscountDialog(QString discount, QString increase, Saved saved, QObject* parent)
    : KitOverlayDialog(parent), discount_(std::move(discount)), increase_(std::move(increase)), saved_(std::move(saved)) {}

QUrl CashDiscountDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/CashDiscountOverlay.qml"));
}

void CashDiscountDialog::check() {
  const auto tr = [](const std::optional<QString>& key) {
    return key ? AppLocalizations::instance().text(*key) : QString();
  };
  // Each rule needs both amounts, so both refusals are worked out again on any change. An empty
  // text means accepted, which save() relies on; until shown_ is set both stay empty.
  discountRefusal_ = shown_ ? tr(SectionRules::cashDiscountRefusal(discount_, increase_, true)) : QString();
  increaseRefusal_ = shown_ ? tr(SectionRules::cashDiscountRefusal(increase_, discount_, false)) : QString();
  emit fieldsChanged();
}

void CashDiscountDialog::setIncrease(const QString& text) {
  increase_ = text;
  shown_ = true;
  check();
}

void CashDiscountDialog::setDiscount(const QString& text) {
  discount_ = text;
  shown_ = true;
  check();
}

void CashDiscountDialog::increaseLeft() {
  // Only a discount that reads as 0 is filled in from the increase, so an amount already typed is
  // kept.
  if (SectionRules::readNumber(discount_) != 0) return;
  discount_ = SectionRules::cashDiscountFor(SectionRules::readNumber(increase_));
  check();
}

bool CashDiscountDialog::save() {
  if (!isOpen()) return false;
  // Makes refusals appear even if neither field was edited; a refused save leaves the dialog open
  // with its callback intact.
  shown_ = true;
  check();
  if (!discountRefusal_.isEmpty() || !increaseRefusal_.isEmpty()) return false;
  const auto saved = std::exchange(saved_, {});
  const QString discount = discount_.trimmed();
  const QString increase = increase_.trimmed();
  close();
  if (saved) saved(discount, increase);
  return true;
}

AutoGratuityDialog::AutoGratuityDialog(std::shared_ptr<AppearanceSettingsBloc> bloc, QObject* parent)
    : KitOverlayDialog(parent), bloc_(std::move(bloc)) {
  // Subscribing comes before the request, so its answer cannot be missed. take() covers a record
  // already in the state, and showTypes() lists the types while there is none.
  following_ = bloc_->onState([this](const AppearanceSettingsState&) { take(); });
  take();
  showTypes();
  bloc_->add(AppearanceSettingsGetAutoGratuity{});
}

// The state handler captures this, so it must be cancelled before the dialog goes.
AutoGratuityDialog::~AutoGratuityDialog() { following_.cancel(); }

QUrl AutoGratuityDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/appearance/AutoGratuityOverlay.qml"));
}

void AutoGratuityDialog::take() {
  // Only the first record is taken; later states would otherwise overwrite what the user has
  // edited.
  if (taken_ || !bloc_->state().autoGratuity) return;
  taken_ = true;
  fields_ = SectionRules::gratuityFieldsOf(*bloc_->state().autoGratuity);
  showTypes();
  emit fieldsChanged();
}

void AutoGratuityDialog::showTypes() {
  std::vector<SettingsChoiceRow> rows;
  for (const SectionRules::GratuityOrderType& type : SectionRules::gratuityOrderTypes()) {
    const bool ticked = std::find(fields_.ticked.begin(), fields_.ticked.end(), type.code) != fields_.ticked.end();
    rows.push_back({AppLocalizations::instance().text(type.labelKey), ticked});
  }
  types_.updateRecords(std::move(rows));
}

void AutoGratuityDialog::setEnabled(bool on) {
  fields_.enabled = on;
  emit fieldsChanged();
}

void AutoGratuityDialog::setName(const QString& text) {
  fields_.name = text;
  emit fieldsChanged();
}

// Returns the text actually kept, so the caller can put it back into the field.
QString AutoGratuityDialog::setPercent(const QString& text) {
  fields_.percent = SectionRules::leadingNumber(text);
  emit fieldsChanged();
  return fields_.percent;
}

void AutoGratuityDialog::setPartySize(const QString& text) {
  fields_.partySize = text;
  emit fieldsChanged();
}

void AutoGratuityDialog::toggle(int position) {
  // Rows are built from this same list, so a row position leads directly to its code.
  const auto& types = SectionRules::gratuityOrderTypes();
  if (position < 0 || position >= static_cast<int>(types.size())) return;
  const int code = types[static_cast<std::size_t>(position)].code;
  auto found = std::find(fields_.ticked.begin(), fields_.ticked.end(), code);
  if (found == fields_.ticked.end()) {
    fields_.ticked.push_back(code);
  } else {
    fields_.ticked.erase(found);
  }
  showTypes();
}

void AutoGratuityDialog::confirm() {
  if (!isOpen()) return;
  const QString extra = SectionRules::gratuityExtra(fields_);
  const QString name = fields_.name.trimmed();
  const QString percent = fields_.percent.trimmed();
  // The state is read at confirm time: a record there is updated by its id, otherwise a new one is
  // added.
  if (const std::optional<SNDSType>& record = bloc_->state().autoGratuity) {
    bloc_->add(AppearanceSettingsUpdateAutoGratuity{name, percent, fields_.enabled, extra, record->id});
  } else {
    bloc_->add(AppearanceSettingsAddAutoGratuity{name, percent, fields_.enabled, extra});
  }
  if (!name.isEmpty() && !percent.isEmpty()) close();
}
