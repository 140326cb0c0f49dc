#include "platform/cups_request.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <QUrl>

#include "basics/run_error.h"
#include "platform/files.h"

namespace {

constexpr int kConnectMilliseconds = 10'000;
constexpr double kAnswerSeconds = 120;

using Connection = std::unique_ptr<http_t, decltype(&httpClose)>;

Connection Connect() {
    // The library would otherwise ask for a password on the terminal, which nobody is watching.
    cupsSetPasswordCB2([](auto...) -> const char* { return nullptr; }, nullptr);
    Connection connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                       cupsEncryption(), 1, kConnectMilliseconds, nullptr),
                          httpClose);
    if (connection) httpSetTimeout(connection.get(), kAnswerSeconds, nullptr, nullptr);
    return connection;
}

// From a file the library can send a document again when the scheduler asks who we are.
Descriptor InMemoryFile(QByteArrayView bytes) {
    Descriptor descriptor(memfd_create("document", MFD_CLOEXEC));
    QFile file;
    if (!descriptor || !file.open(descriptor.get(), QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes.data(), bytes.size()) != bytes.size() || !file.seek(0)) {
        throw RunError::FromErrno(errno);
    }
    return descriptor;
}

}  // namespace

CupsUnreachable::CupsUnreachable()
    : RunError(kPrinterError, "The print system cannot be reached") {}

CupsRequest::CupsRequest(ipp_op_t operation, const QString& queue)
    : request_(ippNewRequest(operation)) {
    if (!queue.isEmpty()) {
        resource_ = "/printers/" + queue.toUtf8();
        const QByteArray uri = "ipp://localhost/printers/" + QUrl::toPercentEncoding(queue);
        ippAddString(get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }
    ippAddString(get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
}

void CupsRequest::AskFor(std::initializer_list<const char*> attributes) {
    ippAddStrings(get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(attributes.size()), nullptr, attributes.begin());
}

IppMessage CupsRequest::Send(QByteArrayView document) {
    return Send(document.isEmpty() ? Descriptor() : InMemoryFile(document));
}

IppMessage CupsRequest::Send(const Descriptor& file) {
    const Connection connection = Connect();
    if (!connection) throw CupsUnreachable();

    IppMessage answer(
        cupsDoIORequest(connection.get(), request_.release(), resource_, file.get(), -1));
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING) {
        throw RunError(RunError::kPrinterError, QString::fromUtf8(cupsLastErrorString()));
    }
    return answer;
}

QString CupsDefaultQueue() {
    const Connection connection = Connect();
    cups_dest_t* queue =
        connection ? cupsGetNamedDest(connection.get(), nullptr, nullptr) : nullptr;
    if (!queue) return {};
    const QString name = QString::fromUtf8(queue->name);
    cupsFreeDests(1, queue);
    return name;
}

// The scheduler knows the trays by standard keywords only; the driver's own names, translated,
// are in its description file alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
QStringList CupsTrayNames(const QString& queue) {
    const Connection connection = Connect();
    if (!connection) return {};
    char path[1024] = "";
    time_t modified = 0;
    const http_status_t status =
        cupsGetPPD3(connection.get(), queue.toUtf8(), &modified, path, sizeof path);
    ppd_file_t* description = status == HTTP_STATUS_OK ? ppdOpenFile(path) : nullptr;
    if (*path) unlink(path);
    if (!description) return {};

    QStringList names;
    ppdLocalize(description);
    if (const ppd_option_t* trays = ppdFindOption(description, "InputSlot")) {
        for (int i = 0; i < trays->num_choices; ++i) {
            const ppd_choice_t& tray = trays->choices[i];
            names.append(QString::fromUtf8(*tray.text ? tray.text : tray.choice));
        }
    }
    ppdClose(description);
    return names;
}
#pragma GCC diagnostic pop
