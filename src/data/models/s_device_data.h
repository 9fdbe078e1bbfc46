#pragma once

#include <QString>

#include "core/json/json.h"

// One dump descriptor exchanged with the back office: "SharedDB" (the
// preference store as text) or "SQLite" (the database file in Base64).
struct SDeviceData {
  QString id;
  QString dt;
  QString deviceId;
  QString typeData;
  // The content when uploading; in the back office's list, the reference getDump takes.
  QString data;

  static SDeviceData fromEntity(const SDeviceData& entity) { return entity; }
  // Each key as its text form ("null" when missing).
  static SDeviceData fromMap(const Json& map);
  Json toMap() const;
  QString toJson() const;
  QString toString() const;
  bool operator==(const SDeviceData&) const = default;
};

using SDeviceDataModel = SDeviceData;

// One downloaded dump.
struct Dump {
  QString data;

  static Dump fromMap(const QString& text) { return Dump{text}; }
  Json toMap() const;
  QString toJson() const;
};

using DumpModel = Dump;
