#pragma once

#include <QImage>

#include "simulated_line.h"
#include "support/installation.h"

// An installation with the simulated modem on port 3, nothing on the others, and KVFax on PATH.
class FaxBench : public Installation {
public:
    using FarEnd = SimulatedLine::FarEnd;

    FaxBench();

    static void SavePort(int port = 3);
    // A sheet at 200 pixels an inch, with small print and a 40 x 10 mm bar at (20, 30 + 20 n).
    static QImage Sheet(int number, QSizeF paper = {210, 297});
    QString SheetFile(int number) const;
    // With the port saved.
    QString MakeFax(int pages = 1) const;
    // Puts a shell script in the place of efax. Probing is answered for it.
    void ScriptEfax(const QByteArray& script) const;

    // True once the nth call, from 1, is in the middle of a page.
    bool WaitForPage(std::size_t call) const;
    // The pages that the far end got in the nth call.
    std::vector<QImage> Received(std::size_t call) const;

    SimulatedLine line{HostPath("")};
};

// The id of the running child process of that name; 0 when there is none.
qint64 ChildProcess(qint64 parent, const QString& name);
bool IsRunning(qint64 process);
// The share of a core that a process uses over the next second.
double CoreShare(qint64 process);
