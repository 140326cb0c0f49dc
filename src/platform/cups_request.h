#pragma once

#include <cups/ipp.h>

#include <initializer_list>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "basics/run_error.h"
#include "platform/files.h"

struct IppDeleter {
    void operator()(ipp_t* message) const { ippDelete(message); }
};
// A request, an answer or a collection.
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

// The scheduler could not be connected to: it is not running, or CUPS_SERVER names another one.
class CupsUnreachable : public RunError {
public:
    CupsUnreachable();
};

// One request to the scheduler, on a connection of its own: the scheduler may have been restarted
// since the last one.
class CupsRequest {
public:
    explicit CupsRequest(ipp_op_t operation, const QString& queue = {});

    ipp_t* get() const { return request_.get(); }
    void AskFor(std::initializer_list<const char*> attributes);

    // Throws RunError, with the scheduler's reason, unless the request succeeded; CupsUnreachable
    // when there was nobody to ask.
    IppMessage Send(QByteArrayView document = {});
    // With a document that the library reads a piece at a time. It must be a file it can rewind.
    IppMessage Send(const Descriptor& document);

private:
    IppMessage request_;
    QByteArray resource_ = "/";
};

// The user's default queue, else the system's; empty when there is none.
QString CupsDefaultQueue();

// The names that the queue's driver gives its trays, in the driver's order and in the user's
// language; empty when the queue has no driver description.
QStringList CupsTrayNames(const QString& queue);
