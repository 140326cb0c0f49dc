#pragma once

#include <vector>

#include <QStringList>

#include "elements/element_list.h"
#include "elements/tray_element.h"

class LineReader;
class Page;

// A template as one merge uses it: read, perhaps fitted to the page, filled with the values of the
// whole document and then split for the layout.
class MergeTemplate {
public:
    // Measures the elements but draws nothing. Throws RunError for a truncated record or a file
    // that cannot be read to its end; lines of an unknown kind are passed over.
    MergeTemplate(LineReader& file, Page& page);

    // Pictures are then looked for on that drive, whichever their paths name.
    void MovePicturesTo(const QString& drive);
    // Fills `statics` and `stream`, leaving out what a blank value hides.
    void Fill(const QStringList& static_pairs);

    bool IsEmpty() const { return elements.empty() && !has_tray; }
    bool HasStream() const { return area || !stream.empty(); }

    ElementList elements;  // without the tray and the markers
    TrayElement tray;
    bool has_tray = false;
    bool landscape = false;
    bool adjustable = true;
    bool page_numbers = true;

    std::vector<ElementPtr> statics;  // the same on every page, or the labels of a sheet
    std::vector<ElementPtr> stream;   // the titles and data of the rows
    ElementPtr area;

private:
    void Take(ElementType type, const QByteArray& record, Page& page);
};
