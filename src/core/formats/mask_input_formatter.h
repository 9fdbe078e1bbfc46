#pragma once

#include <QString>

// Formats typed text through a mask in which "#" stands for one digit and
// every other character is shown as it is ("+1 ### ### ####"). A field feeds
// it each new text; it keeps the digits and tells whether every "#" is filled.
class MaskInputFormatter {
 public:
  explicit MaskInputFormatter(QString mask);

  // The masked form of `text`, which also becomes the formatter's state. The
  // mask's fixed leading text ("+1 ") is taken off first when the text starts
  // with it, so that its digits are not read as typed ones; digits beyond
  // the mask are dropped, other characters ignored.
  QString format(const QString& text);
  void clear();
  // Takes another mask while in use; the digits typed so far stay, as many
  // as the new mask holds.
  void updateMask(QString mask);
  // The masked form of `sample`, leaving the formatter's state as it is.
  QString applied(const QString& sample) const;
  // The mask's text before its area code or its first digit: "+1 " for
  // "+1 ### ### ####", "+7 " for "+7 (###) ###-##-##".
  QString dialingPrefix() const;

  const QString& mask() const { return mask_; }
  const QString& maskedText() const { return masked_; }
  const QString& unmaskedText() const { return digits_; }
  // True when every "#" of the mask holds a digit.
  bool isFill() const;
  int digitSlots() const { return slotCount_; }

 private:
  void useMask(QString mask);
  QString digitsOf(const QString& text) const;
  QString masking(const QString& digits) const;

  QString mask_;
  QString prefix_;
  int slotCount_ = 0;
  QString digits_;
  QString masked_;
};
