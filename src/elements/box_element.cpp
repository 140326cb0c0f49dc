#include "elements/box_element.h"

#include <algorithm>

#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"

QByteArray BoxElement::CopyOut() const {
    RecordWriter out(kGroupOffset, record_.group);
    out.Header(record_).Style(record_.style).Position(record_);
    return out.RuleFields(record_, record_.rows);
}

void BoxElement::CopyIn(QByteArrayView record) {
    BoxRecord read = record_;
    RecordReader in(record, kGroupOffset, read);
    in.Header().Style(read.style).Position().RuleFields(read.rows);
    record_ = std::move(read);
}

void BoxElement::TakeSize(Surface& surface, PictureLoader&) {
    if (!HeightMultiple()) return;
    surface.SetFont(record_.rows.ToFont());
    const int rows = std::max(ClampToLong(HeightRows()), 0);
    record_.height = static_cast<float>(rows * surface.TextHeight({}));
}

void BoxElement::Draw(const Drawing& drawing) {
    Surface& surface = drawing.surface;
    if (drawing.xor_mode) {
        surface.SetFillStyle(FillStyle::Transparent);
    } else {
        UseStyle(surface, record_.style, kThinOutline);
    }
    TakeSize(surface, drawing.loader);
    if (record_.style.fill_style != FillStyle::Transparent) {
        DrawRectangle(drawing);
        return;
    }
    const QRectF place = PlaceIn(drawing);
    surface.Line(place.topLeft(), place.topRight());
    surface.Line(place.topRight(), place.bottomRight());
    surface.Line(place.bottomRight(), place.bottomLeft());
    surface.Line(place.bottomLeft(), place.topLeft());
}

bool BoxElement::Edit() {
    ElementProperties properties = OfferCommon(record_);
    OfferStyle(record_.style, properties);
    OfferRows(record_.rows, properties);
    if (!ElementEditor::Run(EditorMode::Box, properties)) return false;
    TakeCommon(properties, record_);
    record_.style = StyleOf(properties);
    record_.rows = RowsOf(properties);
    return true;
}
