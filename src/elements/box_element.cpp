#include "elements/box_element.h"

#include <algorithm>

#include "elements/painting.h"
#include "elements/property_groups.h"
#include "elements/record_bytes.h"

QByteArray BoxElement::CopyOut() const {
    RecordWriter out(kGroupOffset, record_.Group);
    out.Header(record_).Style(record_.style).Position(record_);
    return out.RuleFields(record_, record_.rows);
}

void BoxElement::CopyIn(QByteArrayView record) {
    BoxRecord read = record_;
    RecordReader in(record, kGroupOffset, read);
    in.Header().Style(read.style).Position().RuleFields(read.rows);
    record_ = std::move(read);
}

void BoxElement::TakeSize(Surface& pic, PictureLoader&) {
    if (!heightMultiple()) return;
    pic.SetFont(record_.rows.ToFont());
    const int rows = std::max(ClampToLong(heightMultipleText()), 0);
    record_.MouseHeight = static_cast<float>(rows * pic.TextHeight({}));
}

void BoxElement::Draw(const Drawing& drawing) {
    Surface& pic = drawing.pic;
    if (drawing.xorMode) {
        pic.SetFillStyle(FillStyle::Transparent);
    } else {
        UseStyle(pic, record_.style, kThinOutline);
    }
    TakeSize(pic, drawing.loader);
    if (record_.style.fillStyle != FillStyle::Transparent) {
        DrawRectangle(drawing);
        return;
    }
    const QRectF place = PlaceIn(drawing);
    pic.Line(place.topLeft(), place.topRight());
    pic.Line(place.topRight(), place.bottomRight());
    pic.Line(place.bottomRight(), place.bottomLeft());
    pic.Line(place.bottomLeft(), place.topLeft());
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
