#include "platform/mail.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/paths.h"
#include "platform/process.h"

namespace mail {
namespace {

QString Escaped(const QString& text) { return QUrl::toPercentEncoding(text, "@"); }

// xdg-email would take anything else for an option or a URI, or refuse it.
bool IsPlainAddress(const QString& text) {
    static const QRegularExpression plain(R"(\A\w[\w.+-]*@[\w.-]+\z)");
    return plain.match(text).hasMatch();
}

}  // namespace

bool IsOneAddress(const QString& text, Domain domain) {
    static const QString local_part =
        R"(\A(?:"(?:[^"\\\x00-\x1f\x7f]|\\[^\x00-\x1f\x7f])*"|[^\s\x00-\x1f\x7f()<>\[\]:;@\\,"]+))";
    static const QString at_domain = R"(@[^\s\x00-\x1f\x7f()<>:;@\\,"]+)";
    static const QRegularExpression perhaps_local(local_part + "(?:" + at_domain + ")?\\z");
    static const QRegularExpression with_domain(local_part + at_domain + "\\z");
    return (domain == Domain::Needed ? with_domain : perhaps_local).match(text).hasMatch();
}

quint16 SmtpPort() {
    const quint16 port = qgetenv("KARVANE_SMTP_PORT").toUShort();
    return port != 0 ? port : 25;
}

bool OpenDraft(const Draft& draft, process::Ended ended) {
    QStringList arguments{"--utf8"};
    QStringList query;
    const auto add_text = [&](const QString& field, QString text) {
        // xdg-email refuses an empty option and doubles its CRs. It also passes it through echo,
        // which expands backslashes and has options of its own.
        if (text.contains(u'\\') || text.startsWith(u'-')) {
            query << field + '=' + Escaped(text);
        } else if (!text.remove(u'\r').isEmpty()) {
            arguments << "--" + field << text;
        }
    };
    add_text("subject", draft.subject);
    add_text("body", draft.body);
    for (const QString& path : draft.attachments) arguments << "--attach" << paths::ToHost(path);

    if (query.isEmpty() && IsPlainAddress(draft.recipient)) {
        arguments << draft.recipient;
    } else if (!query.isEmpty() || !draft.recipient.isEmpty()) {
        arguments << "mailto:" + Escaped(draft.recipient) + '?' + query.join('&');
    }
    return process::StartApart("xdg-email", arguments, std::move(ended));
}

}  // namespace mail
