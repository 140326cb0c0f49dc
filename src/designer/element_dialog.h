#pragma once

#include <QDialog>

#include "elements/element_editor.h"

class AttributeFrame;
class PageRuleFrame;
class StreamFrame;

// The property dialog. One object serves one edit: it is given the element's variables, bound, and
// read when it was confirmed. It never touches an element.
class ElementDialog : public QDialog, public ElementProperties {
public:
    explicit ElementDialog(const ElementProperties& properties = {}, QWidget* owner = nullptr);

    // Shows the dialog modally. A caption marks the stream area, which has no rules of its own.
    void Bind(EditorMode mode, const QString& caption = {});
    // True once it was closed with Ok.
    bool Selected() const { return selected_; }

    const QString& GridText() const { return grid_text; }
    void SetGridText(const QString& text) { grid_text = text; }
    // From the substitution list to replacements and back, once the dialog is bound.
    void SaveReplacements();
    void LoadReplacements();

private:
    AttributeFrame* MakeAttributeFrame(EditorMode mode);
    QLayout* MakeButtons(int help_topic);
    void Confirm();
    void ShowHelp(int topic);

    bool selected_ = false;
    AttributeFrame* attributes_ = nullptr;
    PageRuleFrame* page_rules_ = nullptr;
    StreamFrame* stream_ = nullptr;
};
