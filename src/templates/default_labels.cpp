#include <span>

#include "templates/default_rows.h"

// Places are left, top, width and height in millimetres.
namespace default_rows {

namespace {

// Where a label of a sheet has its "Desc:" text, and where its barcode.
struct Position {
    double x, y, barcode_x, barcode_y;
};

struct Label {
    Row barcode, description, price, caption, part_number;
};

// clang-format off
constexpr Position k2x8Positions[] = {
    {19.48, 27.00, 18.97, 31.91},
    {114.78, 27.00, 114.48, 31.91},
    {20.54, 59.33, 19.87, 65.20},
    {115.84, 59.33, 115.39, 65.20},
    {19.65, 93.74, 19.87, 99.94},
    {114.95, 93.74, 115.39, 99.94},
    {20.54, 126.66, 20.76, 132.53},
    {115.84, 126.66, 116.27, 131.93},
    {20.84, 162.06, 21.20, 166.96},
    {116.13, 162.06, 116.72, 166.96},
    {20.54, 195.47, 20.76, 200.91},
    {115.84, 195.47, 116.27, 200.91},
    {20.24, 229.58, 20.31, 235.20},
    {115.54, 229.58, 115.83, 235.20},
    {20.24, 261.91, 20.31, 267.65},
    {115.54, 261.91, 115.83, 267.65},
};

constexpr Position k3x7Positions[] = {
    {9.48, 29.03, 8.97, 34.01},
    {74.01, 29.03, 73.95, 33.81},
    {140.77, 29.03, 140.58, 33.81},
    {9.02, 67.39, 8.54, 72.48},
    {73.55, 67.39, 73.52, 72.48},
    {140.31, 67.39, 140.15, 72.48},
    {9.61, 103.87, 9.43, 109.15},
    {74.14, 103.87, 74.41, 109.15},
    {140.90, 103.87, 141.04, 109.15},
    {9.91, 142.84, 9.87, 147.82},
    {74.43, 142.84, 74.85, 147.82},
    {141.20, 142.84, 141.48, 147.82},
    {9.61, 181.28, 9.43, 186.49},
    {74.14, 181.28, 74.41, 186.49},
    {140.90, 181.28, 141.04, 186.49},
    {10.79, 219.54, 9.87, 225.16},
    {75.32, 219.54, 74.85, 225.16},
    {142.08, 219.54, 141.78, 225.16},
    {10.50, 258.40, 9.87, 263.83},
    {75.02, 258.40, 74.85, 263.83},
    {141.79, 258.40, 141.48, 263.83},
};

Label Label2x8(const Position& at) {
    return {
        Barcode({at.barcode_x, at.barcode_y, 69.09, 8.85}, WideCode39(24), "INVPART_SERIALNUM"),
        Variable({at.x + 10.59, at.y, 32.00, 3.56}, Arial(10), "INVPART_PDESCR"),
        Variable({at.x + 16.75, at.y - 12.03, 51.82, 4.96}, Arial(14, kBold), "INVPART_POUTCOST").Right(),
        Text({at.x, at.y, 8.90, 4.48}, Arial(10), "Desc:"),
        Variable({at.x, at.y - 5.37, 42.09, 4.23}, Arial(12, kBold | kItalic), "INVPART_PARTNUM"),
    };
}

Label Label3x7(const Position& at) {
    return {
        Barcode({at.barcode_x, at.barcode_y, 38.14, 7.07}, NarrowCode39(20), "INVPART_SERIALNUM"),
        Variable({at.x + 10.59, at.y, 25.44, 2.84}, Arial(8), "INVPART_PDESCR"),
        Variable({at.x - 5.86, at.y - 10.02, 51.82, 4.96}, Arial(14, kBold), "INVPART_POUTCOST").Right(),
        Text({at.x, at.y, 7.52, 3.55}, Arial(8), "Desc:"),
        Variable({at.x, at.y - 4.48, 35.05, 3.56}, Arial(10, kBold | kItalic), "INVPART_PARTNUM"),
    };
}
// clang-format on

// Each label is a group. The merge's sort is not stable, so the order of the rows matters.
Rows Sheet(std::span<const Position> positions, Label (*label_at)(const Position&)) {
    Rows first, barcodes, texts;
    int group = 0;
    for (const Position& position : positions) {
        Label label = label_at(position);
        ++group;
        (group == 1 ? first : barcodes).push_back(label.barcode.Group(group));
        for (Row row : {label.description, label.price, label.caption}) {
            (group == 1 ? first : texts).push_back(row.Group(group));
        }
        texts.push_back(label.part_number.Group(group));
    }
    return first + barcodes + texts;
}

Row ManualFeed(Place place) { return Tray(place, 6, "6: Envelope, Manual Feed").Fields(1); }

}  // namespace

Rows Avery2x8() {
    Rows rows = Sheet(k2x8Positions, Label2x8);
    rows.insert(19, ManualFeed({122.49, 3.64, 66.30, 5.82}));  // after the last barcode
    return rows;
}

Rows Avery3x7() {
    Rows rows = Sheet(k3x7Positions, Label3x7);
    rows.insert(4, ManualFeed({105.59, 10.35, 32.98, 2.89}));  // before the second barcode
    return rows;
}

// clang-format off
Rows Monarch9640() {
    return {
        Tray({25.25, 3.53, 23.73, 5.90}, 259, "259: Internal Spool").Form("2InchLabel", "").Group(1),
        Variable({7.57, -0.11, 35.98, 4.23}, Arial(10, kBold), "INVPART_PARTNUM").Group(1),
        Variable({7.57, 4.31, 36.78, 4.23}, Arial(10), "INVPART_POUTCOST").Group(1),
        Barcode({7.57, 13.32, 44.98, 8.47}, NarrowCode39(24), "INVPART_SERIALNUM").Group(1),
        Variable({7.57, 8.95, 25.01, 3.18}, Arial(8, kItalic), "INVPART_PDESCR").Group(1),
    };
}

Rows Blaster2Inch() {
    return {
        Tray({21.59, 7.61, 58.51, 17.57}, 7, "7: Roll").Form("2InchLabelRoll", "True"),
        Variable({0.76, 1.01, 35.31, 4.20}, Arial(10, kBold), "INVPART_PARTNUM"),
        Variable({0.76, 5.31, 36.95, 4.06}, Arial(10), "INVPART_POUTCOST"),
        Barcode({0.57, 13.13, 45.33, 8.50}, NarrowCode39(24), "INVPART_SERIALNUM"),
        Variable({0.95, 9.45, 25.52, 3.30}, Arial(8, kItalic), "INVPART_PDESCR"),
    };
}

Rows Blaster4Inch() {
    return {
        Tray({72.89, 23.24, 22.61, 7.44}, 7, "7: Roll").Form("Blaster4Inch", "True"),
        Variable({1.71, 13.22, 48.77, 5.72}, Arial(14, kBold), "INVPART_PARTNUM"),
        Variable({46.35, 0.55, 51.44, 5.72}, Arial(14, kBold), "INVPART_POUTCOST").Right(),
        Barcode({1.33, 32.58, 69.09, 12.70}, NarrowCode39(36), "INVPART_SERIALNUM"),
        Variable({2.09, 22.03, 32.26, 3.93}, Arial(10, kItalic), "INVPART_PDESCR"),
    };
}

Rows Star4Inch() {
    return {
        Tray({43.47, 20.74, 26.84, 5.02}, 269, "269: Cash Drawer #1&2").Form("Star4Inch", ""),
        Variable({5.65, 3.52, 49.18, 5.75}, Arial(14, kBold), "INVPART_PARTNUM"),
        Variable({5.65, 11.88, 44.80, 5.01}, Arial(12, kBold), "INVPART_POUTCOST"),
        Barcode({5.65, 31.09, 70.20, 12.77}, NarrowCode39(36), "INVPART_SERIALNUM"),
        Variable({5.65, 19.49, 31.79, 3.88}, Arial(10, kItalic), "INVPART_PDESCR"),
    };
}

// clang-format on

}  // namespace default_rows
