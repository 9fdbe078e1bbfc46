/*
 * Keeps a single row of the SNDSType table, recognised by a fixed guid. The lookup reads the local
 * copy of the table, while create and update write through the repository's remote calls, both
 * with a row built by gratuityRow. A failed lookup or update ends as none or false, but a failed
 * create reaches the caller as an exception.
 */
#include "domain/order/auto_gratuity_operations.h"

#include "core/errors/logged.h"
#include "data/repositories/devices_repository.h"

namespace {

const QString kAutoGratuityClass = QStringLiteral("AutoGratuityOperations");
const QString kTable = QString::fromLatin1(SNDSType::table);

}  // namespace

const QString AutoGratuityOperations::kGratuityGuid = QStringLiteral("Gratuity-GUID-0000-0000-000000000000");

AutoGratuityOperations::AutoGratuityOperations(std::shared_ptr<DevicesRepository> repository)
    : repository_(std::move(repository)) {}

// Every column is filled on each write, so an update replaces the whole set rather than only what
// changed.
Row AutoGratuityOperations::gratuityRow(const QString& id, const QString& extra, bool isOn,
                                        const QString& name, const QString& value) {
  Row row = Json::object();
  row["id"] = json::utf8(id);
  row["name"] = json::utf8(name);
  row["value"] = json::toDouble(value);
  row["is_default"] = "0";
  row["included"] = "";
  row["type"] = "1";
  row["guid"] = json::utf8(kGratuityGuid);
  row["idout"] = "";
  row["isgroup"] = "";
  row["NumInFR"] = "";
  // The switch is stored inverted as a deletion mark: isOn true writes "0", false writes "1".
  // Switching off therefore keeps the row and its guid.
  row["mark_deleted"] = isOn ? "0" : "1";
  row["extra"] = json::utf8(extra);
  row["dtedit"] = "now()";
  return row;
}

QCoro::Task<std::optional<SNDSType>> AutoGratuityOperations::getAutoGratuity() {
  co_return co_await logged(kAutoGratuityClass, QStringLiteral("getAutoGratuity"), std::optional<SNDSType>{},
                            [&]() -> QCoro::Task<std::optional<SNDSType>> {
                              const Rows rows = co_await repository_->getLocalTable(kTable);
                              for (const Json& row : rows) {
                                SNDSType type = SNDSType::fromJson(row);
                                // The first row with the guid wins. mark_deleted is not tested, so
                                // a switched-off type is still found and can be switched on again
                                // by its id.
                                if (type.guid == kGratuityGuid) co_return type;
                              }
                              co_return std::nullopt;
                            });
}

QCoro::Task<SNDSType> AutoGratuityOperations::createAutoGratuity(QString extra, bool isOn, QString name,
                                                                 QString value) {
  // The lambda captures by reference; that holds across suspension because the parameters are
  // taken by value and live in this coroutine's frame until the await ends.
  co_return co_await loggedRethrow(
      kAutoGratuityClass, QStringLiteral("createAutoGratuity"), [&]() -> QCoro::Task<SNDSType> {
        // A new row goes out with an empty id. The answer is parsed from the row that came back,
        // not from the one sent.
        const Row stored =
            co_await repository_->createRemote(gratuityRow(QString(), extra, isOn, name, value), kTable);
        co_return SNDSType::fromJson(stored);
      });
}

QCoro::Task<bool> AutoGratuityOperations::updateAutoGratuity(QString extra, QString id, bool isOn,
                                                             QString name, QString value) {
  co_return co_await logged(kAutoGratuityClass, QStringLiteral("updateAutoGratuity"), false, [&]() -> QCoro::Task<bool> {
    co_return co_await repository_->updateRemoteRow(gratuityRow(id, extra, isOn, name, value), id, kTable);
  });
}
