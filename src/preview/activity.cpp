#include "preview/activity.h"

#include "basics/run_error.h"
#include "platform/application.h"
#include "platform/messages.h"
#include "platform/printer.h"

Shortfall Attempt(const std::function<void()>& step) {
    try {
        step();
        return {};
    } catch (const RunError& error) {
        return error.description();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    }
}

void PumpKeepingPrinter() {
    const std::shared_ptr<PrintDevice> device = CurrentPrinter().Device();
    const PrintSettings settings = CurrentPrinter().Settings();
    PumpEvents();

    Printer& printer = CurrentPrinter();
    if (!device || (printer.Device() == device && printer.Settings() == settings)) return;
    printer.Select(device);
    printer.SetForm(settings.form);
    printer.SetOrientation(settings.orientation);
}

Activity::Scope::Scope(Activity& activity) : activity_(activity) {
    ++activity_.depth_;
    ++depth_of_all_;
}

Activity::Scope::~Scope() {
    --depth_of_all_;
    if (--activity_.depth_ == 0) activity_.on_idle_();
}

void Activity::Run(const std::function<void()>& work) {
    const Scope scope(*this);
    if (const Shortfall error = Attempt(work)) messages::Show(*error, messages::Icon::Exclamation);
}
