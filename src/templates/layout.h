#pragma once

#include <functional>

#include "templates/merge_template.h"
#include "templates/merged_file.h"

// What the two ways of laying out a merge have in common: pages of static elements.
class Layout {
public:
    // `step` is called now and then while the work goes on.
    Layout(MergeTemplate& form, MergedFile& out, std::function<void()> step)
        : form_(form), out_(out), step_(std::move(step)) {}

protected:
    // Counts a page and gives its number to the variables that show it.
    void CountPage();
    // The page's orientation, then `write` for each static element, the back layer first.
    void WriteStatics(const std::function<void(DesignElement&)>& write);
    // Whether the element is on the page just counted, even if more pages follow.
    bool IsOnThisPage(const DesignElement& element) const;

    MergeTemplate& form_;
    MergedFile& out_;
    const std::function<void()> step_;

private:
    int page_count_ = 0;
};
