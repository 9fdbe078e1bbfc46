#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/record_list.h"
#include "data/repositories/sales_point_inventory_repository.h"
#include "display/venue/venue_list_page.h"
#include "ui_kit/lists/record_list_controller.h"

class Navigator;

// One sales point of the list: its title, its address as the default
// template formats it (empty without one) and its logo's address (empty
// for none).
struct SalesPointListRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString address MEMBER address)
  Q_PROPERTY(QString logo MEMBER logo)

 public:
  QString id;
  QString name;
  QString address;
  QString logo;
  bool operator==(const SalesPointListRow&) const = default;
};

struct SalesPointsListServices : VenueListPorts {
  std::shared_ptr<SAutomatedPointsInventoryRepository> repository;
};

// The sales points ("/sales-points"): the list machine over the sales point
// repository, read again on every notice of the repository; the titles are
// searched 500 ms after the last key, the newest search winning. A row opens
// the editor of its sales point, the add button the editor of a new one.
//
// Lives per page.
class SalesPointsListController : public VenueListPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the sales points list")

 public:
  static constexpr qint64 kSearchDelayMs = 500;

  explicit SalesPointsListController(SalesPointsListServices services, QObject* parent = nullptr);
  ~SalesPointsListController() override;

  const RecordList<SalesPointFetchResponse>& machine() const { return *machine_; }

  static SalesPointListRow rowOf(const SalesPointFetchResponse& point);

 private:
  void open(const SalesPointFetchResponse* point);

  SalesPointsListServices s_;
  std::shared_ptr<RecordList<SalesPointFetchResponse>> machine_;
  std::unique_ptr<RecordListBinding<SalesPointFetchResponse, SalesPointListRow>> binding_;
  QMetaObject::Connection notices_;
};
