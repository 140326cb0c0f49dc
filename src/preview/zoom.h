#pragma once

// The zoom list's entries, 20 % to 150 %, and the one in force.
class Zoom {
public:
    static constexpr int kEntries = 14;

    static constexpr int PercentAt(int index) { return 20 + 10 * index; }
    // -1 when the list has no such entry.
    static constexpr int IndexOf(int percent) {
        for (int index = 0; index < kEntries; ++index) {
            if (PercentAt(index) == percent) return index;
        }
        return -1;
    }

    int Index() const { return index_; }
    // False when there is no such entry, or it is in force already.
    bool Select(int index) {
        if (index < 0 || index >= kEntries || index == index_) return false;
        index_ = index;
        return true;
    }

    // Millimetres on the screen to one of paper: the entry "100%" shows the page at 90 %.
    double Ratio() const { return (PercentAt(index_) - 10) / 100.0; }

private:
    int index_ = IndexOf(70);
};
