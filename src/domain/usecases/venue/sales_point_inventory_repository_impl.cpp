/*
 * Joins the local sales points with their addresses and carries out the editor's creates, updates
 * and deletes. Reads fill caches of pairs, clients and payment types, which saves use to find the
 * old values and to turn ids into names for the log. A save settles the logo first, writes the
 * sales point, then its address, pulls both tables, emits salesPointsChanged and leaves the log
 * entry to run in the background. Reading one sales point by id also notes the time of its row,
 * and later updates and deletes send that time along.
 */
#include "domain/usecases/venue/sales_point_inventory_repository_impl.h"

#include <QHash>

#include <algorithm>

#include <exception>

#include "core/async/guarded.h"
#include "core/formats/address_format.h"
#include "data/models/order_detail_types.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

const QString kSalesPointRepositoryClass = QStringLiteral("SAutomatedPointsInventoryRepositoryImpl");
const QString kSalesPointTable = QStringLiteral("s_automated_point");
const QString kSalesPointAddressTable = QStringLiteral("s_addresses");
// An address names its owner by table_name and table_row_id; this keeps the live addresses that
// belong to sales points.
const QString kSalesPointAddressCondition =
    QStringLiteral("table_name = 's_automated_point' AND mark_deleted = '0'");
// Puts the latest change first within each sales point. pair() keeps the first address it meets
// for an id, so it depends on this order.
const QString kSalesPointAddressOrder = QStringLiteral("table_row_id DESC, dtedit DESC");
const QString kDefaultCountryName = QStringLiteral("United States");

QString flagText(bool on) {
  return on ? QStringLiteral("true") : QStringLiteral("false");
}
// The form in which flags are written to and compared with the columns; flagText is the wording
// for the log.
const char* flagValue(bool on) {
  return on ? "1" : "0";
}

// A column the row does not hold reads as the text "null"; it compares and
// logs as empty text.
QString storedText(const QString& value) {
  return value == QLatin1String("null") ? QString() : value;
}

// An empty form field becomes an absent part, so the address code can tell "not given" from a
// value.
std::optional<QString> givenPart(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Takes both parameters by value, so the coroutine owns the writer and the request while it runs
// on after log() has returned.
QCoro::Task<> writeSalesPointLog(std::shared_ptr<OrderReasonsWriter> reasons,
                                 OrderReasonCreateRTableDetail request) {
  co_await reasons->createRTableRecord(std::move(request));
}

// Awaits both started pulls; the first failure is passed on once both ended.
QCoro::Task<> awaitSalesPointPulls(QCoro::Task<> first, QCoro::Task<> second) {
  std::exception_ptr failure;
  try {
    // QCoro tasks start when they are called, so both pulls are already running here. Each has its
    // own try block, so that a failure of the first does not skip waiting for the second.
    co_await std::move(first);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await std::move(second);
  } catch (...) {
    // The failure of the first argument wins, even when the second pull failed earlier in time;
    // the other one is dropped.
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

// Linear search; an unknown or empty id that matches no record gives empty text, which the log
// then shows as it is.
template <typename Record>
QString salesPointNameById(const std::vector<Record>& records, const QString& id) {
  for (const Record& record : records) {
    if (record.id == id) return record.name;
  }
  return QString();
}

}  // namespace

SAutomatedPointsInventoryRepositoryImpl::SAutomatedPointsInventoryRepositoryImpl(Services services)
    : s_(std::move(services)) {}

// Gives one entry per point, in the order of the points. Example: with addresses for rows 9, 9 and
// 4 and points 4, 9 and 5, point 4 gets the third address, point 9 the first of its two, and point
// 5 none.
std::vector<SalesPointFetchResponse> SAutomatedPointsInventoryRepositoryImpl::pair(
    const std::vector<SAutomatedPoint>& points, const std::vector<SAddress>& addresses) {
  // Holds pointers into `addresses`, which outlives the map; the chosen address is copied into the
  // result below.
  QHash<QString, const SAddress*> newest;
  newest.reserve(static_cast<qsizetype>(addresses.size()));
  for (const SAddress& address : addresses) {
    if (!newest.contains(address.tableRowId)) newest.insert(address.tableRowId, &address);
  }
  std::vector<SalesPointFetchResponse> paired;
  paired.reserve(points.size());
  for (const SAutomatedPoint& point : points) {
    const auto found = newest.constFind(point.id);
    paired.push_back({point, found == newest.constEnd() ? std::nullopt : std::optional<SAddress>(**found)});
  }
  return paired;
}

QString SAutomatedPointsInventoryRepositoryImpl::fullAddress(const SalesPointForm& form,
                                                             const QString& countryName,
                                                             const QString& addressFormat) {
  AddressParts parts;
  parts.building = givenPart(form.building);
  parts.street = givenPart(form.street);
  parts.unit = givenPart(form.unit);
  parts.entryCode = givenPart(form.entryCode);
  parts.city = givenPart(form.city);
  parts.state = givenPart(form.state);
  parts.zipCode = givenPart(form.zipCode);
  // The country comes from the caller, while the other parts are taken from the form.
  parts.country = givenPart(countryName);
  parts.floor = givenPart(form.floor);
  try {
    return AddressFormat::formatAddressFields(parts, addressFormat);
  } catch (const AddressFormatException&) {
    // A template the formatter rejects must not stop the save, so the line is built again without
    // one.
    return AddressFormat::formatAddressFields(parts);
  }
}

// Asked for on each use and not kept, so a changed template applies to the next address written.
QString SAutomatedPointsInventoryRepositoryImpl::template_() const {
  return s_.addressFormat ? s_.addressFormat() : AddressFormat::defaultTemplate();
}

QCoro::Task<std::vector<SalesPointFetchResponse>>
SAutomatedPointsInventoryRepositoryImpl::getAutomatedPoints() {
  const SAutomatedPoints points = co_await s_.points->getAllLocal();
  const std::vector<SAddress> addresses =
      co_await s_.addresses->handle(kSalesPointAddressCondition, kSalesPointAddressOrder);
  // Replaces the whole cache, and only after both reads succeeded; a failed read leaves the former
  // pairs in place.
  points_ = pair(points.list, addresses);
  co_return std::vector<SalesPointFetchResponse>(points_);
}

QCoro::Task<std::vector<SalesPointFetchResponse>>
SAutomatedPointsInventoryRepositoryImpl::allAutomatedPoints() {
  // An empty cache counts as not loaded, so a venue without sales points reads again on each call.
  if (!points_.empty()) co_return std::vector<SalesPointFetchResponse>(points_);
  co_return co_await getAutomatedPoints();
}

QCoro::Task<std::vector<SalesPointFetchResponse>>
SAutomatedPointsInventoryRepositoryImpl::getAutomatedPointsBySearch(QString text) {
  // Read fresh: a sales point written since the last load is found too.
  std::vector<SalesPointFetchResponse> all = co_await getAutomatedPoints();
  if (text.isEmpty()) co_return all;
  const QString wanted = text.toLower();
  // Matches any part of the name without regard to case: "bar" finds "Main Bar". `all` is a copy,
  // so erasing from it leaves the cache whole.
  std::erase_if(all, [&](const SalesPointFetchResponse& entry) {
    return !entry.point.name.toLower().contains(wanted);
  });
  co_return all;
}

QCoro::Task<SalesPointFetchResponse> SAutomatedPointsInventoryRepositoryImpl::getAutomatedPointById(
    QString id) {
  // Clients and payment types are read again even when cached, so that opening the editor also
  // refreshes the lists behind allClients() and allPaymentTypes().
  clients_ = co_await s_.clients->handle();
  paymentTypes_ = co_await s_.paymentTypes->getLocalTypesOfPayments();
  const std::optional<SAutomatedPoint> point = co_await s_.pointById->handle(id);
  if (!point) throw SAutomatedPointsNotFound();
  // The editor's writes are sent with the time it read the row at.
  readAt_[id] = co_await s_.points->readTime(id);
  // The id is compared here, never put into the read's condition.
  const std::vector<SAddress> addresses =
      co_await s_.addresses->handle(kSalesPointAddressCondition, kSalesPointAddressOrder);
  // pair() returns exactly one entry for the one point, with or without an address, so front() is
  // valid.
  co_return pair({*point}, addresses).front();
}

// Id and name are settled separately. The id comes from the "country_id" preference or the
// default; the name comes from the address, then from "country_name", then from the fixed default.
CountryUnit SAutomatedPointsInventoryRepositoryImpl::getDefaultCountry(
    const std::optional<SAddress>& address) const {
  CountryUnit country;
  bool ok = false;
  const qint64 id =
      s_.preference
          ? s_.preference(QStringLiteral("country_id")).value_or(QString()).trimmed().toLongLong(&ok)
          : 0;
  // `ok` stays false without a preference reader and for text that is no number. " 42 " gives 42,
  // while "abc" or an unset preference gives the default id.
  country.id = ok ? id : kDefaultCountryId;
  if (address && address->country && !address->country->isEmpty()) {
    country.name = *address->country;
  } else {
    const QString stored =
        s_.preference ? s_.preference(QStringLiteral("country_name")).value_or(QString()) : QString();
    country.name = stored.isEmpty() ? kDefaultCountryName : stored;
  }
  return country;
}

// Loads on first need. An empty list is not remembered as loaded and is asked for again the next
// time.
QCoro::Task<std::vector<STypesPayment>> SAutomatedPointsInventoryRepositoryImpl::allPaymentTypes() {
  if (paymentTypes_.empty()) paymentTypes_ = co_await s_.paymentTypes->getLocalTypesOfPayments();
  co_return std::vector<STypesPayment>(paymentTypes_);
}

QCoro::Task<std::vector<SClient>> SAutomatedPointsInventoryRepositoryImpl::allClients() {
  if (clients_.empty()) clients_ = co_await s_.clients->handle();
  co_return std::vector<SClient>(clients_);
}

// Looks in the cache alone, so allClients() has to run first; otherwise the name comes back empty.
// paymentName depends on allPaymentTypes() in the same way.
QString SAutomatedPointsInventoryRepositoryImpl::clientName(const QString& id) const {
  return salesPointNameById(clients_, id);
}

QString SAutomatedPointsInventoryRepositoryImpl::paymentName(const QString& id) const {
  return salesPointNameById(paymentTypes_, id);
}

// Picked image bytes are uploaded and give a new URL, a URL already held is kept as it is, and any
// other state of the logo gives empty text.
QCoro::Task<QString> SAutomatedPointsInventoryRepositoryImpl::imageUrl(SalesPointLogo logo) {
  if (const QByteArray* bytes = std::get_if<QByteArray>(&logo)) {
    const ImageUploadResult uploaded = co_await s_.image->handle(*bytes);
    // `value` is the image's URL on success; on failure it goes into the exception, which ends the
    // save before anything is written.
    if (!uploaded.ok) throw RemoteImageNotFoundException(uploaded.value);
    co_return uploaded.value;
  }
  if (const QString* url = std::get_if<QString>(&logo)) co_return *url;
  co_return QString();
}

QCoro::Task<> SAutomatedPointsInventoryRepositoryImpl::createAddress(const QString& pointId,
                                                                     const SalesPointForm& form,
                                                                     const QString& countryName) {
  NewAddressParts parts;
  parts.building = givenPart(form.building);
  parts.country = givenPart(countryName);
  parts.entryCode = givenPart(form.entryCode);
  parts.floor = givenPart(form.floor);
  parts.street = givenPart(form.street);
  // The table name and pointId tie the new address to its sales point; the address condition and
  // pair() find it again by these two.
  co_await s_.addresses->createNewAddress(givenPart(form.city), fullAddress(form, countryName, template_()),
                                          form.title, givenPart(form.state), kSalesPointTable, pointId,
                                          form.unit, form.zipCode, parts);
}

QCoro::Task<> SAutomatedPointsInventoryRepositoryImpl::pullBoth() {
  // Both pulls are started while the arguments are built, so they overlap instead of running one
  // after the other.
  co_await awaitSalesPointPulls(s_.syncTable->handle(kSalesPointTable),
                                s_.syncTable->handle(kSalesPointAddressTable));
  // Reached after both pulls succeeded; a failure of either is thrown above and skips the reload.
  if (s_.reloadAddress) co_await s_.reloadAddress();
}

// Does not wait for the entry to be written, so logging cannot hold up a save. Without a reasons
// writer nothing is logged.
void SAutomatedPointsInventoryRepositoryImpl::log(const QString& pointId, const QString& text) {
  if (!s_.reasons) return;
  OrderReasonCreateRTableDetail request;
  request.type = RTableDetailType::salesPointEdited;
  request.rowId = pointId;
  request.reason = text;
  // Captures the writer and the request by copy and not `this`, so the entry can still be written
  // after this object is gone.
  spawnGuarded([reasons = s_.reasons, request] { return writeSalesPointLog(reasons, request); },
               kSalesPointRepositoryClass, QStringLiteral("_saveRTableDetails"));
}

QCoro::Task<> SAutomatedPointsInventoryRepositoryImpl::createAutomatedPoint(SalesPointForm form,
                                                                            QString countryName) {
  // Both caches must be filled before the log text is built, since clientName and paymentName look
  // nowhere else.
  co_await allClients();
  co_await allPaymentTypes();
  // The id is made here, before the write, because the address row and the log entry need it as
  // well.
  const QString id = s_.newId();
  const QString logo = co_await imageUrl(form.logo);

  Row row = Json::object();
  row["id"] = json::utf8(id);
  row["name"] = json::utf8(form.title);
  row["infostring"] = json::utf8(form.infoString);
  row["cashclientid"] = json::utf8(form.clientId);
  row["phone"] = json::utf8(form.phone);
  row["slipid"] = json::utf8(form.slipId);
  row["cashid"] = json::utf8(form.cashId);
  row["askCount"] = flagValue(form.askCount);
  row["askguestcount"] = flagValue(form.askGuestCount);
  row["logo_image_url"] = json::utf8(logo);
  row["timezone"] = json::utf8(form.timezone);
  // Comes before the address, so that a sales point that could not be created leaves no address
  // pointing at it.
  co_await s_.points->create(std::move(row));
  if (form.hasAddress()) co_await createAddress(id, form, countryName);
  co_await pullBoth();
  // Emitted after the pull, so that listeners who read the local tables find the new row.
  emit salesPointsChanged();
  log(id, QStringLiteral("New Sales Point added. Name: ") + form.title + QStringLiteral(", Phone number: ") +
              form.phone + QStringLiteral(", Info string on receipt: ") + form.infoString +
              QStringLiteral(", Cash client id: ") + clientName(form.clientId) +
              QStringLiteral(", Slip id: ") + paymentName(form.slipId) + QStringLiteral(", Cash id: ") +
              paymentName(form.cashId) + QStringLiteral(", Prompt for quantity: ") + flagText(form.askCount) +
              QStringLiteral(", Ask for customer count: ") + flagText(form.askGuestCount) +
              QStringLiteral(", Timezone: ") + form.timezone);
}

QCoro::Task<> SAutomatedPointsInventoryRepositoryImpl::updateAutomatedPoint(QString id, SalesPointForm form,
                                                                            QString countryName) {
  co_await allClients();
  co_await allPaymentTypes();
  // `all` is this call's own copy. `entry` and `old` point into it and stay valid across the
  // awaits below, even if points_ is replaced meanwhile.
  const std::vector<SalesPointFetchResponse> all = co_await allAutomatedPoints();
  const auto entry = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.point.id == id; });
  if (entry == all.end()) throw SAutomatedPointsNotFound();
  const SAutomatedPoint& old = entry->point;
  // The sales point this device is set to, or "0" when unset; it decides below whether the
  // device's own payment preferences follow the change.
  const QString ownPoint = s_.preference ? s_.preference(QStringLiteral("apid")).value_or(QStringLiteral("0"))
                                         : QStringLiteral("0");
  const QString logo = co_await imageUrl(form.logo);

  Row changes = Json::object();
  QString text;
  // Gathers the column to write and the log sentence in one step, so the two cannot drift apart.
  // Example: name "Bar" changed to "Lounge" sets changes["name"] to "Lounge" and adds "Name
  // changed from Bar to Lounge. ". Equal values add neither.
  const auto changedText = [&](const char* column, const QString& before, const QString& after,
                               const char* label, const QString& beforeShown, const QString& afterShown) {
    if (before == after) return;
    changes[column] = json::utf8(after);
    text += QLatin1String(label) + QStringLiteral(" changed from ") + beforeShown + QStringLiteral(" to ") +
            afterShown + QStringLiteral(". ");
  };
  changedText("name", storedText(old.name), form.title, "Name", storedText(old.name), form.title);
  changedText("phone", storedText(old.phone), form.phone, "Phone number", storedText(old.phone), form.phone);
  changedText("infostring", storedText(old.infostring), form.infoString, "Info string on receipt",
              storedText(old.infostring), form.infoString);
  // Compares the ids but shows the names: two clients of the same name still count as a change.
  changedText("cashclientid", storedText(old.cashclientid), form.clientId, "Cash client id",
              clientName(storedText(old.cashclientid)), clientName(form.clientId));
  changedText("slipid", storedText(old.slipid), form.slipId, "Slip id", paymentName(storedText(old.slipid)),
              paymentName(form.slipId));
  changedText("cashid", storedText(old.cashid), form.cashId, "Cash id", paymentName(storedText(old.cashid)),
              paymentName(form.cashId));
  // The stored value is compared as text. A column without a value reads as empty, which differs
  // from "0", so it is written even when the flag is off.
  if (storedText(old.askCount) != QLatin1String(flagValue(form.askCount))) {
    changes["askCount"] = flagValue(form.askCount);
    text += QStringLiteral("Prompt for quantity set to ") + flagText(form.askCount) + QStringLiteral(". ");
  }
  // This column is a number here, and any value other than 1 counts as off.
  if ((old.askguestcount == 1) != form.askGuestCount) {
    changes["askguestcount"] = flagValue(form.askGuestCount);
    text += QStringLiteral("Ask for customer count set to ") + flagText(form.askGuestCount) +
            QStringLiteral(". ");
  }
  if (storedText(old.logo_image_url) != logo) {
    changes["logo_image_url"] = json::utf8(logo);
    text += QStringLiteral("Logo image changed. ");
  }
  changedText("timezone", storedText(old.timezone), form.timezone, "Timezone", storedText(old.timezone),
              form.timezone);

  // With no changed column the row is not written at all; the address is still compared below.
  if (!changes.empty()) {
    // Sends the time noted when the editor read the row; for an id that was never opened this is
    // empty text.
    const Row stored = co_await s_.points->update(std::move(changes), id, readAt_.value(id));
    // A second save from the same editor is not a change over another's.
    const QString storedAt = TableRows::changeTimeOf(stored);
    if (!storedAt.isEmpty()) readAt_[id] = storedAt;
    // Done after the write went through, so a failed update leaves the preferences as they were.
    // Both are set whichever column changed.
    if (id == ownPoint && s_.setPreference) {
      s_.setPreference(QStringLiteral("cashid"), form.cashId);
      s_.setPreference(QStringLiteral("slipid"), form.slipId);
    }
  }

  // A form without an address leaves a stored one untouched; clearing the fields does not delete
  // it.
  if (form.hasAddress()) {
    if (!entry->address) {
      co_await createAddress(id, form, countryName);
    } else {
      const SAddress& stored = *entry->address;
      Row parts = Json::object();
      const auto compare = [&](const char* column, const std::optional<QString>& before,
                               const QString& after) {
        // An absent stored part and an empty field count as equal, so untouched blanks are not
        // sent. A part the user cleared is sent as empty text.
        if (before.value_or(QString()) != after) parts[column] = json::utf8(after);
      };
      compare("street", stored.street, form.street);
      compare("country", stored.country, countryName);
      compare("city", stored.city, form.city);
      compare("state", stored.state, form.state);
      compare("postal_zip_code", stored.postalZipCode, form.zipCode);
      compare("floor", stored.floor, form.floor);
      compare("unit", stored.unit, form.unit);
      compare("building", stored.building, form.building);
      compare("entry_code", stored.entryCode, form.entryCode);
      if (!parts.empty()) {
        // The full line is rebuilt from all parts as soon as one differs, so that it agrees with
        // them; it does not count as a change itself.
        parts["full_address"] = json::utf8(fullAddress(form, countryName, template_()));
        co_await s_.addresses->updateAddress(stored.id, std::move(parts));
      }
    }
  }
  co_await pullBoth();
  emit salesPointsChanged();
  // `text` covers the sales point's own columns, so a save that changed just the address writes no
  // log entry.
  if (!text.isEmpty()) log(id, text);
}

QCoro::Task<> SAutomatedPointsInventoryRepositoryImpl::deleteAutomatedPoint(QString id) {
  // The read time goes along as in an update. The sales point's address rows are not touched, so
  // one table is pulled afterwards.
  co_await s_.points->remove(id, readAt_.value(id));
  co_await s_.syncTable->handle(kSalesPointTable);
  emit salesPointsChanged();
}
