#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_nds_type.h"

class DevicesRepository;

// The venue's auto-gratuity: the one fee type of `s_nds_type` that carries
// the fixed gratuity guid. It is found by that guid alone, because its name
// and id differ from account to account. The methods are virtual so that the
// totals calculation and the order checks can be handed a stand-in.
class AutoGratuityOperations {
 public:
  static const QString kGratuityGuid;  // "Gratuity-GUID-0000-0000-000000000000"

  explicit AutoGratuityOperations(std::shared_ptr<DevicesRepository> repository);
  virtual ~AutoGratuityOperations() = default;

  // The stored type, deleted or not; none when there is none or the read
  // fails (logged).
  virtual QCoro::Task<std::optional<SNDSType>> getAutoGratuity();
  // Creates the type on the back office and answers the stored row. A
  // failure is logged and passed on.
  virtual QCoro::Task<SNDSType> createAutoGratuity(QString extra, bool isOn, QString name, QString value);
  // Rewrites the type; false when the back office refused it (logged).
  virtual QCoro::Task<bool> updateAutoGratuity(QString extra, QString id, bool isOn, QString name,
                                               QString value);

  // The row written by create and update; `extra` holds the conditions as
  // JSON text {"ordertypes": "1,2,", "minimum_party_size": "6"}.
  static Row gratuityRow(const QString& id, const QString& extra, bool isOn, const QString& name,
                         const QString& value);

 private:
  std::shared_ptr<DevicesRepository> repository_;
};
