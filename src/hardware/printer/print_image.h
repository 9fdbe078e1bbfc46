#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

// A picture as the printers take it: 8-bit RGBA pixels, rows from the top.
// Kept free of the GUI libraries so that the print path links none.
struct PrintImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  static PrintImage filled(int width, int height, std::uint8_t gray);

  std::uint8_t* at(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
  bool isWhite(int x, int y) const { return at(x, y)[0] == 255 && at(x, y)[1] == 255 && at(x, y)[2] == 255; }

  // Nearest neighbour: no new grey levels.
  PrintImage scaled(int newWidth, int newHeight) const;
  PrintImage rows(int from, int to) const;
  void draw(const PrintImage& picture, int left, int top);

  // PNG of 8-bit grey, grey-alpha, RGB, RGBA or palette pixels, not
  // interlaced; none for anything else.
  static std::optional<PrintImage> decodePng(const QByteArray& bytes);
  QByteArray encodePng() const;
};
