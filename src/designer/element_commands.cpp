#include "designer/element_commands.h"

#include <algorithm>

#include "designer/design_clipboard.h"
#include "designer/designer_host.h"
#include "designer/element_dialog.h"
#include "platform/messages.h"
#include "templates/template_store.h"
#include "templates/vertical_adjustment.h"
#include "winhelpers/pick_font.h"

namespace {

class DialogEditor : public ElementEditor {
public:
    explicit DialogEditor(QWidget* owner) : owner_(owner) {}

    bool Edit(EditorMode mode, const QString& caption, ElementProperties& properties) override {
        ElementDialog dialog(properties, owner_);
        dialog.Bind(mode, caption);
        if (dialog.Selected()) properties = dialog;
        return dialog.Selected();
    }

private:
    QWidget* owner_;
};

bool StrictlyInside(const QRectF& inner, const QRectF& outer) {
    return outer.left() < inner.left() && inner.right() < outer.right() &&
           outer.top() < inner.top() && inner.bottom() < outer.bottom();
}

}  // namespace

void ElementCommands::CreateDesignElement(ElementType type, QLineF drag) {
    const ElementPtr stream_area = FindStreamArea(store_.elements);
    if (stream_area && type == ElementType::Stream) {
        messages::Show("Only one Stream Object is allowed per page.", messages::Icon::Information);
        return;
    }
    // A line keeps its direction and a circle its centre. A stream area that was upside down
    // would hold nothing.
    const QRectF drawn(drag.p1(), drag.p2());
    const bool upright = type == ElementType::Box || type == ElementType::Stream;
    const QRectF place = upright ? drawn.normalized() : drawn;

    const ElementPtr element = NewElement(type);
    store_.Settle(*element);
    element->SetLeft(float(place.left()));
    element->SetTop(float(place.top()));
    element->SetWidth(float(place.width()));
    element->SetHeight(float(place.height()));
    if (stream_area && StrictlyInside(drawn.normalized(), BoundingBox(*stream_area))) {
        element->SetStreamNumber(1);
    }
    if (!PropertyBox(*element)) store_.AddElement(element);
}

void ElementCommands::Lock(bool locked) {
    for (const ElementPtr& element : selection_.Selected()) element->SetLocked(locked);
}

void ElementCommands::SetLayer(int layer) {
    for (const ElementPtr& element : selection_.Selected()) element->SetZIndex(layer);
}

void ElementCommands::Group() {
    int highest = 0;
    for (const ElementPtr& element : store_.elements) {
        highest = std::max(highest, element->Group());
    }
    const std::vector<ElementPtr> selected = selection_.Selected();
    if (highest >= kLastGroup && !std::ranges::all_of(selected, &DesignElement::Group)) {
        messages::Show(
            QString("No new group can be made: group numbers end at %1.").arg(kLastGroup),
            messages::Icon::Information);
        return;
    }
    for (const ElementPtr& element : selected) {
        element->SetGroup(element->Group() > 0 ? 0 : highest + 1);
    }
}

void ElementCommands::Copy() { design_clipboard.Copy(selection_.Selected()); }

void ElementCommands::Paste(QPointF position) {
    selection_.DeselectAll();
    const std::vector<ElementPtr> copies = design_clipboard.CopiesAt(position);
    for (const ElementPtr& copy : copies) {
        copy->SetSelected(true);
        store_.AddElement(copy);
        store_.needs_save = true;
    }
    selection_.focus_index = copies.size() == 1 ? store_.elements.size() - 1 : -1;
}

void ElementCommands::Properties() {
    const std::vector<ElementPtr> selected = selection_.Selected();
    if (selected.size() > 1) return FontProperties();
    for (const ElementPtr& element : selected) {
        PropertyBox(*element);
        if (element->Type() == ElementType::Tray) host_.RedrawLater();
    }
}

void ElementCommands::DeleteSelectedElements() {
    const std::vector<ElementPtr> selected = selection_.Selected();
    if (std::ranges::count(selected, ElementType::Stream, &DesignElement::Type) > 0 &&
        !messages::Ask("You are about to delete the stream object from this page.\r\nContinue?")) {
        return;
    }
    store_.needs_save = true;
    store_.elements.DeleteSelected();
}

bool ElementCommands::PropertyBox(DesignElement& element) {
    DialogEditor editor(host_.Widget());
    return element.EditProperties();
}

void ElementCommands::FontProperties() {
    Font font;
    Colour colour = 0;
    if (!pick_font::PickFont(font, colour, host_.Widget())) return;
    const ElementFont chosen{.name = font.name,
                             .size = float(font.size),
                             .bold = font.bold,
                             .italic = font.italic,
                             .underline = font.underline,
                             .strike_thru = font.strike_thru,
                             .colour = colour};
    for (const ElementPtr& element : selection_.Selected()) element->TakeFont(chosen);
}
