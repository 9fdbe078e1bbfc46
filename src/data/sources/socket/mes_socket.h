#pragma once

#include <QString>
#include <QStringList>

#include "core/json/json.h"

// The envelope of every message on the socket channel.
struct MesSocket {
  QString accid;
  QString apid;
  QString wpid;
  QString employeeid;
  Json data = Json::array();   // table names of a change notice, or the kind's items
  Json details = Json::object();
  QString status;

  // The seven keys in this order.
  Json toJson() const &;
  // The same, taking the data and details along in place of copying them.
  Json toJson() &&;
  // The ids and the status as the text form of what stands there ("null"
  // when absent); throws std::invalid_argument without a `data` list.
  static MesSocket fromJson(const Json& map);

  // The text form of each data item.
  QStringList dataTexts() const;
  bool holds(const QString& item) const;
};
