#pragma once

#include <QLineF>

#include "designer/selection.h"

class DesignerHost;
class TemplateStore;

// The commands that add, change and remove the open template's elements. None of them redraws.
// Positions are millimetres from the corner of the printable area.
class ElementCommands {
public:
    ElementCommands(TemplateStore& store, Selection& selection, DesignerHost& host)
        : store_(store), selection_(selection), host_(host) {}

    const Selection& CurrentSelection() const { return selection_; }

    // Adds the element that a tool's drag describes, unless the user cancels its properties.
    void CreateDesignElement(ElementType type, QLineF drag);

    void SelectAll() { selection_.SelectAll(); }
    void Lock(bool locked);
    void SetLayer(int layer);
    // Releases the selected elements that are in a group, and makes a new group of the others.
    void Group();

    void Copy();
    void Paste(QPointF position);
    // The element's own dialog; for several, the font dialog.
    void Properties();
    // Asks first when the stream area is among them.
    void DeleteSelectedElements();

private:
    // True when it was cancelled.
    bool PropertyBox(DesignElement& element);
    void FontProperties();

    TemplateStore& store_;
    Selection& selection_;
    DesignerHost& host_;
};
