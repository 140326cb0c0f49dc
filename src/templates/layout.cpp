#include "templates/layout.h"

#include "elements/variable_elements.h"

void Layout::CountPage() {
    ++page_count_;
    for (const ElementPtr& element : form_.statics) {
        if (auto* variable = dynamic_cast<VariableElement*>(element.get())) {
            variable->SetPageNumber(page_count_);
        }
    }
}

void Layout::WriteStatics(const std::function<void(DesignElement&)>& write) {
    if (form_.landscape) out_.Landscape();
    for (const int layer : {0, 1}) {
        for (const ElementPtr& element : form_.statics) {
            if (element->ZIndex() == layer) write(*element);
        }
    }
}

bool Layout::IsOnThisPage(const DesignElement& element) const {
    return element.PageMethod() == PageRule::AllPages ||
           (element.PageMethod() == PageRule::FirstPageOnly && page_count_ == 1);
}
