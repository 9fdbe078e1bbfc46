#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// What a thermal ESC/POS printer would make of a job, for a person to look
// at: the text with the selected code table decoded (alignment as spaces,
// pictures, cuts and drawer pulses as bracketed notes), and the paper as an
// image with bold, reverse, underline, character sizes, bit images and cuts.
// Commands it does not know are stepped over by their length where that is
// fixed. The page image needs a QGuiApplication (it draws with fonts).
struct EscPosPage {
  QString text;
  QImage image;

  // `paperDots` is the printable width: 576 dots on 80 mm paper, 384 on 58 mm.
  static EscPosPage render(const QByteArray& job, int paperDots = 576);
};
