#include <QTcpServer>
#include <QTcpSocket>

#include "email/smtp_session.h"
#include "platform/application.h"
#include "support/installation.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const SmtpMessage kMessage{" shop@example.com", "fleet@example.com ", "Invoice", "Hello", {}};

TEST(SmtpMessage, CarriesTheTrueZoneAndCannotBeEndedOrExtendedFromWithin) {
    QLocale::setDefault(QLocale::German);
    const SmtpMessage message{"a@example.com\rX: 1", "b@example.com\nBcc: c", "Caf\u00e9\r\n\r\n.",
                              ".\n.\r..x\r\nend", ".UU\r\n\r\n"};
    const auto noon = [](int minutes) {
        return QDateTime({2004, 3, 1}, {13, 45, 10}, Qt::OffsetFromUTC, minutes * 60);
    };
    EXPECT_EQ(message.Content(noon(630)),
              "Date: Mon, 01 Mar 2004 13:45:10 +1030\r\n"
              "From: <a@example.com X: 1>\r\n"
              "To: <b@example.com Bcc: c>\r\n"
              "Subject:Caf\xE9    .\r\n"
              "\r\n"
              "..\r\n..\r\n...x\r\nend\r\n\r\n..UU\r\n\r\n\r\n.\r\n");
    EXPECT_THAT(kMessage.Content(noon(-210)), HasText(" -0330\r\n"));
    EXPECT_TRUE(kMessage.Content(noon(0)).endsWith("\r\n\r\nHello\r\n\r\n\r\n.\r\n"));
}

// The test plays the server.
class Dialogue : public testing::Test {
protected:
    Dialogue() { EXPECT_TRUE(server_.listen(QHostAddress::LocalHost)); }

    void Start(const SmtpMessage& message = kMessage, SmtpTimeouts timeouts = {}) {
        outcomes_.clear();
        heard.clear();
        session_ = std::make_unique<SmtpSession>(nullptr, timeouts);
        QObject::connect(session_.get(), &SmtpSession::Sent, [this] { outcomes_ << "sent"; });
        QObject::connect(session_.get(), &SmtpSession::Failed,
                         [this](const QString& reason) { outcomes_ << reason; });
        session_->Send("127.0.0.1", server_.serverPort(), message);
        ASSERT_TRUE(WaitUntil([this] { return server_.hasPendingConnections(); }));
        peer = server_.nextPendingConnection();
        peer->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }

    // A byte at a time, each one read by the session before the next is written.
    void Say(const QByteArray& reply) {
        for (const char byte : reply) {
            peer->putChar(byte);
            peer->flush();
            PumpEvents();
        }
    }

    void Hear(const QByteArray& ending) {
        ASSERT_TRUE(WaitUntil([&] { return (heard += peer->readAll()).endsWith(ending); }))
            << heard.toStdString();
    }

    // After 5 the session waits to learn what became of the message.
    void Exchange(int steps) {
        const std::pair<const char*, const char*> kSteps[] = {
            {"220-Welcome\r\n220-250 is no code here\r\n220 Ready\r\n", "HELO shop\r\n"},
            {"250\r\n", "MAIL FROM:<shop@example.com>\r\n"},
            {"250-Sender\n250 OK\n", "RCPT TO:<fleet@example.com>\r\n"},
            {"250 OK\r\n", "DATA\r\n"},
            {"354 Go on\r\n", "\r\n.\r\n"},
        };
        for (int step = 0; step < steps; ++step) {
            Say(kSteps[step].first);
            Hear(kSteps[step].second);
        }
        EXPECT_THAT(outcomes_, IsEmpty());
    }

    // Once the connection is over.
    QStringList Outcomes() {
        EXPECT_TRUE(WaitUntil([this] {
            return !outcomes_.isEmpty() && peer->state() == QAbstractSocket::UnconnectedState;
        }));
        PumpEvents();
        return outcomes_;
    }

    bool Ended() const { return !outcomes_.isEmpty(); }

    QTcpSocket* peer = nullptr;
    QByteArray heard;

private:
    QTcpServer server_;
    std::unique_ptr<SmtpSession> session_;
    QStringList outcomes_;
};

TEST_F(Dialogue, AcceptedMessageIsSentWhateverBecomesOfQuit) {
    for (const QByteArray farewell : {"221 Bye\r\n", "250 OK\r\n", "500 What?\r\n", ""}) {
        Start();
        Exchange(5);
        Say("250-Queued\r\n250 as 17\r\n");
        Hear("\r\n.\r\nQUIT\r\n");
        farewell.isEmpty() ? peer->abort() : Say(farewell);
        EXPECT_THAT(Outcomes(), ElementsAre("sent")) << farewell.toStdString();
    }
}

TEST_F(Dialogue, RefusalAtAnyStepIsReportedWhole) {
    for (int steps = 0; steps <= 5; ++steps) {
        Start();
        Exchange(steps);
        Say("554-Not today\r\n554 Sorry\r\n");
        EXPECT_THAT(Outcomes(), ElementsAre("SMTP Error: 554-Not today 554 Sorry")) << steps;
        EXPECT_EQ(peer->readAll(), "");
    }
}

TEST_F(Dialogue, ConnectionThatClosesBeforeTheAcceptanceIsAFailure) {
    for (int steps = 0; steps <= 5; ++steps) {
        Start();
        Exchange(steps);
        Say("250-Nearly\r\n250");
        peer->disconnectFromHost();
        EXPECT_THAT(Outcomes(), ElementsAre(HasText("Winsock Error number 10054 "))) << steps;
    }
}

TEST_F(Dialogue, ServerThatIsOutOfStepHasNotTakenTheMessage) {
    const std::tuple<int, QByteArray, const char*> cases[] = {
        {4, "250 OK\r\n", "SMTP Error: 250 OK"},
        {4, "354 Go on\r\n250 Too early\r\n", "SMTP Error: 250 Too early"},
        {5, "354 Again\r\n", "SMTP Error: 354 Again"},
        {5, "250-Fine\r\n550 Not\r\n", "SMTP Error: 250-Fine 550 Not"},
        {0, QByteArray(100'000, '2'), "SMTP Error: The server's reply is too long."},
        {0, QByteArray("220-\r\n").repeated(20'000), "SMTP Error: The server's reply is too long."},
    };
    for (const auto& [steps, reply, reason] : cases) {
        Start();
        Exchange(steps);
        peer->write(reply);
        EXPECT_THAT(Outcomes(), ElementsAre(reason));
    }
}

TEST_F(Dialogue, SenderIsOneAddressOrNothingIsSent) {
    for (const QString sender :
         {"shop\nRSET", "shop@example.com>\r\nRCPT TO:<spy@example.com",
          "shop@example.com, boss@example.com", "Workshop Ltd", "workshop", "shop@"}) {
        Start({sender, "fleet@example.com", {}, {}, {}});
        Say("220 Ready\r\n");
        EXPECT_THAT(Outcomes(), ElementsAre(HasText("is not one e-mail address")));
        EXPECT_EQ(peer->readAll(), "");
    }
}

// Each step waits for its own time alone: the others are far too long to end a test.
TEST_F(Dialogue, ServerThatFallsSilentFailsTheSendWhateverItsStep) {
    using std::chrono::hours;
    using std::chrono::milliseconds;
    constexpr milliseconds kShort(50);
    const SmtpTimeouts kLong{hours(1), hours(1), hours(1), hours(1), hours(1), hours(1)};
    const auto only = [&](milliseconds SmtpTimeouts::*step) {
        SmtpTimeouts timeouts = kLong;
        timeouts.*step = kShort;
        return timeouts;
    };
    const std::tuple<int, SmtpTimeouts, const char*> cases[] = {
        {0, only(&SmtpTimeouts::greeting), "(greeting)"},
        {1, only(&SmtpTimeouts::mail), "(HELO)"},
        {3, only(&SmtpTimeouts::recipient), "(RCPT)"},
        {4, only(&SmtpTimeouts::data_initiation), "(DATA)"},
        {5, only(&SmtpTimeouts::data_termination), "(message)"},
    };
    for (const auto& [steps, timeouts, awaited] : cases) {
        Start(kMessage, timeouts);
        Exchange(steps);
        EXPECT_THAT(Outcomes(), ElementsAre("SMTP Error: the server did not answer in time " +
                                            QString(awaited)))
            << steps;
    }

    // A server that stops reading the message.
    SmtpMessage large = kMessage;
    large.attachments = QByteArray(32 << 20, 'M');
    Start(large, only(&SmtpTimeouts::data_block));
    peer->setReadBufferSize(64 << 10);
    Exchange(4);
    Say("354 Go on\r\n");
    ASSERT_TRUE(WaitUntil([this] { return Ended(); }));
    peer->setReadBufferSize(0);  // to learn that the connection is over
    EXPECT_THAT(Outcomes(), ElementsAre(HasText("(message)")));
}

TEST_F(Dialogue, RecipientIsOneAddressOrNoneAtAll) {
    for (const QString recipient :
         {"fleet@example.com>\r\nRCPT TO:<spy@example.com", "x@example.test>,<other@example.test",
          "x@example.test other@example.test"}) {
        Start({"shop@example.com", recipient, {}, {}, {}});
        Exchange(2);
        Say("250 OK\r\n");
        EXPECT_THAT(Outcomes(), ElementsAre(HasText("is not one e-mail address")));
        EXPECT_EQ(peer->readAll(), "");
    }
    Start({"shop@example.com", "\"x@example.test>,<other\"@example.test", {}, {}, {}});
    peer->write("220 Ready\r\n250 OK\r\n250 OK\r\n");
    Hear("RCPT TO:<\"x@example.test>,<other\"@example.test>\r\n");
}

}  // namespace
