#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/repositories/sales_point_inventory_repository.h"

class AddRemoteImage;
class GetLocalAddresses;
class GetLocalClients;
class GetLocalSAutomatedPoint;
class OrderReasonsWriter;
class SAutomatedPointsOperations;
class SyncTable;
class TypesOfPaymentsOperations;

// The sales points' writes: the logo upload first (a refused one writes
// nothing), the sales point row, its address row, then both tables pulled
// together, the application's own address formatted again, the notice, and
// a change-log row of the kind "sales_point_edited" without waiting for it.
// Writes done before a failure stay; the failure goes to the caller.
class SAutomatedPointsInventoryRepositoryImpl : public SAutomatedPointsInventoryRepository {
 public:
  struct Services {
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<TypesOfPaymentsOperations> paymentTypes;
    std::shared_ptr<GetLocalClients> clients;
    std::shared_ptr<AddRemoteImage> image;
    std::shared_ptr<SAutomatedPointsOperations> points;
    std::shared_ptr<GetLocalSAutomatedPoint> pointById;
    std::shared_ptr<GetLocalAddresses> addresses;
    // The change log; none writes no row.
    std::shared_ptr<OrderReasonsWriter> reasons;
    std::function<std::optional<QString>(const QString& key)> preference;
    // Writes one preference at once (the payment type ids payments read).
    std::function<void(const QString& key, const QString& value)> setPreference;
    // Formats this terminal's own sales point address again; none does nothing.
    std::function<QCoro::Task<>()> reloadAddress;
    // The account's address template; none takes the default one.
    std::function<QString()> addressFormat;
    std::function<QString()> newId;
  };

  static constexpr qint64 kDefaultCountryId = 5681;

  explicit SAutomatedPointsInventoryRepositoryImpl(Services services);

  QCoro::Task<std::vector<SalesPointFetchResponse>> getAutomatedPoints() override;
  QCoro::Task<std::vector<SalesPointFetchResponse>> getAutomatedPointsBySearch(QString text) override;
  QCoro::Task<SalesPointFetchResponse> getAutomatedPointById(QString id) override;
  CountryUnit getDefaultCountry(const std::optional<SAddress>& address) const override;
  QCoro::Task<std::vector<STypesPayment>> allPaymentTypes() override;
  QCoro::Task<std::vector<SClient>> allClients() override;
  QCoro::Task<> createAutomatedPoint(SalesPointForm form, QString countryName) override;
  QCoro::Task<> updateAutomatedPoint(QString id, SalesPointForm form, QString countryName) override;
  QCoro::Task<> deleteAutomatedPoint(QString id) override;

  // The newest address of each sales point, in one pass over the addresses
  // ordered by sales point and newest first.
  static std::vector<SalesPointFetchResponse> pair(const std::vector<SAutomatedPoint>& points,
                                                   const std::vector<SAddress>& addresses);
  // The address as the form shows it.
  static QString fullAddress(const SalesPointForm& form, const QString& countryName,
                             const QString& addressFormat);

 private:
  QCoro::Task<std::vector<SalesPointFetchResponse>> allAutomatedPoints();
  QCoro::Task<QString> imageUrl(SalesPointLogo logo);
  QCoro::Task<> createAddress(const QString& pointId, const SalesPointForm& form, const QString& countryName);
  QCoro::Task<> pullBoth();
  void log(const QString& pointId, const QString& text);
  QString clientName(const QString& id) const;
  QString paymentName(const QString& id) const;
  QString template_() const;

  Services s_;
  std::vector<SalesPointFetchResponse> points_;
  // The change time each sales point was read at by the editor, by id.
  QHash<QString, QString> readAt_;
  std::vector<STypesPayment> paymentTypes_;
  std::vector<SClient> clients_;
};
