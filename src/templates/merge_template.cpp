#include "templates/merge_template.h"

#include <algorithm>

#include <QSet>

#include "capture/capture_line.h"
#include "capture/page.h"
#include "elements/box_element.h"
#include "elements/image_element.h"
#include "elements/line_element.h"
#include "platform/files.h"
#include "templates/merge_file.h"
#include "templates/vertical_adjustment.h"

namespace {

bool RepeatsDownTheStream(const DesignElement& element) {
    if (const auto* box = dynamic_cast<const BoxElement*>(&element)) return box->StreamRepeat();
    if (const auto* line = dynamic_cast<const LineElement*>(&element)) return line->StreamRepeat();
    return false;
}

bool IsHidden(const DesignElement& element, const QSet<QString>& blank_names) {
    const QStringList rule = element.DependantVariable().split('\t', Qt::SkipEmptyParts);
    return !RepeatsDownTheStream(element) && std::ranges::any_of(rule, [&](const QString& name) {
        return blank_names.contains(name);
    });
}

ElementPtr FrameOf(const DesignElement& stream_area) {
    auto box = std::make_shared<BoxElement>();
    box->CopyIn(stream_area.CopyOut());
    return box;
}

}  // namespace

MergeTemplate::MergeTemplate(LineReader& file, Page& page) {
    while (const std::optional<QByteArray> text = file.ReadLine()) {
        const std::optional<CaptureLine> line = CaptureLine::Parse(*text);
        if (!line) continue;
        if (line->Word() == QByteArrayView("LANDSCAPE")) landscape = true;
        if (const auto type = TypeOfTag(line->Word())) Take(*type, line->Bytes(1), page);
    }
}

void MergeTemplate::Take(ElementType type, const QByteArray& record, Page& page) {
    switch (type) {
        case ElementType::NoAdjustment:
            adjustable = false;
            break;
        case ElementType::NoPageNumber:
            page_numbers = false;
            break;
        case ElementType::Tray:
            tray.CopyIn(record);
            tray.SetFormsFile(page.Host().FormsFile());
            has_tray = true;
            adjustable = false;
            break;
        default:
            ElementPtr element = NewElement(type);
            element->CopyIn(record);
            // Always on the same surface, so that paper breaks its rows as the preview does.
            element->Measure(page.canvas, page.pictures);
            elements.Append(std::move(element));
    }
}

void MergeTemplate::MovePicturesTo(const QString& drive) {
    for (const ElementPtr& element : elements) {
        if (auto* image = dynamic_cast<ImageElement*>(element.get())) {
            image->image_file.replace(0, 2, drive);
        }
    }
}

void MergeTemplate::Fill(const QStringList& static_pairs) {
    QSet<QString> blank_names;
    for (const QString& pair : static_pairs) {
        if (HasBlankValue(pair)) blank_names.insert(PairName(pair).toString());
        for (const ElementPtr& element : elements) element->Fill(pair);
    }
    area = FindStreamArea(elements);
    for (const ElementPtr& element : elements) {
        if (element->Type() == ElementType::Stream) {
            statics.push_back(FrameOf(*element));
        } else if (element->StreamNumber() != 0) {
            stream.push_back(element);
        } else if (!IsHidden(*element, blank_names)) {
            statics.push_back(element);
        }
    }
}
