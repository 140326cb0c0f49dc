#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

// The printer that a document names for itself, kept for one preview control.
class PrinterChoice {
public:
    // Is given the tool tip of the Print button. May stay empty.
    std::function<void(const QString&)> on_tool_tip;
    // Runs last in SetUserPrinter: the owner derives its canvas again, moves the cursor to the top
    // and takes the new page height. Calls back into SetUserPrinter are ignored meanwhile.
    std::function<void()> on_printer_set;

    // Empty while the document names no printer; the alias once one was followed.
    QString printer_name;
    std::int16_t printer_paper_size = 0;
    std::int16_t printer_paper_tray = 0;

    // Makes the first printer whose name begins with `name` current, else the one its alias
    // names, else the one the user picks. A tray of 0 becomes 1; a negative one leaves the bin.
    void SetUserPrinter(const QString& name, std::int16_t paper_size, std::int16_t& paper_tray,
                        std::int16_t to_file);
    // For the printer line of a merge file.
    void SetInvoicePrinter(const QString& name);
    // The canvas step's part: the kept printer again, or the saved one when none is kept.
    void ApplyKeptPrinter();

    // One document chooses its printer many times: for each copy, template and canvas step. A name
    // for which the user has declined to pick a printer is not asked about again until this is
    // called, which the owner does when the user starts another render (the Print button).
    void AskAgain() { declined_.clear(); }

private:
    void FindPrinter();
    QString AskForPrinter();

    bool choosing_ = false;
    QStringList declined_;
};
