#pragma once

#include "elements/design_element.h"

// Tells the merge something by being in the template. It shows as a label, and never on paper.
class MarkerElement : public RecordElement<ShapeRecord> {
public:
    using RecordElement::RecordElement;

    QByteArray CopyOut() const final;
    void CopyIn(QByteArrayView record) final;
    // There is nothing to edit, and nothing to cancel.
    bool EditProperties() final { return false; }

private:
    virtual QString Label() const = 0;
    virtual bool CrossedOut() const { return false; }

    void TakeSize(Surface& surface, PictureLoader& loader) final;
    void Draw(const Drawing& drawing) final;
};

// The template is not fitted to the height of the printed page.
class NoAdjustmentMarker final : public MarkerElement {
public:
    using MarkerElement::MarkerElement;

    ElementType Type() const override { return ElementType::NoAdjustment; }

private:
    QString Label() const override { return QStringLiteral("No Page Adjustment"); }
};

// The pages get no automatic numbers.
class NoPageNumberMarker final : public MarkerElement {
public:
    using MarkerElement::MarkerElement;

    ElementType Type() const override { return ElementType::NoPageNumber; }

private:
    QString Label() const override { return QStringLiteral("Page Number"); }
    bool CrossedOut() const override { return true; }
};
