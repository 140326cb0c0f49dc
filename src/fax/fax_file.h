#pragma once

#include <vector>

#include <QImage>
#include <QString>

// The fax file: a TIFF of pages as they go down the line, 1728 dots wide at 204 x 196 dots an inch.
// Paths have Windows form.
namespace fax_file {

struct PageInfo {
    int rows = 0;
    qint64 bytes = 0;
};

// The picture, which knows its resolution, in black and white and at its size on paper. With
// `fit_width` a sheet too wide for the line is turned if it lies on its side, and shrunk if it
// still does not fit. Null when the picture cannot be made into a page.
QImage ToFaxPage(const QImage& picture, bool fit_width);

// Takes a result of ToFaxPage. A missing or empty file is started.
bool AppendPage(const QString& path, const QImage& page);

// Empty unless every page is in our format and decodes without a fault.
std::vector<PageInfo> Inspect(const QString& path);

// Pages count from 1. Null when there is no such page.
QImage ReadPage(const QString& path, int number);

}  // namespace fax_file
