#pragma once

#include <map>

#include "templates/layout.h"

class LineElement;

// Lays records out row by row down the stream area, under the title of their stream line.
class StreamLayout : public Layout {
public:
    using Layout::Layout;

    // False when the template is at fault: it has no stream area, or a row that fits on no page.
    [[nodiscard]] bool Write(const QStringList& stream_lines);

private:
    struct Title {
        std::vector<DesignElement*> elements;  // OffsetY is each one's offset within the title
        float height = 0;
    };

    void PrepareTitles();
    void StartPage();
    void WriteRules(LineElement& line);
    void EndLastPage();
    bool BreakPageFor(float from, float need);

    void EndRecord();
    bool TakePair(const QString& pair);
    bool Place(DesignElement& element);
    void WriteTitle(int stream_line, float row_height);
    float RowTop() const;
    float LowestPlace() const;

    std::map<int, Title> titles_;
    float top_ = 0, bottom_ = 0;
    float row_pitch_ = 0;  // 0 unless the area is ruled; rows then stand on the rules

    // Of the current page.
    float cursor_ = 0;
    float record_height_ = 0;
    int row_ = 0;
    int titled_line_ = 0;
};
