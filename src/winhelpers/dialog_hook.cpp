#include "winhelpers/dialog_hook.h"

#include "winhelpers/dialog_calls.h"

namespace {

DialogCalls* HookTarget = nullptr;

}  // namespace

void dialog_hook::SetHookTarget(DialogCalls* obj) { HookTarget = obj; }

DialogCalls* dialog_hook::GetHookTarget() { return HookTarget; }

void dialog_hook::ClearHookTarget() { HookTarget = nullptr; }

int dialog_hook::HookProc(QWidget* hDlg, DialogMessage msg, QWidget* button) {
    DialogCalls* target = GetHookTarget();
    return target ? target->DialogHook(hDlg, msg, button) : 0;
}

int DialogCalls::DialogHook(QWidget* hDlg, DialogMessage msg, QWidget* button) {
    DialogEventSink* sink = stored_event_sink_;
    if (!sink) return 0;
    using enum DialogMessage;
    // clang-format off
    switch (msg) {
        case kInitDialog: sink->InitDialog(hDlg); break;
        case kCommand: sink->WMCommand(hDlg, button); break;
        case kSelectionChange: sink->FileChange(hDlg); break;
        case kFolderChange: sink->FolderChange(hDlg); break;
        case kTypeChange: sink->TypeChange(hDlg); break;
        case kFileOk: return sink->ConfirmOK() ? 0 : 1;
        case kDestroy: sink->DialogClose(); break;
    }
    // clang-format on
    return 0;
}
