#include "simulated_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>

// The modem's mode and the level of its buffer have no accessors.
#define SPANDSP_EXPOSE_INTERNAL_STRUCTURES
#include <spandsp.h>

namespace {

constexpr int kBlock = 160;  // samples, 20 ms
constexpr char kEndOfText = 3;
constexpr int kPauseBlocks = 4;
constexpr int kMidPageBlocks = 50;
// efax divides by the whole seconds that a page took.
constexpr std::chrono::milliseconds kShortestPage{1100};

bool Drain(int fd) {
    char bytes[4096];
    bool any = false;
    while (read(fd, bytes, sizeof bytes) > 0) any = true;
    return any;
}

}  // namespace

// The modem and the far end, for as long as one program has the port open.
class SimulatedLine::Modem {
public:
    explicit Modem(SimulatedLine& line) : line_(line) {
        t31_init(t31_.get(), Reply, this, Control, this, nullptr, nullptr);
        t31_set_transmit_on_idle(t31_.get(), true);
    }

    ~Modem() {
        EndCall();
        queue_free(std::exchange(t31_->rx_queue, nullptr));  // t31_release leaves it
        t31_release(t31_.get());
    }

    bool WantsBytes() const { return Mode() != AT_MODE_STUFFED || Buffered() < 2048; }

    void ReadHost() {
        char bytes[1024];
        const auto count = WantsBytes() ? read(line_.master_, bytes, sizeof bytes) : 0;
        if (count <= 0) return;
        const char last = bytes[count - 1];
        // A signal must not follow the one before it without a short silence.
        if (Mode() == AT_MODE_OFFHOOK_COMMAND && QByteArray(bytes, count).contains("+FT")) {
            for (int block = 0; block < kPauseBlocks; ++block) CarryBlock();
        }
        if (last == '\r' || last == kEndOfText) hosts_turn_ = false;
        t31_at_rx(t31_.get(), bytes, static_cast<int>(count));
    }

    // Moves the line on by one block; false when it has to wait.
    bool Step() {
        if (std::exchange(dialled_, false)) Connect();
        if (std::exchange(hung_up_, false)) EndCall();
        if (!in_call_ || WaitsForHost() || !FollowPage()) return false;
        CarryBlock();
        return true;
    }

private:
    void CarryBlock() {
        std::int16_t out[kBlock] = {}, in[kBlock] = {};
        t31_tx(t31_.get(), out, kBlock);
        if (machine_) {
            fax_rx(machine_, out, kBlock);
            fax_tx(machine_, in, kBlock);
        }
        t31_rx(t31_.get(), in, kBlock);
    }

    static int Reply(at_state_t*, void* self, const std::uint8_t* bytes, std::size_t count) {
        auto& modem = *static_cast<Modem*>(self);
        if (count > 0 && bytes[count - 1] == '\n') modem.hosts_turn_ = true;
        return write(modem.line_.master_, bytes, count) < 0 ? -1 : 0;
    }

    static int Control(t31_state_t*, void* self, int operation, const char* number) {
        auto& modem = *static_cast<Modem*>(self);
        if (operation == AT_MODEM_CONTROL_CALL) {
            modem.dialled_ = true;
            modem.number_ = QString::fromLatin1(number);
        }
        if (operation == AT_MODEM_CONTROL_HANGUP) modem.hung_up_ = true;
        return 0;
    }

    int Mode() const { return t31_->at_state.at_rx_mode; }
    int Buffered() const { return t31_->tx.in_bytes - t31_->tx.out_bytes; }

    template <typename Change>
    void UpdateCall(Change change) {
        const std::lock_guard lock(line_.mutex_);
        change(line_.calls_.back());
    }

    void Connect() {
        EndCall();
        const std::lock_guard lock(line_.mutex_);
        far_end_ = FarEnd::Answers;
        if (!line_.far_ends_.empty()) {
            far_end_ = line_.far_ends_.front();
            line_.far_ends_.pop_front();
        }
        Call& call = line_.calls_.emplace_back();
        call.number = number_;
        call.received = line_.folder_ + QString("/received%1.tif").arg(line_.calls_.size());

        if (far_end_ == FarEnd::Busy || far_end_ == FarEnd::NeverAnswers) {
            call.ended = true;
            t31_call_event(t31_.get(),
                           far_end_ == FarEnd::Busy ? AT_CALL_EVENT_BUSY : AT_CALL_EVENT_NO_ANSWER);
            return;
        }
        machine_ = fax_init(nullptr, false);
        fax_set_transmit_on_idle(machine_, true);
        t30_set_rx_file(fax_get_t30_state(machine_), call.received.toLocal8Bit(), -1);
        in_call_ = true;
        t31_call_event(t31_.get(), AT_CALL_EVENT_CONNECTED);
    }

    void DropFarEnd() {
        if (!machine_) return;
        t30_state_t* session = fax_get_t30_state(machine_);
        const QString sender = QString::fromLatin1(t30_get_rx_ident(session)).trimmed();
        t30_terminate(session);
        fax_free(std::exchange(machine_, nullptr));
        UpdateCall([&](Call& call) { call.sender = sender; });
    }

    void EndCall() {
        DropFarEnd();
        if (std::exchange(in_call_, false)) UpdateCall([](Call& call) { call.ended = true; });
    }

    bool WaitsForHost() const {
        if (Mode() == AT_MODE_STUFFED) return !t31_->tx.final && Buffered() < 256;
        if (Mode() == AT_MODE_HDLC) return hosts_turn_;
        return hosts_turn_ && !t31_->at_state.dte_is_waiting;
    }

    // False while the page is held up.
    bool FollowPage() {
        const auto now = std::chrono::steady_clock::now();
        if (Mode() != AT_MODE_STUFFED) {
            if (std::exchange(data_blocks_, 0) > 0) trained_ = true;
            return true;
        }
        if (data_blocks_ == 0) data_start_ = now;
        if (trained_ && data_blocks_ == kMidPageBlocks) {
            UpdateCall([](Call& call) { call.in_page = true; });
            if (far_end_ == FarEnd::StallsInMidPage) return false;
            if (now - data_start_ < kShortestPage) return false;
            if (far_end_ == FarEnd::HangsUpInMidPage) DropFarEnd();
        }
        ++data_blocks_;
        return true;
    }

    SimulatedLine& line_;
    std::unique_ptr<t31_state_t> t31_ = std::make_unique<t31_state_t>();
    fax_state_t* machine_ = nullptr;
    FarEnd far_end_ = FarEnd::Answers;
    QString number_;
    bool dialled_ = false;
    bool hung_up_ = false;
    bool in_call_ = false;
    bool hosts_turn_ = false;  // the modem has answered the last command or frame
    bool trained_ = false;     // the first run of data is the training check, the others are pages
    int data_blocks_ = 0;
    std::chrono::steady_clock::time_point data_start_;
};

SimulatedLine::SimulatedLine(QString folder)
    : folder_(std::move(folder)),
      master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)),
      closings_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (master_ < 0 || unlockpt(master_) != 0) throw std::runtime_error("no pseudo-terminal");
    const QByteArray name = ptsname(master_);
    device_ = name;
    slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    tcgetattr(slave_, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave_, TCSANOW, &mode);
    if (inotify_add_watch(closings_, name, IN_CLOSE_WRITE) < 0) {
        throw std::runtime_error("cannot watch the pseudo-terminal");
    }
    thread_ = std::thread([this] { Serve(); });
}

SimulatedLine::~SimulatedLine() {
    stopping_ = true;
    thread_.join();
    for (const int fd : {closings_, slave_, master_}) close(fd);
}

void SimulatedLine::Expect(std::deque<FarEnd> far_ends) {
    const std::lock_guard lock(mutex_);
    far_ends_ = std::move(far_ends);
}

std::vector<SimulatedLine::Call> SimulatedLine::Calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

void SimulatedLine::Serve() {
    auto modem = std::make_unique<Modem>(*this);
    while (!stopping_) {
        // Closing a real port drops DTR, on which a modem hangs up.
        if (Drain(closings_)) {
            modem = std::make_unique<Modem>(*this);
            Drain(master_);
        }
        modem->ReadHost();
        if (modem->Step()) continue;
        pollfd waits[] = {{closings_, POLLIN, 0}, {master_, POLLIN, 0}};
        poll(waits, modem->WantsBytes() ? 2 : 1, 20);
    }
}
