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

FormType::FormType(const QString& formsFile)
    : IsWin9x_(OSClass() == kOSClass9x), IniPath_(formsFile) {
    if (IsWin9x_) LoadIniForms();
}

QString FormType::FileOnDrive(const QString& drive) {
    return drive + R"(\brindle\main\PrintForms.ini)";
}

void FormType::LoadFormTypes(QListWidget& List1) const {
    List1.clear();
    if (IsWin9x_) {
        for (int code = 0; code <= kHighestSizeCode; ++code) {
            const QString name = value_names::PaperSizeName(code);
            if (!name.endsWith(": ")) List1.addItem(name + " - ");
        }
        for (const FormEntry& form : Forms_) {
            List1.addItem(ItemText(form.Name, form.Width, form.Height));
        }
    } else if (CurrentPrinter().Device()) {
        for (const PaperForm& form : paper_forms::All()) {
            List1.addItem(ItemText(form.name, form.width, form.height) +
                          QString("   (%1)").arg(List1.count() + 1));
        }
    }
}

QString FormType::AddForm(const QString& formName, std::int32_t width, std::int32_t height) {
    if (!IsWin9x_) {
        // Also while no printer can be reached: the label forms are offered only once.
        printer_forms::AddCustomForm({width, height}, formName);
        QString found;
        if (printer_forms::FindFormBySize({width, height}, found)) printer_forms::SelectForm(found);
        return found;
    }

    LoadIniForms();
    const FormEntry entry{formName, width, height};
    const auto same_name = [&](const FormEntry& form) { return form.Name == formName; };
    if (std::ranges::none_of(Forms_, same_name)) Forms_.push_back(entry);
    std::ranges::replace_if(Forms_, same_name, entry);
    SaveIniForms();
    return formName;
}

void FormType::DeleteFormType(const QListWidget& List1, bool prompt) {
    if (IsWin9x_) {
        DeleteIniForm(SelectedText(List1), prompt);
    } else {
        DeleteSpoolerForm(SelectedFormName(List1), prompt);
    }
}

QString FormType::SelectPrintForm(const QString& formName) const {
    if (IsWin9x_) {
        SelectIniForm(formName);
        return formName;
    }
    const QString name = formName.isEmpty() ? FindA4Form() : formName;
    printer_forms::SelectForm(name);
    return name;
}

QString FormType::SelectedFormName(const QListWidget& List1) {
    return SelectedText(List1).section(kNameEnd, 0, 0);
}

void FormType::SelectFormName(QListWidget& List1, const QString& name) {
    if (name.isEmpty()) return;
    for (int row = 0; row < List1.count(); ++row) {
        if (List1.item(row)->text().startsWith(name + kNameEnd)) {
            List1.setCurrentRow(row);
            List1.scrollToItem(List1.item(row));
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
    Forms_.clear();
    try {
        const IniText ini = ReadIniFile(IniPath_);
        // A garbled count cannot stand for more forms than there are keys.
        const auto count = std::min<qsizetype>(ClampToLong(Val(ReadIni(ini, "MaxForms", "0"))),
                                               ini.Keys(kSection).size());
        for (qsizetype i = 0; i < count; ++i) {
            const QString index = QString::number(i);
            const QString name = ReadIni(ini, "FormName" + index, "");
            if (name.isEmpty()) continue;
            Forms_.push_back({name, ClampToLong(Val(ReadIni(ini, "FormWidth" + index, "0"))),
                              ClampToLong(Val(ReadIni(ini, "FormHeight" + index, "0")))});
        }
    } catch (const RunError&) {
        // An unreadable file holds no custom forms.
    }
}

void FormType::SaveIniForms() {
    try {
        IniText ini = ReadIniFile(IniPath_);
        ini.EmptySection(kSection);
        int count = 0;
        for (const FormEntry& form : Forms_) {
            if (form.Name.isEmpty()) continue;
            const QString index = QString::number(count++);
            WriteIni(ini, "FormName" + index, form.Name);
            WriteIni(ini, "FormWidth" + index, QString::number(form.Width));
            WriteIni(ini, "FormHeight" + index, QString::number(form.Height));
        }
        WriteIni(ini, "MaxForms", QString::number(count));
        files::Replace(IniPath_, ToAnsi(ini.Text()));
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
    const auto chosen = std::ranges::find_if(Forms_, [&](const FormEntry& form) {
        return item.startsWith(form.Name + kNameEnd) &&
               (!prompt || messages::Ask(kRemoveQuestion + form.Name));
    });
    const QString name = chosen == Forms_.end() ? QString() : chosen->Name;

    // Another workstation may have changed the file, even while the question was open.
    LoadIniForms();
    const auto stored = std::ranges::find(Forms_, name, &FormEntry::Name);
    if (stored == Forms_.end()) return;
    Forms_.erase(stored);
    SaveIniForms();
}

void FormType::SelectIniForm(const QString& formName) const {
    for (int code = 0; code <= kHighestSizeCode; ++code) {
        if (formName == value_names::PaperSizeName(code)) {
            CurrentPrinter().SetPaperSize(code);
            return;
        }
    }
    const auto form = std::ranges::find(Forms_, formName, &FormEntry::Name);
    if (form != Forms_.end()) CurrentPrinter().SetForm({form->Name, form->Width, form->Height});
}
