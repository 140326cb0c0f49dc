#pragma once

#include <QGroupBox>

#include "elements/element_editor.h"

class QLineEdit;
class QListWidget;

// The two frames that all kinds of element share in the property dialog.

// framePage: on which pages the element prints, its visual rule and its text substitutions.
class PageRuleFrame : public QGroupBox {
public:
    PageRuleFrame(ElementProperties& properties, bool with_substitutions);

    void SaveDependantVariables();
    // These two do nothing in a frame without substitutions.
    void LoadReplacements();
    void SaveReplacements();

private:
    QWidget* MakePageOptions();
    QWidget* MakeVisualRule();
    QWidget* MakeSubstitutions();
    void AddReplacement(const QString& from, const QString& to);

    ElementProperties& properties_;
    QListWidget* dependant_list_ = nullptr;
    QListWidget* replacement_list_ = nullptr;
};

// frameStream: the element's place in the stream. Disabled for one that has none.
class StreamFrame : public QGroupBox {
public:
    explicit StreamFrame(ElementProperties& properties);

    void SaveStreamNumber();

private:
    ElementProperties& properties_;
    QLineEdit* line_number_;
};
