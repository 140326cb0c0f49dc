#pragma once

#include "elements/design_element.h"

// The part of the page in which a merge lays out its rows.
class StreamElement final : public RecordElement<StreamRecord> {
public:
    using RecordElement::RecordElement;

    ElementType Type() const override { return ElementType::Stream; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;

private:
    void Draw(const Drawing& drawing) override;
    bool Edit() override;
};
