#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class MaskInputFormatter;

// The sales point's phone mask ("phone_format"; "#" stands for a digit).
class PhoneFormatUtils {
 public:
  // Reads the setting; a missing one is created as "+7 ### ### ## ##" and held.
  QCoro::Task<> init();
  // The held mask, "+1 ### ### ####" while none is held.
  QString format() const;
  // A new formatter of format() for one field.
  std::shared_ptr<MaskInputFormatter> localizaedPhoneFormatter() const;
  // The field's error text or none (see PhoneFormat::validatePhoneNumber).
  static std::optional<QString> validatePhoneNumber(const std::optional<QString>& text,
                                                    const MaskInputFormatter* formatter = nullptr,
                                                    bool required = false);

 private:
  std::optional<QString> mask_;
};
