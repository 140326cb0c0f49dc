#pragma once

#include "elements/design_element.h"

// Words that a merge fills with values. The text "PageNumber" prints the page's number instead.
template <class Record>
class FillableElement : public SelfSizedElement<Record> {
public:
    using SelfSizedElement<Record>::SelfSizedElement;

    // Throws RunError when replacements that feed on their own results have blown up the text.
    bool Fill(QStringView pair) final;
    // The number that a preview shows; paper takes the printer's own. True when it will be shown.
    bool SetPageNumber(int number);

protected:
    void TakeSize(Surface& surface, PictureLoader& loader) final;
    void Draw(const DesignElement::Drawing& drawing) final;
    // What is printed before and after every row.
    virtual QString RowFrame() const { return {}; }
};

extern template class FillableElement<VariableRecord>;
extern template class FillableElement<BarcodeRecord>;

class VariableElement final : public FillableElement<VariableRecord> {
public:
    using FillableElement::FillableElement;

    ElementType Type() const override { return ElementType::Variable; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;
    void TakeFont(const ElementFont& font) override;

private:
    bool Edit() override;
};

// The font draws the bars. The measured width leaves out the start and stop characters.
class BarcodeElement final : public FillableElement<BarcodeRecord> {
public:
    using FillableElement::FillableElement;

    ElementType Type() const override { return ElementType::Barcode; }
    QByteArray CopyOut() const override;
    void CopyIn(QByteArrayView record) override;

private:
    QString RowFrame() const override;
    bool Edit() override;
};
