#include "templates/element_sort.h"

#include <functional>
#include <utility>

namespace {

template <class Key>
void QuickSort(std::vector<ElementPtr>& elements, Key key_of) {
    const auto key = [&](std::ptrdiff_t at) -> double { return std::invoke(key_of, elements[at]); };
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> ranges{{0, std::ssize(elements) - 1}};
    while (!ranges.empty()) {
        auto [low, high] = ranges.back();
        ranges.pop_back();
        while (low < high) {
            const double pivot = key((low + high) / 2);
            std::ptrdiff_t i = low, j = high;
            while (i <= j) {
                while (key(i) < pivot) ++i;
                while (key(j) > pivot) --j;
                if (i <= j) std::swap(elements[i++], elements[j--]);
            }
            if (j - low < high - i) {
                ranges.emplace_back(i, high);
                high = j;
            } else {
                ranges.emplace_back(low, j);
                low = i;
            }
        }
    }
}

}  // namespace

void SortByGroup(std::vector<ElementPtr>& elements) { QuickSort(elements, &DesignElement::Group); }

void SortByTop(std::vector<ElementPtr>& elements) { QuickSort(elements, &DesignElement::Top); }
