#include "printers/printer_forms.h"

#include "basics/ansi.h"
#include "platform/messages.h"
#include "platform/paper_forms.h"
#include "platform/printer.h"

namespace printer_forms {

int FindFormBySize(QSize size, QString& name) {
    int position = 0;
    for (const PaperForm& form : paper_forms::All()) {
        ++position;
        if (QSize(form.width, form.height) == size) {
            name = form.name;
            return position;
        }
    }
    name.clear();
    return 0;
}

QString AddCustomForm(QSize size, const QString& name) {
    const auto result = paper_forms::Add(name, size.width(), size.height());
    if (result == paper_forms::Result::AccessDenied) {
        messages::Show(
            "You do not have permissions to add a form to " + CurrentPrinter().DeviceName(),
            messages::Icon::Exclamation, "Access Denied!");
    }
    return result == paper_forms::Result::Done ? name : "none";
}

QString TextUpToNul(const char* address) {
    constexpr qsizetype kBufferSize = 512;
    const auto length = static_cast<qsizetype>(qstrnlen(address, kBufferSize));
    return length < kBufferSize ? FromAnsi({address, length}) : QString();
}

bool SelectForm(const QString& name) {
    Printer& printer = CurrentPrinter();
    if (!printer.Device()) return false;
    if (const auto form = paper_forms::Find(name)) printer.SetForm(*form);
    return true;
}

}  // namespace printer_forms
