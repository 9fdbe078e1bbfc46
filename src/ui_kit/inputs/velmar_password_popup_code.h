#pragma once

#include <QString>

class PreferenceStore;

// The access code the password pop-up asks before a destructive server
// operation: a terminal setting, with a default for terminals that set none.
class VelmarPasswordPopupCode {
 public:
  static inline const QString kSettingKey = QStringLiteral("app.password_popup_code");
  static inline const QString kDefaultCode = QStringLiteral("73914");

  explicit VelmarPasswordPopupCode(const PreferenceStore& store) : store_(store) {}

  QString code() const;
  // Exact: no trimming, no case folding.
  bool matches(const QString& typed) const { return typed == code(); }

 private:
  const PreferenceStore& store_;
};
