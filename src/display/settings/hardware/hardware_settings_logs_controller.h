#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include "ui_kit/record_list_model.h"

class Navigator;

// One entry of the hardware logs.
struct HardwareLogRow {
  Q_GADGET
  Q_PROPERTY(QString entry MEMBER entry)

 public:
  QString entry;

  bool operator==(const HardwareLogRow&) const = default;
};

// The hardware logs page: "Logs" over the entries the hardware page's state
// held when the page opened (none while no hardware page is up), and the
// way back.
//
// Lives per screen, owned by the view that shows it.
class HardwareSettingsLogsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings' route with the hardware page's logs")
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)
  Q_PROPERTY(bool empty READ empty CONSTANT)

 public:
  HardwareSettingsLogsController(const QStringList& logs, Navigator& navigator, QObject* parent = nullptr);

  QAbstractItemModel* entries() { return &rows_; }
  bool empty() const { return rows_.records().empty(); }
  const std::vector<HardwareLogRow>& rows() const { return rows_.records(); }

  Q_INVOKABLE void back();

 private:
  RecordListModel<HardwareLogRow> rows_;
  Navigator& navigator_;
};
