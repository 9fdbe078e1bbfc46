#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"
#include "data/models/dashboard_params.h"
#include "data/models/registration_models.h"

// The dashboard figures of a period, read by a report query.
class DashboardRemoteSource {
 public:
  virtual ~DashboardRemoteSource() = default;
  // Absent when the server has no figures; a failed request or an
  // unreadable answer throws.
  virtual QCoro::Task<std::optional<DashboardParams>> getDashboardParams(QDate firstDay, QDate lastDay) = 0;
};

class DashboardRemoteSourceImpl : public DashboardRemoteSource {
 public:
  QCoro::Task<std::optional<DashboardParams>> getDashboardParams(QDate firstDay, QDate lastDay) override;

  // The report statement for the closed orders of the period. Each order
  // counts once: its tips and taxes are summed per order before the join.
  static QString dashboardQuery(const QDate& firstDay, const QDate& lastDay);
};

// Registration of a new business account; no token is sent.
class MasterWizardRemoteSource {
 public:
  virtual ~MasterWizardRemoteSource() = default;
  virtual QCoro::Task<QString> makePreregistration(PreregistrationModel model) = 0;
  virtual QCoro::Task<> makeRegistration(RegistrationModel model) = 0;
};

class MasterWizardRemoteSourceImpl : public MasterWizardRemoteSource {
 public:
  // The hash key; fails with the reply's message ("Unexpected error" without one).
  QCoro::Task<QString> makePreregistration(PreregistrationModel model) override;
  // Fails unless the reply's message is "success".
  QCoro::Task<> makeRegistration(RegistrationModel model) override;

  static Json registrationBody(const RegistrationModel& model);
};

// What the assistant data upload gives: true, or the error text. A back
// office that runs no assistant for the account answers the upload as a
// path it does not serve; that is told apart from a failed upload.
struct AIUploadResult {
  bool ok = false;
  QString error;
  bool noService = false;
};

// The AI assistant chat.
class AIChatRemoteSource {
 public:
  virtual ~AIChatRemoteSource() = default;
  virtual QCoro::Task<std::optional<QString>> sendMessage(QString question) = 0;
  virtual QCoro::Task<AIUploadResult> uploadDataAI() = 0;
};

class AIChatRemoteSourceImpl : public AIChatRemoteSource {
 public:
  // The answer, absent when the reply has none. Failures are passed on.
  QCoro::Task<std::optional<QString>> sendMessage(QString question) override;
  QCoro::Task<AIUploadResult> uploadDataAI() override;
};
