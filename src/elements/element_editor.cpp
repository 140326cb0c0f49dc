#include "elements/element_editor.h"

#include <vector>

namespace {

// Each preview window may have one, and windows close in any order.
std::vector<ElementEditor*>& LivingEditors() {
    static std::vector<ElementEditor*> editors;
    return editors;
}

}  // namespace

ElementEditor::ElementEditor() { LivingEditors().push_back(this); }

ElementEditor::~ElementEditor() { std::erase(LivingEditors(), this); }

bool ElementEditor::Run(EditorMode mode, ElementProperties& properties, const QString& caption) {
    return !LivingEditors().empty() && LivingEditors().back()->Edit(mode, caption, properties);
}
