#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"
#include "data/models/c_base_config.h"

class GetLocalSettings;

// How the setting holders read settings and reach the back office. The
// composition root hands in both: the reads of the local database and the
// back-office steps, once the back-office client exists. A step left unwired
// fails with a "not available" error and never pretends to have run.
namespace SettingAccess {

struct Reads {
  // The local copy of `c_base_config`; null while none can be made.
  std::function<std::shared_ptr<GetLocalSettings>()> settings;
  // Rows of a local table: its name, the condition with "?" for each of
  // `args`, the order.
  std::function<QCoro::Task<std::vector<Json>>(QString table, QString where, QString orderBy, Json args)> localTable;
};

void installReads(Reads reads);
const Reads& reads();
// The local copy of `c_base_config`; throws when no reads are installed.
std::shared_ptr<GetLocalSettings> localSettings();
// The same, or null while there is none to read (the error log still runs then).
std::shared_ptr<GetLocalSettings> localSettingsIfAny();
QCoro::Task<std::vector<Json>> localTable(QString table, QString where, QString orderBy, Json args);

struct BackOffice {
  // Creates the setting for this terminal's sales point and workplace, or
  // updates the back-office row of that key, sales point and workplace.
  std::function<QCoro::Task<>(QString key, QString value)> createSetting;
  // Updates one setting row (its key_name and key_value) by its id.
  std::function<QCoro::Task<>(CBaseConfig row)> updateSetting;
  // Pulls "c_base_config" from the back office into the local database.
  std::function<QCoro::Task<>()> pullBaseConfig;
};

void installBackOffice(BackOffice services);
const BackOffice& backOffice();

// This workplace's row; the first row of this sales point (any workplace);
// the account's row (sales point "0", workplace "0").
QCoro::Task<std::optional<CBaseConfig>> workplace(QString key);
QCoro::Task<std::optional<CBaseConfig>> salesPoint(QString key);
QCoro::Task<std::optional<CBaseConfig>> account(QString key);

QCoro::Task<> createSetting(QString key, QString value);
// The value of the sales point's row of `key`; when there is none, creates
// it with `created` (then pulls, when asked and signed in) and answers
// `created`, so a holder keeps in memory what it stored.
QCoro::Task<QString> salesPointValueOrCreate(QString key, QString created, bool pullAfter);
QCoro::Task<> updateSetting(CBaseConfig row);
// Pulls "c_base_config" when the preferences "apid" and "wpid" (and, when
// asked, "token") are stored; otherwise does nothing.
QCoro::Task<> pullWhenSignedIn(bool needsToken = false);
QCoro::Task<> pullBaseConfig();

// The language of the message table in force, "en" before one is loaded.
QString interfaceLanguage();

// A stored preference, "" when absent.
QString preference(const QString& key);

}  // namespace SettingAccess
