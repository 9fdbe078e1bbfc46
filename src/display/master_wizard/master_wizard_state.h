#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "data/models/location_units.h"

// The outcome of the last event the wizard handled. Every handler makes a
// new status, so two states emitted with the same kind still differ and
// each reaches the screens.
class MasterWizardStatus {
 public:
  enum class Kind {
    initial,
    loading,
    error,
    completed,
    preregistrationCompleted,
    registrationCompleted,
    createBusinessCompleted,
    createBusinessDetailsCompleted,
    submitted,
    pop,
  };

  static MasterWizardStatus make(Kind kind);
  Kind kind() const { return kind_; }
  bool operator==(const MasterWizardStatus&) const = default;
  QString toString() const;

 private:
  MasterWizardStatus(Kind kind, std::uint64_t serial) : kind_(kind), serial_(serial) {}
  Kind kind_;
  std::uint64_t serial_;  // tells two statuses of one kind apart
};

using RoomWithTables = std::pair<QString, int>;  // room name, number of tables

// A change of one optional field: absent keeps the field, a value sets it,
// `kClearField` clears it.
template <typename T>
using MasterWizardOptionalChange = std::optional<std::optional<T>>;

struct MasterWizardClearField {
  template <typename T>
  operator MasterWizardOptionalChange<T>() const {  // NOLINT(google-explicit-constructor)
    return std::optional<T>{};
  }
};
inline constexpr MasterWizardClearField kClearField{};

struct MasterWizardChanges;

// Everything the wizard's steps gathered, kept while the user moves between
// them.
struct MasterWizardState {
  MasterWizardStatus status = MasterWizardStatus::make(MasterWizardStatus::Kind::initial);
  std::optional<QString> loadingLog;
  QString firstName;
  QString lastName;
  std::optional<CountryUnit> country;
  QString phone;
  QString email;
  QString hashkey;
  QString login;
  QString password;
  QString businessName;
  QString businessPhoneNumber;
  std::optional<CountryUnit> businessCountry;
  QString businessStreetAddress;
  QString addressUnit;
  std::optional<RegionUnit> region;
  std::optional<CityUnit> city;
  QString zipCode;
  QString timeZone;  // a name of the time-zone tables; empty for none
  std::optional<qint64> partnerId;
  std::optional<double> tax;
  QString merchantId;
  QString cashDiscount;
  QString increasePrice;
  std::optional<double> firstTipHint;
  std::optional<double> secondTipHint;
  std::optional<double> thirdTipHint;
  bool askTips = false;
  bool askSignature = false;
  std::vector<RoomWithTables> roomWithTables;
  QString employeeFirstName;
  QString employeeLastName;
  QString employeePhone;
  QString employeeEmail;
  QString employeePinCode;
  // Why the last failed step failed; meaningful while the status is an error.
  std::optional<QString> error;

  bool operator==(const MasterWizardState&) const = default;
  MasterWizardState copyWith(const MasterWizardChanges& changes) const;
  // The fields in order; the password and the PIN are masked.
  QString toString() const;
};

// What copyWith changes: an absent member keeps the field.
struct MasterWizardChanges {
  std::optional<MasterWizardStatus> status;
  MasterWizardOptionalChange<QString> loadingLog;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  MasterWizardOptionalChange<CountryUnit> country;
  std::optional<QString> phone;
  std::optional<QString> email;
  std::optional<QString> hashkey;
  std::optional<QString> login;
  std::optional<QString> password;
  std::optional<QString> businessName;
  std::optional<QString> businessPhoneNumber;
  MasterWizardOptionalChange<CountryUnit> businessCountry;
  std::optional<QString> businessStreetAddress;
  std::optional<QString> addressUnit;
  MasterWizardOptionalChange<RegionUnit> region;
  MasterWizardOptionalChange<CityUnit> city;
  std::optional<QString> zipCode;
  std::optional<QString> timeZone;
  MasterWizardOptionalChange<qint64> partnerId;
  MasterWizardOptionalChange<double> tax;
  std::optional<QString> merchantId;
  std::optional<QString> cashDiscount;
  std::optional<QString> increasePrice;
  MasterWizardOptionalChange<double> firstTipHint;
  MasterWizardOptionalChange<double> secondTipHint;
  MasterWizardOptionalChange<double> thirdTipHint;
  std::optional<bool> askTips;
  std::optional<bool> askSignature;
  std::optional<std::vector<RoomWithTables>> roomWithTables;
  std::optional<QString> employeeFirstName;
  std::optional<QString> employeeLastName;
  std::optional<QString> employeePhone;
  std::optional<QString> employeeEmail;
  std::optional<QString> employeePinCode;
  MasterWizardOptionalChange<QString> error;
};

// What the wizard's steps send. `next` set stores the step and goes on;
// cleared it stores the step and goes back one.
struct MasterWizardLoad {
  std::optional<qint64> partnerId;
  bool operator==(const MasterWizardLoad&) const = default;
};
struct MasterWizardPreregistartion {
  QString firstName;
  QString lastName;
  std::optional<CountryUnit> country;
  QString phone;
  QString email;
  bool operator==(const MasterWizardPreregistartion&) const = default;
};
struct MasterWizardRegistration {
  QString login;
  QString password;
  bool next = true;
  bool operator==(const MasterWizardRegistration&) const = default;
};
struct MasterWizardUpdateRegiones {
  bool operator==(const MasterWizardUpdateRegiones&) const = default;
};
struct MasterWizardCreateBusiness {
  QString businessName;
  QString businessPhoneNumber;
  QString businessStreetAddress;
  QString addressUnit;
  std::optional<RegionUnit> region;
  std::optional<CityUnit> city;
  QString zipCode;
  std::optional<QString> timeZone;
  std::optional<CountryUnit> businessCountry;
  QString merchantId;
  bool next = true;
  bool operator==(const MasterWizardCreateBusiness&) const = default;
};
struct MasterWizardClearTax {
  bool operator==(const MasterWizardClearTax&) const = default;
};
struct MasterWizardClearCashDiscount {
  bool operator==(const MasterWizardClearCashDiscount&) const = default;
};
struct MasterWizardClearTipHints {
  bool operator==(const MasterWizardClearTipHints&) const = default;
};
struct MasterWizardClearRoomsWithTables {
  bool operator==(const MasterWizardClearRoomsWithTables&) const = default;
};
struct MasterWizardCreateBusinessDetails {
  std::optional<double> tax;
  std::optional<QString> increasePrice;
  std::optional<QString> cashDiscount;
  std::optional<double> firstTipHint;
  std::optional<double> secondTipHint;
  std::optional<double> thirdTipHint;
  bool askTips = false;
  bool askSignature = false;
  std::vector<RoomWithTables> roomWithTables;
  bool next = true;
  bool operator==(const MasterWizardCreateBusinessDetails&) const = default;
};
struct MasterWizardSubmit {
  QString employeeFirstName;
  QString employeeLastName;
  QString employeePhone;
  QString employeeEmail;
  QString employeePinCode;
  bool next = true;
  bool operator==(const MasterWizardSubmit&) const = default;
};

struct MasterWizardEvent {
  std::variant<MasterWizardLoad, MasterWizardPreregistartion, MasterWizardRegistration,
               MasterWizardUpdateRegiones, MasterWizardCreateBusiness, MasterWizardClearTax,
               MasterWizardClearCashDiscount, MasterWizardClearTipHints, MasterWizardClearRoomsWithTables,
               MasterWizardCreateBusinessDetails, MasterWizardSubmit>
      value;

  template <typename E>
  requires(!std::is_same_v<std::decay_t<E>, MasterWizardEvent>) MasterWizardEvent(E event)
      : value(std::move(event)) {}  // NOLINT(google-explicit-constructor)
  bool operator==(const MasterWizardEvent&) const = default;
  // "MasterWizardRegistration(login: bistro, password: ***, next: true)"
  QString toString() const;
};
