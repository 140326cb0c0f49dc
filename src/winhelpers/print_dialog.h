#pragma once

// The print dialog for the current printer, to which it applies the user's choice.
class PrintDialog {
public:
    int flags = 0;  // kPrint bits, before and after

    // The setters move the other three so that 0 <= Min <= FromPage <= ToPage <= Max.
    int Min() const { return pages_[kMin]; }
    int FromPage() const { return pages_[kFrom]; }
    int ToPage() const { return pages_[kTo]; }
    int Max() const { return pages_[kMax]; }
    void SetMin(int page) { Set(kMin, page); }
    void SetFromPage(int page) { Set(kFrom, page); }
    void SetToPage(int page) { Set(kTo, page); }
    void SetMax(int page) { Set(kMax, page); }

    // When confirmed, the chosen printer is current, with the chosen copies, duplex and
    // orientation.
    bool ShowPrinter();

private:
    enum Slot { kMin, kFrom, kTo, kMax };

    void Set(Slot slot, int page);

    int pages_[kMax + 1] = {};
};
