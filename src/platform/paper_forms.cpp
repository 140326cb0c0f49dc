#include "platform/paper_forms.h"

#include <algorithm>

#include "platform/settings.h"

namespace paper_forms {
namespace {

// One entry a form: its name, and "width x height".
const QString kSection = QStringLiteral("PaperForms");

struct StandardSize {
    const char* name;
    int width, height;
};

// In the order of their codes, from 1.
constexpr StandardSize kStandardSizes[] = {
    {"Letter", 215900, 279400},
    {"Letter Small", 215900, 279400},
    {"Tabloid", 279400, 431800},
    {"Ledger", 431800, 279400},
    {"Legal", 215900, 355600},
    {"Statement", 139700, 215900},
    {"Executive", 184150, 266700},
    {"A3", 297000, 420000},
    {"A4", 210000, 297000},
    {"A4 Small", 210000, 297000},
    {"A5", 148000, 210000},
    {"B4", 250000, 354000},
    {"B5", 182000, 257000},
    {"Folio", 215900, 330200},
    {"Quarto", 215000, 275000},
    {"10x14", 254000, 355600},
    {"11x17", 279400, 431800},
    {"Note", 215900, 279400},
    {"Envelope #9", 98425, 225425},
    {"Envelope #10", 104775, 241300},
    {"Envelope #11", 114300, 263525},
    {"Envelope #12", 114300, 279400},
    {"Envelope #14", 127000, 292100},
    {"C size sheet", 431800, 558800},
    {"D size sheet", 558800, 863600},
    {"E size sheet", 863600, 1117600},
    {"Envelope DL", 110000, 220000},
    {"Envelope C3", 324000, 458000},
    {"Envelope C4", 229000, 324000},
    {"Envelope C5", 162000, 229000},
    {"Envelope C6", 114000, 162000},
    {"Envelope C65", 114000, 229000},
    {"Envelope B4", 250000, 353000},
    {"Envelope B5", 176000, 250000},
    {"Envelope B6", 176000, 125000},
    {"Envelope", 110000, 230000},
    {"Envelope Monarch", 98425, 190500},
    {"6 3/4 Envelope", 92075, 165100},
    {"US Std Fanfold", 377825, 279400},
    {"German Std Fanfold", 215900, 304800},
    {"German Legal Fanfold", 215900, 330200},
};

std::optional<PaperForm> FindStandard(const QString& name) {
    for (int code = 1; code <= std::ssize(kStandardSizes); ++code) {
        const QLatin1String known(kStandardSizes[code - 1].name);
        if (name.compare(known, Qt::CaseInsensitive) == 0) return Standard(code);
    }
    return std::nullopt;
}

std::optional<PaperForm> ReadAdded(const QString& name) {
    const QString size = settings::Get(kSection, name);
    const PaperForm form{name, size.section('x', 0, 0).toInt(), size.section('x', 1).toInt()};
    if (!IsValidSide(form.width) || !IsValidSide(form.height)) return std::nullopt;
    return form;
}

}  // namespace

std::vector<PaperForm> All() {
    std::vector<PaperForm> forms;
    for (int code = 1; code <= std::ssize(kStandardSizes); ++code) forms.push_back(*Standard(code));
    for (const QString& name : settings::Keys(kSection)) {
        if (const std::optional<PaperForm> form = ReadAdded(name)) forms.push_back(*form);
    }
    return forms;
}

std::optional<PaperForm> Standard(int code) {
    if (code < 1 || code > std::ssize(kStandardSizes)) return std::nullopt;
    const StandardSize& size = kStandardSizes[code - 1];
    return PaperForm{size.name, size.width, size.height, code};
}

std::optional<PaperForm> Find(const QString& name) {
    if (std::optional<PaperForm> form = FindStandard(name)) return form;
    for (const QString& added : settings::Keys(kSection)) {
        if (added.compare(name, Qt::CaseInsensitive) == 0) return ReadAdded(added);
    }
    return std::nullopt;
}

// From a millimetre to the 200 inches that a PDF page can have.
bool IsValidSide(int length) { return length >= 1000 && length <= 5080000; }

Result Add(const QString& name, int width, int height) {
    if (name.trimmed().isEmpty()) return Result::InvalidName;
    if (!IsValidSide(width) || !IsValidSide(height)) return Result::InvalidSize;
    if (Find(name)) return Result::NameTaken;
    const QString size = QString("%1 x %2").arg(width).arg(height);
    return settings::Save(kSection, name, size) ? Result::Done : Result::AccessDenied;
}

Result Remove(const QString& name) {
    if (FindStandard(name)) return Result::BuiltIn;
    if (!Find(name)) return Result::InvalidName;
    return settings::Remove(kSection, name) ? Result::Done : Result::AccessDenied;
}

}  // namespace paper_forms
