#include "printers/form_type.h"

#include <algorithm>

#include <QListWidget>

#include "basics/ansi.h"
#include "basics/numbers.h"
#include "kvtools/kvtools.h"
#include "platform/files.h"
#include "platform/ini_text.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "printers/printer_forms.h"
#include "printers/value_names.h"

using messages::Icon;

namespace {

const QString kSection = QStringLiteral("Forms");
const QString kNameEnd = QStringLiteral(" -");
const QString kRemoveQuestion = QStringLiteral("Are you sure you want to permanently remove ");
constexpr int kHighestSizeCode = 50;
constexpr int kLongestValue = 255;

QString ItemText(const QString& name, int width, int height) {
    return name + " - " + NumberText(width / 1000.0) + " mm X " + NumberText(height / 1000.0) +
           " mm";
}

QString SelectedText(const QListWidget& list) {
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Throws when the file is there but cannot be read, or is far larger than any list of forms.
IniText ReadIniFile(const QString& path) {
    constexpr qint64 kLargestList = 4 << 20;
    return IniText(paths::Exists(path) ? FromAnsi(files::Read(path, kLargestList)) : QString());
}

void DeleteSpoolerForm(const QString& name, bool prompt) {
    if (!CurrentPrinter().Device()) return;
    if (name.isEmpty()) {
        messages::Show("Select a printer from the ListBox before using this option.",
                       Icon::Exclamation);
        return;
    }
    if (prompt &&
        !messages::Ask(kRemoveQuestion + name + " from " + CurrentPrinter().DeviceName() + '?')) {
        return;
    }
    const auto result = paper_forms::Remove(name);
    if (result == paper_forms::Result::Done) {
        messages::Show(name + " deleted!", Icon::Information, "Success!");
    } else {
        const QString code = QString::number(static_cast<int>(result));
        messages::Show(name + " not deleted!\r\n\r\nError code: " + code, Icon::Information,
                       "Failure!");
    }
}

}  // namespace

FormType::FormType(const QString& forms_file)
    : forms_in_file_(OSClass() == kOSClass9x), forms_file_(forms_file) {
    if (forms_in_file_) LoadIniForms();
}

QString FormType::FileOnDrive(const QString& drive) {
    return drive + R"(\brindle\main\PrintForms.ini)";
}

void FormType::LoadFormTypes(QListWidget& list) const {
    list.clear();
    if (forms_in_file_) {
        for (int code = 0; code <= kHighestSizeCode; ++code) {
            const QString name = value_names::PaperSizeName(code);
            if (!name.endsWith(": ")) list.addItem(name + " - ");
        }
        for (const FormEntry& form : forms_) {
            list.addItem(ItemText(form.name, form.width, form.height));
        }
    } else if (CurrentPrinter().Device()) {
        for (const PaperForm& form : paper_forms::All()) {
            list.addItem(ItemText(form.name, form.width, form.height) +
                         QString("   (%1)").arg(list.count() + 1));
        }
    }
}

QString FormType::AddForm(const QString& form_name, std::int32_t width, std::int32_t height) {
    if (!forms_in_file_) {
        // Also while no printer can be reached: the label forms are offered only once.
        printer_forms::AddCustomForm({width, height}, form_name);
        QString found;
        if (printer_forms::FindFormBySize({width, height}, found)) printer_forms::SelectForm(found);
        return found;
    }

    LoadIniForms();
    const FormEntry entry{form_name, width, height};
    const auto same_name = [&](const FormEntry& form) { return form.name == form_name; };
    if (std::ranges::none_of(forms_, same_name)) forms_.push_back(entry);
    std::ranges::replace_if(forms_, same_name, entry);
    SaveIniForms();
    return form_name;
}

void FormType::DeleteFormType(const QListWidget& list, bool prompt) {
    if (forms_in_file_) {
        DeleteIniForm(SelectedText(list), prompt);
    } else {
        DeleteSpoolerForm(SelectedFormName(list), prompt);
    }
}

QString FormType::SelectPrintForm(const QString& form_name) const {
    if (forms_in_file_) {
        SelectIniForm(form_name);
        return form_name;
    }
    const QString name = form_name.isEmpty() ? FindA4Form() : form_name;
    printer_forms::SelectForm(name);
    return name;
}

QString FormType::SelectedFormName(const QListWidget& list) {
    return SelectedText(list).section(kNameEnd, 0, 0);
}

void FormType::SelectFormName(QListWidget& list, const QString& name) {
    if (name.isEmpty()) return;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().startsWith(name + kNameEnd)) {
            list.setCurrentRow(row);
            list.scrollToItem(list.item(row));
            return;
        }
    }
}

// A line break is stored as the character of code 1.
void FormType::WriteIni(IniText& ini, const QString& key, const QString& value) {
    ini.Set(kSection, key, QString(value).replace("\r\n", "\1"));
}

QString FormType::ReadIni(const IniText& ini, const QString& key, const QString& fallback) {
    return ini.Value(kSection, key).value_or(fallback).left(kLongestValue).replace('\1', "\r\n");
}

void FormType::LoadIniForms() {
    forms_.clear();
    try {
        const IniText ini = ReadIniFile(forms_file_);
        // A garbled count cannot stand for more forms than there are keys.
        const auto count = std::min<qsizetype>(
            ClampToLong(LeadingNumber(ReadIni(ini, "MaxForms", "0"))), ini.Keys(kSection).size());
        for (qsizetype i = 0; i < count; ++i) {
            const QString index = QString::number(i);
            const QString name = ReadIni(ini, "FormName" + index, "");
            if (name.isEmpty()) continue;
            forms_.push_back({name,
                              ClampToLong(LeadingNumber(ReadIni(ini, "FormWidth" + index, "0"))),
                              ClampToLong(LeadingNumber(ReadIni(ini, "FormHeight" + index, "0")))});
        }
    } catch (const RunError&) {
        // An unreadable file holds no custom forms.
    }
}

void FormType::SaveIniForms() {
    try {
        IniText ini = ReadIniFile(forms_file_);
        ini.EmptySection(kSection);
        int count = 0;
        for (const FormEntry& form : forms_) {
            if (form.name.isEmpty()) continue;
            const QString index = QString::number(count++);
            WriteIni(ini, "FormName" + index, form.name);
            WriteIni(ini, "FormWidth" + index, QString::number(form.width));
            WriteIni(ini, "FormHeight" + index, QString::number(form.height));
        }
        WriteIni(ini, "MaxForms", QString::number(count));
        files::Replace(forms_file_, ToAnsi(ini.Text()));
    } catch (const RunError&) {
        // The file is as it was, and the list below shows that.
    }
    LoadIniForms();
}

QString FormType::FindA4Form() {
    if (!CurrentPrinter().Device()) return {};
    for (const PaperForm& form : paper_forms::All()) {
        if (form.name.contains("A4")) return form.name;
    }
    return {};
}

void FormType::DeleteIniForm(const QString& item, bool prompt) {
    const auto chosen = std::ranges::find_if(forms_, [&](const FormEntry& form) {
        return item.startsWith(form.name + kNameEnd) &&
               (!prompt || messages::Ask(kRemoveQuestion + form.name));
    });
    const QString name = chosen == forms_.end() ? QString() : chosen->name;

    // Another workstation may have changed the file, even while the question was open.
    LoadIniForms();
    const auto stored = std::ranges::find(forms_, name, &FormEntry::name);
    if (stored == forms_.end()) return;
    forms_.erase(stored);
    SaveIniForms();
}

void FormType::SelectIniForm(const QString& form_name) const {
    for (int code = 0; code <= kHighestSizeCode; ++code) {
        if (form_name == value_names::PaperSizeName(code)) {
            CurrentPrinter().SetPaperSize(code);
            return;
        }
    }
    const auto form = std::ranges::find(forms_, form_name, &FormEntry::name);
    if (form != forms_.end()) CurrentPrinter().SetForm({form->name, form->width, form->height});
}
