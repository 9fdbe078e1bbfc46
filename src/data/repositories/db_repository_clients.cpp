#include "data/repositories/db_repository.h"

#include "data/models/s_client.h"
#include "data/models/s_nds_type.h"
#include "data/models/t_links.h"
#include "data/models/s_notification.h"
#include "data/models/s_types_payment.h"
#include "data/sources/local/db_local_source_impl.h"

// Clients, notifications, payment types and the links of items.

QCoro::Task<std::vector<SClient>> DBRepository::getClientsWithCondition(std::optional<QString> phone,
                                                                         std::optional<QString> email) {
  return local_->getClientsWithCondition(std::move(phone), std::move(email));
}

QCoro::Task<std::optional<SClient>> DBRepository::getClientById(QString id) {
  return local_->getClientById(std::move(id));
}

QCoro::Task<std::vector<SNotification>> DBRepository::getLocalNotifications(NotificationFilter filter) {
  return local_->getLocalNotifications(std::move(filter));
}

QCoro::Task<std::vector<STypesPayment>> DBRepository::getSTypesPaymentById(QString id) {
  return local_->getSTypesPaymentById(std::move(id));
}

QCoro::Task<TItemPrinters> DBRepository::getItemsPrintersByItemId(QString itemId) {
  return local_->getItemsPrintersByItemId(std::move(itemId));
}

QCoro::Task<std::vector<TTax>> DBRepository::getLocalTTaxByItemId(QString itemId) {
  return local_->getLocalTTaxItemID(std::move(itemId));
}

QCoro::Task<std::vector<TTaxRelations>> DBRepository::getLocalTTaxRelationsByFeeId(QString feeId) {
  return local_->getLocalTTaxRelationsFeeID(std::move(feeId));
}
