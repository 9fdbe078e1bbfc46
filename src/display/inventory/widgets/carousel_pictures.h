#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <variant>
#include <vector>

#include "data/models/s_picture.h"

class PictureEncoder;

// A catalogue editor's carousel: its pictures in carousel order (stored
// names, or files picked here), the main one, the stored names as last read
// or saved, and why the last picked file was refused. Each change answers
// whether the pictures changed.
struct CarouselPictures {
  std::vector<std::variant<QString, QByteArray>> images;
  int mainIndex = 0;
  QStringList storedNames;
  QString refusal;

  // The live stored pictures of the record `recordId`; the one of status "1" is the main one.
  void load(const std::vector<SPicture>& pictures, const QString& recordId);
  // What a save left shown (the files it stored now by name); the main one stays within them.
  void showSaved(std::vector<std::variant<QString, QByteArray>> shown);
  // Keeps the file when it reads as a picture within `maxMb`; else says why.
  bool pick(const QUrl& file, const PictureEncoder* encoder, qint64 maxMb);
  // The same picture stays the main one when one before it goes; when the
  // main one was the last, the one before it becomes the main one.
  bool remove(int index);
  bool chooseMain(int index);
  // As the carousel shows them.
  QStringList addresses() const;
};
