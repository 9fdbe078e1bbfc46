#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/location_units.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_client.h"
#include "data/models/s_types_payment.h"

class AppLocalizations;

// A sales point with its newest live address, if it has one.
struct SalesPointFetchResponse {
  SAutomatedPoint point;
  std::optional<SAddress> address;
};

// The logo as an editor holds it: none, the address of a stored picture, or
// the bytes of a picture picked on this terminal and not uploaded yet.
using SalesPointLogo = std::variant<std::monostate, QString, QByteArray>;

// What a sales point editor saves; texts as typed.
struct SalesPointForm {
  QString title;
  QString phone;
  QString infoString;
  QString clientId;  // the default customer
  QString slipId;    // the card payment type
  QString cashId;    // the cash payment type
  QString timezone;
  bool askCount = false;
  bool askGuestCount = false;
  SalesPointLogo logo;
  QString street;
  QString floor;
  QString unit;
  QString building;
  QString city;
  QString state;
  QString zipCode;
  QString entryCode;

  // True when any of the eight address parts holds text (the country is not one).
  bool hasAddress() const;
};

class BaseSAutomatedPointsException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual QString localize(const AppLocalizations& l10n) const = 0;
};

class SAutomatedPointsNotFound : public BaseSAutomatedPointsException {
 public:
  SAutomatedPointsNotFound() : BaseSAutomatedPointsException("Sales point not found. Please try again") {}
  QString localize(const AppLocalizations& l10n) const override;
};

// A logo upload the back office refused; holds its error text.
class RemoteImageNotFoundException : public BaseSAutomatedPointsException {
 public:
  explicit RemoteImageNotFoundException(QString error);
  QString localize(const AppLocalizations& l10n) const override;
  const QString& error() const { return error_; }

 private:
  QString error_;
};

// The sales points with their addresses: read from the local copy, written
// to the back office and pulled back. `salesPointsChanged` follows every
// create, update and delete; the sales points list reloads on it.
//
// One for the run of the terminal.
class SAutomatedPointsInventoryRepository : public QObject {
  Q_OBJECT

 public:
  ~SAutomatedPointsInventoryRepository() override = default;

  // Read fresh; refills the list the searches and updates read.
  virtual QCoro::Task<std::vector<SalesPointFetchResponse>> getAutomatedPoints() = 0;
  // The live sales points whose name holds the text, in any case; all for an empty text.
  virtual QCoro::Task<std::vector<SalesPointFetchResponse>> getAutomatedPointsBySearch(QString text) = 0;
  // Throws SAutomatedPointsNotFound. Refreshes the customers and payment types.
  virtual QCoro::Task<SalesPointFetchResponse> getAutomatedPointById(QString id) = 0;
  virtual CountryUnit getDefaultCountry(const std::optional<SAddress>& address) const = 0;
  virtual QCoro::Task<std::vector<STypesPayment>> allPaymentTypes() = 0;
  virtual QCoro::Task<std::vector<SClient>> allClients() = 0;
  virtual QCoro::Task<> createAutomatedPoint(SalesPointForm form, QString countryName) = 0;
  virtual QCoro::Task<> updateAutomatedPoint(QString id, SalesPointForm form, QString countryName) = 0;
  virtual QCoro::Task<> deleteAutomatedPoint(QString id) = 0;

 Q_SIGNALS:
  void salesPointsChanged();

 protected:
  SAutomatedPointsInventoryRepository() = default;
};
