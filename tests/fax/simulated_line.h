#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <QString>

// A class 1 fax modem on a pseudo-terminal, with a fax machine at the far end of its line. Time on
// the line stands still while the modem waits for its host, so a slow host cannot spoil a call.
class SimulatedLine {
public:
    enum class FarEnd { Answers, Busy, NeverAnswers, HangsUpInMidPage, StallsInMidPage };

    struct Call {
        QString number;
        QString received;  // host path of the TIFF that the far end writes
        QString sender;    // as the caller identified itself
        bool in_page = false;
        bool ended = false;
    };

    explicit SimulatedLine(QString folder);
    ~SimulatedLine();

    const QString& Device() const { return device_; }
    // For the coming calls; those after them are answered.
    void Expect(std::deque<FarEnd> far_ends);
    std::vector<Call> Calls() const;

private:
    class Modem;

    void Serve();

    QString folder_;
    QString device_;
    int master_ = -1;
    int slave_ = -1;
    int closings_ = -1;

    mutable std::mutex mutex_;
    std::deque<FarEnd> far_ends_;
    std::vector<Call> calls_;

    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};
