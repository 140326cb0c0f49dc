#pragma once

#include <functional>

#include <QByteArrayList>
#include <QProcess>
#include <QTimer>

// One run of efax, the program that drives the modem. It does not outlive this process.
class Efax {
public:
    // Its exit statuses, and kBroken for a crash.
    enum Status { kDone, kBusy, kNoAnswer, kBrokenOff, kDeadPort, kTerminated, kBroken };

    // Both are called from the event loop. A message is a line of its log without the time.
    std::function<void(const QString& message)> on_message;
    std::function<void(Status)> on_ended;

    Efax();
    ~Efax();

    // False when it is not installed or does not start.
    bool Start(const QString& device, const QByteArrayList& arguments);
    bool IsRunning() const { return process_.state() != QProcess::NotRunning; }
    // It gets a moment to hang up; left to itself it would take a quarter of a minute.
    void Stop();

private:
    void ReadMessages();

    QProcess process_;
    QTimer grace_;
};
