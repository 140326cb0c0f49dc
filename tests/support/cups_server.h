#pragma once

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "support/installation.h"

// A job that went all the way through a queue's filters.
struct CupsJob {
    QString queue;
    QString name;
    QString document;     // the host path of what was submitted
    QStringList options;  // as the scheduler gave them to the filters: "InputSlot=Tray2"
    QByteArray output;    // what reached the device
    // What the driver was given to print: whole sheets as they are fed, which know their
    // resolution.
    std::vector<QImage> sheets;
};

// A private scheduler that takes the place of the folder printers, for this process and for the
// programs it starts. Make it after the Installation. It starts with two queues:
//
//   Laser  the default: a PCL printer with four trays and a duplexer, and no custom sizes
//   Label  a ZPL label printer without margins
class CupsServer {
public:
    CupsServer();
    ~CupsServer();

    // `edit` may change the description of the driver, which is one of the sample drivers.
    void AddQueue(const QString& name, const QString& driver,
                  const std::function<void(QByteArray& ppd)>& edit = {});
    // Runs lpadmin, cupsreject or the like, and expects it to succeed.
    static void Admin(const QString& tool, const QStringList& arguments);
    void Stop();

    // Waits for the job; they count from 1.
    CupsJob Job(int id) const;
    // How often a printer was asked about itself.
    int QuestionsAsked() const;

private:
    QString Path(const QString& name) const { return root_.filePath(name); }
    void Write(const QString& name, QByteArray text) const;
    void Furnish() const;

    QTemporaryDir root_;
    QProcess scheduler_;
};
