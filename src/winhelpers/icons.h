#pragma once

#include <functional>

#include <QColor>
#include <QIcon>
#include <QPainter>

// Icons are painted in code, so they are sharp at any size and density:
//
//   icons::Make([](QPainter& p) {
//       p.setBrush(icons::kBlue);
//       p.drawEllipse(QPointF(12, 12), 8, 8);
//   });
namespace icons {

inline constexpr int kGrid = 24;

inline constexpr QColor kInk{0x37, 0x41, 0x51};
inline constexpr QColor kPaper{0xff, 0xff, 0xff};
inline constexpr QColor kGrey{0xb4, 0xbc, 0xc8};
inline constexpr QColor kBlue{0x2b, 0x6c, 0xc4};
inline constexpr QColor kLightBlue{0xcf, 0xe3, 0xfa};
inline constexpr QColor kGreen{0x2e, 0x9a, 0x4e};
inline constexpr QColor kAmber{0xf2, 0xb1, 0x34};
inline constexpr QColor kRed{0xd2, 0x3c, 0x32};

// With round ends and corners.
QPen Pen(const QColor& colour = kInk, double width = 1.5);

// The painter is antialiased and set to a 24 x 24 grid, with Pen() and no brush. It is called only
// when the icon is shown; the disabled look is derived from what it paints.
using Painting = std::function<void(QPainter&)>;
QIcon Make(Painting painting);

// Motifs that several icons share. They leave the painter as it was.
void PaintSheet(QPainter& painter, const QRectF& place = {5, 2.5, 14, 19}, int text_lines = 0);
void PaintPrinter(QPainter& painter);

// The program's window icon.
QIcon Program();
// For the buttons that open the address book.
QIcon AddressBook();

}  // namespace icons
