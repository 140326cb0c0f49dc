#pragma once

#include "elements/ruled_element.h"

// A rectangle. It can also read a stream area's record.
class BoxElement final : public RuledElement<BoxRecord> {
public:
    using RuledElement::RuledElement;

    ElementType Type() const override { return ElementType::Box; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;

private:
    void TakeSize(Surface& surface, PictureLoader& loader) override;
    void Draw(const Drawing& drawing) override;
    bool Edit() override;
};
