#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "platform/messages.h"

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

// Matches a QString or QByteArray that holds the text.
MATCHER_P(HasText, text, "") { return arg.contains(text); }

// Handles events until the condition holds; false when it still does not after the time given.
bool WaitUntil(const std::function<bool()>& condition, int seconds = 60);

// While it lasts, a write of this process past that size fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_;
};

// The host path of one of our programs, and of a file of the source tree.
QString ProgramPath(const QString& name);
QString SourcePath(const QString& relative_path);

struct SpooledJob {
    QJsonObject ticket;
    QString path;  // of the PDF or raw file, on the host
};

// What a folder printer has received.
struct PrinterOutput {
    QString folder;

    std::vector<SpooledJob> Jobs() const;
    std::vector<int> Bins() const;
};

struct Outcome {
    int status = -1;  // -1 after a crash or a time-out
    QByteArray out, err;

    // The lines that the program wrote to standard error.
    QStringList ErrorLines() const {
        return QString::fromUtf8(err).split('\n', Qt::SkipEmptyParts);
    }
};

// Runs a program, named by its host path or found on PATH, to its end. Events are handled
// meanwhile.
Outcome RunProcess(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Collects this process's message boxes in place of showing them.
class MessageLog : public messages::Presenter {
public:
    std::vector<messages::Message> shown;
    std::deque<bool> answers;  // to the coming questions; No once used up

    QStringList Texts() const;
    bool Present(const messages::Message& message) override;
};

// A throw-away installation with its own drives, settings, temporary and runtime folders, working
// directory and two folder printers, in force for this process and for the programs it starts.
class Installation : public testing::Test {
public:
    static inline const QString kSpool = "C:\\brindle\\main\\spool\\";
    static inline const QString kTemplates = "C:\\brindle\\main\\template\\";

    Installation();
    ~Installation() override;

    // A host path inside the installation.
    QString HostPath(const QString& relative_path) const;

    // Paths have Windows form; missing folders are made.
    static void WriteFile(const QString& path, const QByteArray& bytes);
    static QByteArray ReadFile(const QString& path);

    // Replaces the entries of the printer file.
    void SetPrinters(const QJsonArray& printers);

    // Puts a program of that name first on PATH which only records its arguments, and gives back
    // the calls it has had so far.
    void InstallRecorder(const QString& name);
    std::vector<QStringList> RecordedCalls(const QString& name) const;

    // This process's environment without any display.
    static QProcessEnvironment HeadlessEnvironment();
    // Runs one of our programs without a display.
    static Outcome RunProgram(const QString& name, const QStringList& arguments);

private:
    QTemporaryDir root_;
    QProcessEnvironment outer_environment_;
    QString outer_folder_;

public:
    // "Office Laser", the default: 600 dpi, 5 mm margins, bins 1 "Upper", 2 "Lower" and 7 "Auto".
    const PrinterOutput office;
    // "Label Printer": 300 dpi, no margins, bins 1 "Roll" and 7 "Auto".
    const PrinterOutput labels;
    MessageLog message_log;
};
