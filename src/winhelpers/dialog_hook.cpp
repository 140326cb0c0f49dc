#include "winhelpers/dialog_hook.h"

#include "winhelpers/dialog_calls.h"

namespace {

DialogCalls* hook_target = nullptr;

}  // namespace

void dialog_hook::SetHookTarget(DialogCalls* target) { hook_target = target; }

DialogCalls* dialog_hook::GetHookTarget() { return hook_target; }

void dialog_hook::ClearHookTarget() { hook_target = nullptr; }

int dialog_hook::Send(QWidget* dialog, DialogMessage message, QWidget* button) {
    DialogCalls* target = GetHookTarget();
    return target ? target->DialogHook(dialog, message, button) : 0;
}

int DialogCalls::DialogHook(QWidget* dialog, DialogMessage message, QWidget* button) {
    DialogEventSink* sink = stored_event_sink_;
    if (!sink) return 0;
    using enum DialogMessage;
    // clang-format off
    switch (message) {
        case kInitDialog: sink->InitDialog(dialog); break;
        case kCommand: sink->ButtonPressed(dialog, button); break;
        case kSelectionChange: sink->FileChange(dialog); break;
        case kFolderChange: sink->FolderChange(dialog); break;
        case kTypeChange: sink->TypeChange(dialog); break;
        case kFileOk: return sink->ConfirmOk() ? 0 : 1;
        case kDestroy: sink->DialogClose(); break;
    }
    // clang-format on
    return 0;
}
