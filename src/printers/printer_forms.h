#pragma once

#include <QSize>
#include <QString>

// The spooler's forms. Sizes are thousandths of a millimetre.
namespace printer_forms {

// The position, from 1, and the name of the first form of exactly that size; else 0 and "".
int FindFormBySize(QSize size, QString& name);
// The name, or "none" when the spooler refused.
QString AddCustomForm(QSize size, const QString& name);
// The ANSI text up to its NUL; empty when none comes within 512 characters.
QString TextUpToNul(const char* address);
// False when there is no printer. An unknown name leaves the paper as it is.
bool SelectForm(const QString& name);

}  // namespace printer_forms
