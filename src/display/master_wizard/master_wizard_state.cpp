#include "display/master_wizard/master_wizard_state.h"

#include <QStringList>

#include <atomic>

#include "core/json/json.h"

namespace {

const QString kMasked = QStringLiteral("***");

template <typename T>
void applyWizardChange(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}

template <typename T>
void applyWizardChange(std::optional<T>& field, const MasterWizardOptionalChange<T>& change) {
  if (change) field = *change;
}

QString wizardValueText(const QString& value) {
  return value;
}
QString wizardValueText(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString wizardValueText(double value) {
  return json::doubleText(value);
}
QString wizardValueText(qint64 value) {
  return QString::number(value);
}
QString wizardValueText(const CountryUnit& value) {
  return value.toString();
}
QString wizardValueText(const RegionUnit& value) {
  return value.toString();
}
QString wizardValueText(const CityUnit& value) {
  return value.toString();
}
QString wizardValueText(const std::vector<RoomWithTables>& rooms) {
  QStringList parts;
  for (const auto& [name, tables] : rooms) parts << QStringLiteral("(%1, %2)").arg(name).arg(tables);
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
template <typename T>
QString wizardValueText(const std::optional<T>& value) {
  return value ? wizardValueText(*value) : QStringLiteral("null");
}
// A secret shows whether it was typed, never what.
QString wizardSecretText(const QString& value) {
  return value.isEmpty() ? QString() : kMasked;
}

class WizardFields {
 public:
  template <typename T>
  WizardFields& add(const char* name, const T& value) {
    parts_ << QLatin1String(name) + QStringLiteral(": ") + wizardValueText(value);
    return *this;
  }
  WizardFields& secret(const char* name, const QString& value) {
    parts_ << QLatin1String(name) + QStringLiteral(": ") + wizardSecretText(value);
    return *this;
  }
  QString text(const char* type) const {
    return QLatin1String(type) + QLatin1Char('(') + parts_.join(QStringLiteral(", ")) + QLatin1Char(')');
  }

 private:
  QStringList parts_;
};

}  // namespace

MasterWizardStatus MasterWizardStatus::make(Kind kind) {
  static std::atomic<std::uint64_t> made{0};
  return MasterWizardStatus(kind, ++made);
}

QString MasterWizardStatus::toString() const {
  switch (kind_) {
    case Kind::initial:
      return QStringLiteral("MasterWizardBlocStatusInitial");
    case Kind::loading:
      return QStringLiteral("MasterWizardBlocStatusLoading");
    case Kind::error:
      return QStringLiteral("MasterWizardBlocStatusError");
    case Kind::completed:
      return QStringLiteral("MasterWizardBlocStatusCompleted");
    case Kind::preregistrationCompleted:
      return QStringLiteral("MasterWizardBlocStatusPreregistrationCompleted");
    case Kind::registrationCompleted:
      return QStringLiteral("MasterWizardBlocStatusRegistrationCompleted");
    case Kind::createBusinessCompleted:
      return QStringLiteral("MasterWizardBlocStatusCreateBusinessCompleted");
    case Kind::createBusinessDetailsCompleted:
      return QStringLiteral("MasterWizardBlocStatusCreateBusinessDetailsCompleted");
    case Kind::submitted:
      return QStringLiteral("MasterWizardBlocStatusSubmitted");
    case Kind::pop:
      return QStringLiteral("MasterWizardBlocStatusPop");
  }
  return QString();
}

MasterWizardState MasterWizardState::copyWith(const MasterWizardChanges& c) const {
  MasterWizardState next = *this;
  applyWizardChange(next.status, c.status);
  applyWizardChange(next.loadingLog, c.loadingLog);
  applyWizardChange(next.firstName, c.firstName);
  applyWizardChange(next.lastName, c.lastName);
  applyWizardChange(next.country, c.country);
  applyWizardChange(next.phone, c.phone);
  applyWizardChange(next.email, c.email);
  applyWizardChange(next.hashkey, c.hashkey);
  applyWizardChange(next.login, c.login);
  applyWizardChange(next.password, c.password);
  applyWizardChange(next.businessName, c.businessName);
  applyWizardChange(next.businessPhoneNumber, c.businessPhoneNumber);
  applyWizardChange(next.businessCountry, c.businessCountry);
  applyWizardChange(next.businessStreetAddress, c.businessStreetAddress);
  applyWizardChange(next.addressUnit, c.addressUnit);
  applyWizardChange(next.region, c.region);
  applyWizardChange(next.city, c.city);
  applyWizardChange(next.zipCode, c.zipCode);
  applyWizardChange(next.timeZone, c.timeZone);
  applyWizardChange(next.partnerId, c.partnerId);
  applyWizardChange(next.tax, c.tax);
  applyWizardChange(next.merchantId, c.merchantId);
  applyWizardChange(next.cashDiscount, c.cashDiscount);
  applyWizardChange(next.increasePrice, c.increasePrice);
  applyWizardChange(next.firstTipHint, c.firstTipHint);
  applyWizardChange(next.secondTipHint, c.secondTipHint);
  applyWizardChange(next.thirdTipHint, c.thirdTipHint);
  applyWizardChange(next.askTips, c.askTips);
  applyWizardChange(next.askSignature, c.askSignature);
  applyWizardChange(next.roomWithTables, c.roomWithTables);
  applyWizardChange(next.employeeFirstName, c.employeeFirstName);
  applyWizardChange(next.employeeLastName, c.employeeLastName);
  applyWizardChange(next.employeePhone, c.employeePhone);
  applyWizardChange(next.employeeEmail, c.employeeEmail);
  applyWizardChange(next.employeePinCode, c.employeePinCode);
  applyWizardChange(next.error, c.error);
  return next;
}

QString MasterWizardState::toString() const {
  return WizardFields()
      .add("status", status.toString())
      .add("loadingLog", loadingLog)
      .add("firstName", firstName)
      .add("lastName", lastName)
      .add("country", country)
      .add("phone", phone)
      .add("email", email)
      .add("hashkey", hashkey)
      .add("login", login)
      .secret("password", password)
      .add("businessName", businessName)
      .add("businessPhoneNumber", businessPhoneNumber)
      .add("businessCountry", businessCountry)
      .add("businessStreetAddress", businessStreetAddress)
      .add("addressUnit", addressUnit)
      .add("region", region)
      .add("city", city)
      .add("zipCode", zipCode)
      .add("timeZone", timeZone)
      .add("partnerId", partnerId)
      .add("tax", tax)
      .add("merchantId", merchantId)
      .add("cashDiscount", cashDiscount)
      .add("increasePrice", increasePrice)
      .add("firstTipHint", firstTipHint)
      .add("secondTipHint", secondTipHint)
      .add("thirdTipHint", thirdTipHint)
      .add("askTips", askTips)
      .add("askSignature", askSignature)
      .add("roomWithTables", roomWithTables)
      .add("employeeFirstName", employeeFirstName)
      .add("employeeLastName", employeeLastName)
      .add("employeePhone", employeePhone)
      .add("employeeEmail", employeeEmail)
      .secret("employeePinCode", employeePinCode)
      .add("error", error)
      .text("MasterWizardState");
}

QString MasterWizardEvent::toString() const {
  return std::visit(
      [](const auto& e) -> QString {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, MasterWizardLoad>) {
          return WizardFields().add("partnerId", e.partnerId).text("MasterWizardLoad");
        } else if constexpr (std::is_same_v<T, MasterWizardPreregistartion>) {
          return WizardFields()
              .add("firstName", e.firstName)
              .add("lastName", e.lastName)
              .add("country", e.country)
              .add("phone", e.phone)
              .add("email", e.email)
              .text("MasterWizardPreregistartion");
        } else if constexpr (std::is_same_v<T, MasterWizardRegistration>) {
          return WizardFields()
              .add("login", e.login)
              .secret("password", e.password)
              .add("next", e.next)
              .text("MasterWizardRegistration");
        } else if constexpr (std::is_same_v<T, MasterWizardCreateBusiness>) {
          return WizardFields()
              .add("businessName", e.businessName)
              .add("businessPhoneNumber", e.businessPhoneNumber)
              .add("businessStreetAddress", e.businessStreetAddress)
              .add("addressUnit", e.addressUnit)
              .add("region", e.region)
              .add("city", e.city)
              .add("zipCode", e.zipCode)
              .add("timeZone", e.timeZone)
              .add("businessCountry", e.businessCountry)
              .add("merchantId", e.merchantId)
              .add("next", e.next)
              .text("MasterWizardCreateBusiness");
        } else if constexpr (std::is_same_v<T, MasterWizardCreateBusinessDetails>) {
          return WizardFields()
              .add("tax", e.tax)
              .add("increasePrice", e.increasePrice)
              .add("cashDiscount", e.cashDiscount)
              .add("firstTipHint", e.firstTipHint)
              .add("secondTipHint", e.secondTipHint)
              .add("thirdTipHint", e.thirdTipHint)
              .add("askTips", e.askTips)
              .add("askSignature", e.askSignature)
              .add("roomWithTables", e.roomWithTables)
              .add("next", e.next)
              .text("MasterWizardCreateBusinessDetails");
        } else if constexpr (std::is_same_v<T, MasterWizardSubmit>) {
          return WizardFields()
              .add("employeeFirstName", e.employeeFirstName)
              .add("employeeLastName", e.employeeLastName)
              .add("employeePhone", e.employeePhone)
              .add("employeeEmail", e.employeeEmail)
              .secret("employeePinCode", e.employeePinCode)
              .add("next", e.next)
              .text("MasterWizardSubmit");
        } else if constexpr (std::is_same_v<T, MasterWizardUpdateRegiones>) {
          return QStringLiteral("MasterWizardUpdateRegiones()");
        } else if constexpr (std::is_same_v<T, MasterWizardClearTax>) {
          return QStringLiteral("MasterWizardClearTax()");
        } else if constexpr (std::is_same_v<T, MasterWizardClearCashDiscount>) {
          return QStringLiteral("MasterWizardClearCashDiscount()");
        } else if constexpr (std::is_same_v<T, MasterWizardClearTipHints>) {
          return QStringLiteral("MasterWizardClearTipHints()");
        } else {
          return QStringLiteral("MasterWizardClearRoomsWithTables()");
        }
      },
      value);
}
