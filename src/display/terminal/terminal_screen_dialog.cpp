#include "display/terminal/terminal_screen_dialog.h"

#include <vector>

#include "core/money/decimal_extension.h"
#include "hardware/terminal/provider_description.h"

namespace {

std::vector<TerminalChoiceRow> choiceRowsOf(const QStringList& labels) {
  std::vector<TerminalChoiceRow> rows;
  for (const QString& label : labels) rows.push_back({label});
  return rows;
}

}  // namespace

bool TerminalScreenDialog::isVirtual(const SPaymentDevice& device) {
  const PaymentProviderDescription* provider = paymentProviders().find(
      device.provider.value_or(terminalProviderByName(device.typeProvider).value_or(AppTerminalTypeProvider::none)));
  return provider && provider->cardTypedOnScreen;
}

TerminalScreenDialog::TerminalScreenDialog(SPaymentDevices devices, TerminalRouteArgs request, int screenIndex,
                                           Start start, QObject* parent)
    : KitOverlayDialog(parent), devices_(std::move(devices)), request_(std::move(request)), start_(std::move(start)) {
  if (devices_.list.size() == 1) selected_ = devices_.list.front();
  show(screenIndex >= DevicesPage && screenIndex <= ReviewPage ? static_cast<Page>(screenIndex) : DevicesPage);
}

QUrl TerminalScreenDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreenDeviceDialog.qml"));
}

QString TerminalScreenDialog::headingKey() const {
  switch (page_) {
    case DevicesPage: return QStringLiteral("terminalScreenContentSelectDevice");
    case CardTypePage: return QStringLiteral("terminalScreenContentSelectCardType");
    case DigitsPage: return QStringLiteral("terminalScreenContentLastDigits");
    case ReviewPage: return QString();
  }
  return QString();
}

QStringList TerminalScreenDialog::deviceLabels() const {
  QStringList labels;
  for (const SPaymentDevice& device : devices_.list) {
    labels << (device.totalLabel.isEmpty() ? device.name : device.name + QStringLiteral("   ") + device.totalLabel);
  }
  return labels;
}

QStringList TerminalScreenDialog::cardTypes() {
  return {QStringLiteral("Visa"),     QStringLiteral("Mastercard"), QStringLiteral("AmEx"),
          QStringLiteral("Discover"), QStringLiteral("Diners Club"), QStringLiteral("JCB"),
          QStringLiteral("UnionPay"), QStringLiteral("Maestro"),     QStringLiteral("RuPay"),
          QStringLiteral("Mir"),      QStringLiteral("Other")};
}

QString TerminalScreenDialog::amountText() const {
  return DecimalExtension::correctWithString(request_.paymentData ? request_.paymentData->amount : 0.0);
}

void TerminalScreenDialog::choose(int index) {
  if (page_ == DevicesPage) {
    chooseDevice(index);
  } else if (page_ == CardTypePage && index >= 0 && index < cardTypes().size()) {
    chooseCardType(cardTypes().at(index));
  }
}

void TerminalScreenDialog::chooseDevice(int index) {
  if (!isOpen() || page_ != DevicesPage || index < 0 || index >= static_cast<int>(devices_.list.size())) return;
  const SPaymentDevice& device = devices_.list[static_cast<size_t>(index)];
  if (isVirtual(device) && !request_.reportData) {
    selected_ = device;
    show(CardTypePage);
    return;
  }
  startWith(device);
}

void TerminalScreenDialog::chooseCardType(const QString& cardType) {
  if (!isOpen() || page_ != CardTypePage || !cardTypes().contains(cardType)) return;
  cardType_ = cardType;
  show(DigitsPage);
}

bool TerminalScreenDialog::enterDigits(const QString& digits) {
  if (!isOpen() || page_ != DigitsPage || !selected_) return false;
  if (digits.isEmpty() || digits.size() > 4) return false;
  for (const QChar c : digits) {
    if (c < u'0' || c > u'9') return false;
  }
  selected_->virtualCardKind = cardType_;
  selected_->virtualCardNumber = digits;
  show(ReviewPage);
  return true;
}

void TerminalScreenDialog::back() {
  if (!isOpen()) return;
  switch (page_) {
    case DevicesPage:
      close();
      return;
    case CardTypePage:
      if (devices_.list.size() < 2) {
        close();
      } else {
        show(DevicesPage);
      }
      return;
    default:
      show(static_cast<Page>(page_ - 1));
  }
}

void TerminalScreenDialog::pay() {
  if (!isOpen() || page_ != ReviewPage || !selected_) return;
  const SPaymentDevice device = *selected_;
  startWith(device);
}

void TerminalScreenDialog::show(Page page) {
  page_ = page;
  if (page == DevicesPage) {
    choices_.setRecords(choiceRowsOf(deviceLabels()));
  } else if (page == CardTypePage) {
    choices_.setRecords(choiceRowsOf(cardTypes()));
  }
  emit pageChanged();
}

void TerminalScreenDialog::startWith(const SPaymentDevice& device) {
  TerminalRouteArgs request = request_;
  request.paymentDevice = device;
  close();
  if (start_) start_(std::move(request));
}
