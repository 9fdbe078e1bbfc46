#pragma once

#include <memory>

#include "display/kitchen/kitchen_bloc.h"

class ChangeStreams;
class Clock;
class DBRepository;
class GetLocalClients;
class GetLocalDefaultPrinters;
class GetLocalEmployees;
class GetLocalItemPrinters;
class GetLocalObjects;
class GetLocalPrinters;
class GetLocalSettings;
class GetLocalSUnitMeaseruments;
class GetRemoteKitchenOrders;
class SItemOperations;
class SendSMS;
class UpdateRemoteOrder;

// The use cases the kitchen engine runs on; the kitchen screens take them
// from the registry, tests from theirs.
struct KitchenUseCases {
  std::shared_ptr<GetRemoteKitchenOrders> orders;
  std::shared_ptr<GetLocalEmployees> employees;
  std::shared_ptr<GetLocalObjects> tables;
  std::shared_ptr<GetLocalClients> clients;
  std::shared_ptr<GetLocalSettings> settings;
  std::shared_ptr<GetLocalPrinters> printers;
  std::shared_ptr<GetLocalDefaultPrinters> defaultPrinters;
  std::shared_ptr<GetLocalItemPrinters> itemPrinters;
  std::shared_ptr<SItemOperations> items;
  std::shared_ptr<GetLocalSUnitMeaseruments> units;
  std::shared_ptr<UpdateRemoteOrder> updateOrder;
  std::shared_ptr<SendSMS> sendSms;
  std::shared_ptr<DBRepository> repository;  // the push
};

// The engine's services over the use cases: the socket message goes out
// through the socket client, texts from the message tables, ids and
// preferences from the device. `createNotification`, `shown`, `now` and
// `playSound` are left for the caller.
KitchenBloc::Services kitchenServicesOf(const KitchenUseCases& u);

// Reloads the display on the socket's notices: "KDS" at once while it is
// shown, "TableService" 30 s after the last one when it is shown then. Lasts
// as long as `bloc`.
void watchKitchenNotices(ChangeStreams& changes, KitchenBloc& bloc, Clock& clock,
                         std::function<bool()> shown);
