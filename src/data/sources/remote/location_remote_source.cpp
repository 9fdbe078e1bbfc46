#include "data/sources/remote/location_remote_source.h"

#include <stdexcept>

#include "core/forms/row_write.h"
#include "core/json/json.h"
#include "data/db/dio_client.h"
#include "data/sources/remote/remote_db.h"

namespace {

[[noreturn]] void failLocationSource(const QString& message) {
  throw std::runtime_error(message.toStdString());
}

// Before a sign-in nothing may have chosen the back office's address yet.
// The request carries no headers of its own: no token, no partner token.
// Only the back office holds the lists: a venue's server and its clients
// store their local server's address, which has none of them. An address
// form waits for its lists as long as an editor waits for an answer.
QCoro::Task<Json> postLocationCall(std::shared_ptr<DioClient> client, QString path, Json body) {
  RequestOptions options;
  options.timeoutMs = FormWrites::answerWait.count();
  if (RemoteDB::inVenuePair()) {
    options.baseUrl = co_await RemoteDB::backOfficeBase();
  } else {
    co_await RemoteDB::setEndpoint();
    options.baseUrl = client->baseUrl();
  }
  const std::optional<DioResponse> reply = co_await client->post(path, std::move(body), options);
  if (!reply) failLocationSource(QStringLiteral("No reply to ") + path);
  co_return reply->data;
}

// The server's refusal: its "message", or "Unexpected error".
[[noreturn]] void failLocationReply(const Json& data) {
  if (data.is_object()) {
    const Json message = data.value("message", Json());
    failLocationSource(message.is_null() ? QStringLiteral("Unexpected error") : json::textForm(message));
  }
  failLocationSource(QStringLiteral("Unexpected error"));
}

template <typename Unit>
std::vector<Unit> readLocationList(const Json& data) {
  if (!data.is_array()) failLocationReply(data);
  std::vector<Unit> units;
  units.reserve(data.size());
  for (const Json& element : data) units.push_back(Unit::fromJson(element));
  return units;
}

template <typename Unit>
QCoro::Task<std::vector<Unit>> fetchLocationList(std::shared_ptr<DioClient> client, QString path, Json body) {
  const Json data = co_await postLocationCall(std::move(client), std::move(path), std::move(body));
  co_return readLocationList<Unit>(data);
}

// A body with its keys in the order given.
Json locationBody(std::initializer_list<std::pair<const char*, Json>> fields) {
  Json body = Json::object();
  for (const auto& [key, value] : fields) body[key] = value;
  return body;
}

}  // namespace

QCoro::Task<std::vector<CountryUnit>> LocationRemoteSourceImpl::fetchCountries(QString language) {
  return fetchLocationList<CountryUnit>(backOffice_(), QStringLiteral("/countryList"),
                                        locationBody({{"lang", json::utf8(language)}}));
}

QCoro::Task<std::vector<RegionUnit>> LocationRemoteSourceImpl::fetchRegions(qint64 countryId,
                                                                            QString language) {
  return fetchLocationList<RegionUnit>(
      backOffice_(), QStringLiteral("/regionList"),
      locationBody({{"countryId", countryId}, {"lang", json::utf8(language)}}));
}

QCoro::Task<std::vector<CityUnit>> LocationRemoteSourceImpl::getCitiesList(QString language,
                                                                           qint64 regionId) {
  return fetchLocationList<CityUnit>(backOffice_(), QStringLiteral("/cityList"),
                                     locationBody({{"regionId", regionId}, {"lang", json::utf8(language)}}));
}

QCoro::Task<std::optional<Location>> LocationRemoteSourceImpl::findLocation(qint64 countryId,
                                                                            QString language,
                                                                            QString zipCode) {
  Json body = locationBody(
      {{"zipcode", json::utf8(zipCode)}, {"lang", json::utf8(language)}, {"countryId", countryId}});
  const Json data =
      co_await postLocationCall(backOffice_(), QStringLiteral("/locationByZipcode"), std::move(body));
  if (data.is_array() && data.empty()) co_return std::nullopt;
  if (!data.is_object()) failLocationSource(QStringLiteral("Unexpected error"));
  co_return Location::fromJson(data);
}
