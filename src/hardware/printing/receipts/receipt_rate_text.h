#pragma once

#include <QString>

// A rate as a receipt prints it: "10%", "8.875%", "0.5%", with no trailing
// zeros and nothing around the number, whatever its stored form ("10.0").
inline QString receiptRateText(double percent) {
  QString text = QString::number(percent, 'f', 4);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text + QLatin1Char('%');
}
