#include "platform/cups_capabilities.h"

#include <algorithm>
#include <cstdlib>

#include "platform/cups_request.h"

namespace {

using Medium = CupsCapabilities::Medium;
using Source = CupsCapabilities::Source;

constexpr int kFormUnitsPerLength = 10;
// Drivers round their sizes to whole points.
constexpr int kSameSize = 35;
// Without custom sizes, a sheet this near is still the one that was meant.
constexpr int kNearSize = 175;
constexpr int kLastStandardForm = 41;

constexpr struct {
    const char* keyword;
    int code;
} kStandardSources[] = {
    {"tray-1", 1},          {"main", 1},    {"top", 1},      {"tray-2", 2},
    {"bottom", 2},          {"tray-3", 3},  {"middle", 3},   {"manual", 4},
    {"by-pass-tray", 4},    {"by-pass", 4}, {"envelope", 5}, {"auto", kAutomaticBin},
    {"large-capacity", 11},
};
// Templates store a bin's code in 16 bits.
constexpr int kFirstOwnCode = 256;
constexpr int kOwnCodes = 32768 - kFirstOwnCode;

ipp_attribute_t* Find(ipp_t* message, const char* name) {
    return ippFindAttribute(message, name, IPP_TAG_ZERO);
}

// Every value of an attribute, through `read(attribute, index)`.
template <typename Read>
auto Values(ipp_t* message, const char* name, Read read) {
    ipp_attribute_t* attribute = Find(message, name);
    std::vector<decltype(read(attribute, 0))> values;
    for (int i = 0; i < ippGetCount(attribute); ++i) values.push_back(read(attribute, i));
    return values;
}

int Integer(ipp_t* message, const char* name) { return ippGetInteger(Find(message, name), 0); }

QByteArray Keyword(ipp_attribute_t* attribute, int index) {
    return ippGetString(attribute, index, nullptr);
}

int DotsPerInch(ipp_attribute_t* attribute, int index) {
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(attribute, index, &down, &units);
    return units == IPP_RES_PER_CM ? qRound(across * 2.54) : across;
}

Medium ReadMedium(ipp_attribute_t* attribute, int index) {
    ipp_t* medium = ippGetCollection(attribute, index);
    ipp_t* size = ippGetCollection(Find(medium, "media-size"), 0);
    return {{Integer(size, "x-dimension"), Integer(size, "y-dimension")},
            {Integer(medium, "media-left-margin"), Integer(medium, "media-top-margin"),
             Integer(medium, "media-right-margin"), Integer(medium, "media-bottom-margin")}};
}

void ReadCustomSizes(ipp_t* answer, CupsCapabilities& queue) {
    for (ipp_t* size : Values(answer, "media-size-supported", ippGetCollection)) {
        ipp_attribute_t* widths = ippFindAttribute(size, "x-dimension", IPP_TAG_RANGE);
        ipp_attribute_t* heights = ippFindAttribute(size, "y-dimension", IPP_TAG_RANGE);
        if (!widths || !heights) continue;
        queue.smallest_custom = {ippGetRange(widths, 0, &queue.largest_custom.rwidth()),
                                 ippGetRange(heights, 0, &queue.largest_custom.rheight())};
    }
    const auto widest = [&](const char* name) {
        const std::vector<int> margins = Values(answer, name, ippGetInteger);
        return margins.empty() ? 0 : std::ranges::max(margins);
    };
    queue.custom_margins = {
        widest("media-left-margin-supported"), widest("media-top-margin-supported"),
        widest("media-right-margin-supported"), widest("media-bottom-margin-supported")};
}

int Distance(QSize a, QSize b) {
    return std::max(std::abs(a.width() - b.width()), std::abs(a.height() - b.height()));
}

QSize SizeOf(const PaperForm& form) { return QSize(form.width, form.height) / kFormUnitsPerLength; }

PaperForm FormOf(QSize size) {
    for (int code = 1; code <= kLastStandardForm; ++code) {
        const std::optional<PaperForm> form = paper_forms::Standard(code);
        if (form && Distance(SizeOf(*form), size) <= kSameSize) return *form;
    }
    return {QString("%1 x %2 mm").arg(size.width() / 100.0).arg(size.height() / 100.0),
            size.width() * kFormUnitsPerLength, size.height() * kFormUnitsPerLength};
}

// "large-capacity" reads "Large capacity".
QString SourceName(const QByteArray& keyword) {
    const QString words = QString::fromUtf8(keyword).replace('-', ' ');
    return words.left(1).toUpper() + words.mid(1);
}

// The sources in the driver's order, under the driver's names where it gives one for each. A source
// without a standard code gets one from its keyword alone, so that it keeps it when the printer
// gains or loses other sources.
std::vector<Source> NumberSources(const std::vector<QByteArray>& keywords,
                                  const QStringList& names) {
    const bool named = names.size() == std::ssize(keywords);
    std::vector<Source> sources;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        sources.push_back({{0, named ? names[i] : SourceName(keywords[i])}, keywords[i]});
    }
    if (std::ranges::count(keywords, "auto") == 0) {
        sources.push_back({{0, SourceName("auto")}, "auto"});
    }

    const auto taken = [&](int code) {
        return std::ranges::count(sources, code, [](const Source& one) { return one.bin.code; }) >
               0;
    };
    const auto unnumbered = [&](const QByteArray& keyword) {
        return std::ranges::find_if(sources, [&](const Source& one) {
            return one.bin.code == 0 && one.keyword == keyword;
        });
    };
    for (const auto& [keyword, code] : kStandardSources) {
        const auto source = unnumbered(keyword);
        if (source != sources.end() && !taken(code)) source->bin.code = code;
    }

    std::vector<Source*> others;
    for (Source& source : sources) {
        if (source.bin.code == 0) others.push_back(&source);
    }
    std::ranges::sort(others, {}, [](const Source* one) { return one->keyword; });
    for (Source* source : others) {
        int number = qChecksum(source->keyword);
        while (taken(kFirstOwnCode + number % kOwnCodes)) ++number;
        source->bin.code = kFirstOwnCode + number % kOwnCodes;
    }
    return sources;
}

}  // namespace

CupsCapabilities CupsCapabilities::Of(const QString& name) {
    CupsRequest request(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    request.AskFor({"media-col-database", "media-col-default", "media-size-supported",
                    "media-left-margin-supported", "media-top-margin-supported",
                    "media-right-margin-supported", "media-bottom-margin-supported",
                    "media-source-supported", "sides-supported", "sides-default",
                    "printer-resolution-supported", "printer-resolution-default"});
    const IppMessage message = request.Send();
    ipp_t* answer = message.get();

    CupsCapabilities queue;
    queue.media = Values(answer, "media-col-database", ReadMedium);
    std::erase_if(queue.media, [](const Medium& medium) { return medium.size.isEmpty(); });
    // A size may be listed a second time as borderless, which printers get by enlarging the page.
    std::ranges::stable_partition(queue.media,
                                  [](const Medium& medium) { return !medium.margins.isNull(); });
    ReadCustomSizes(answer, queue);

    queue.default_medium = ReadMedium(Find(answer, "media-col-default"), 0);
    if (queue.default_medium.size.isEmpty()) {
        queue.default_medium = {SizeOf(*paper_forms::Standard(kPaperA4)), queue.custom_margins};
    }
    queue.defaults.form = FormOf(queue.default_medium.size);

    const std::vector<QByteArray> sources = Values(answer, "media-source-supported", Keyword);
    queue.sources = NumberSources(sources, sources.empty() ? QStringList() : CupsTrayNames(name));

    queue.duplex = ippContainsString(Find(answer, "sides-supported"), kCupsSides[1]);
    const qsizetype sides = kCupsSides.indexOf(Keyword(Find(answer, "sides-default"), 0));
    if (queue.duplex && sides > 0) queue.defaults.duplex = static_cast<int>(sides) + 1;

    queue.resolutions = Values(answer, "printer-resolution-supported", DotsPerInch);
    std::erase(queue.resolutions, 0);
    const int resolution = DotsPerInch(Find(answer, "printer-resolution-default"), 0);
    if (resolution > 0) queue.default_resolution = resolution;
    return queue;
}

Medium CupsCapabilities::MediumFor(const PaperForm& form) const {
    const QSize size = SizeOf(form);
    const auto within = [&](int tolerance) {
        return std::ranges::find_if(
            media, [&](const Medium& medium) { return Distance(medium.size, size) <= tolerance; });
    };

    if (const auto same = within(kSameSize); same != media.end()) return *same;
    if (size.expandedTo(smallest_custom).boundedTo(largest_custom) == size) {
        return {size, custom_margins, Medium::Custom};
    }
    if (const auto near = within(kNearSize); near != media.end()) return *near;
    // A queue without a driver lists nothing and passes on what it is given.
    if (media.empty()) return {size, custom_margins};
    return {default_medium.size, default_medium.margins, Medium::StandIn};
}

int CupsCapabilities::ResolutionFor(int quality) const {
    if (quality <= 0 || resolutions.empty()) return default_resolution;
    return std::ranges::min(resolutions, {}, [&](int dpi) { return std::abs(dpi - quality); });
}
