#pragma once

#include <QProcess>

#include "support/capture_file.h"
#include "support/installation.h"
#include "support/pdf.h"

// A running pellrun, which does not outlive its test.
class Pellrun {
public:
    // The launcher, when given, is a program with its arguments that runs pellrun for us.
    Pellrun(const QStringList& arguments, const QProcessEnvironment& environment,
            const QStringList& launcher = {});
    ~Pellrun();

    qint64 Id() const { return process_.processId(); }
    bool IsRunning() const { return process_.state() != QProcess::NotRunning; }
    Outcome Wait();
    void Kill();

private:
    QProcess process_;
};

// An installation as the business system sees it.
class Workshop : public Installation {
public:
    // Runs pellrun to its end, without a display.
    static Outcome Start(const QString& line = {});
    // Spools the file and expects a silent, successful run.
    static void Print(const CaptureFile& file);

    static void Spool(const QString& name, const CaptureFile& file);
    // A document that says nothing but the word.
    static void Spool(const QString& name, const QByteArray& word);
    // A merge file for the default invoice template.
    static void SpoolInvoice(const QString& name, const QByteArray& number);
    static QStringList SpoolFolder();

    // The text of each job's first page, and the last job.
    QStringList Printed() const;
    Pdf LastJob() const;
    // Makes the default printer refuse its jobs, or take them again.
    void BreakPrinter() const;
    void MendPrinter() const;

    // Waits for a resident instance, and writes to it over one connection.
    static void HandOver(const QByteArray& lines);
};
