#pragma once

#include <cstdint>
#include <vector>

#include <QString>

class IniText;
class QListWidget;

// Named paper sizes: the spooler's forms on Windows NT; on Windows 95/98 the standard sizes and the
// custom forms of PrintForms.ini. Sizes are thousandths of a millimetre. Nothing here throws.
class FormType {
public:
    // The forms file is read and written on Windows 95/98 only.
    explicit FormType(const QString& forms_file);

    // The PrintForms.ini that a server drive keeps.
    static QString FileOnDrive(const QString& drive);

    void LoadFormTypes(QListWidget& list) const;
    // On Windows NT the first form of that size becomes current, and the result is its name, empty
    // when there is none.
    QString AddForm(const QString& form_name, std::int32_t width, std::int32_t height);
    void DeleteFormType(const QListWidget& list, bool prompt);
    // An unknown name changes nothing. On Windows NT an empty name stands for the first A4 form,
    // whose name is then the result.
    QString SelectPrintForm(const QString& form_name) const;

    // The name in the list's selected entry; empty when none is selected.
    static QString SelectedFormName(const QListWidget& list);
    // Selects and shows the entry of that name; an empty or unknown name changes nothing.
    static void SelectFormName(QListWidget& list, const QString& name);

private:
    struct FormEntry {
        QString name;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    static void WriteIni(IniText& ini, const QString& key, const QString& value);
    static QString ReadIni(const IniText& ini, const QString& key, const QString& fallback);
    void LoadIniForms();
    void SaveIniForms();
    static QString FindA4Form();

    void DeleteIniForm(const QString& item, bool prompt);
    void SelectIniForm(const QString& form_name) const;

    bool forms_in_file_;  // on Windows 95/98, where the custom forms are the forms file's
    QString forms_file_;
    std::vector<FormEntry> forms_;
};
