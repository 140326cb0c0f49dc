#pragma once

class DialogCalls;
class QWidget;

// What a hooked dialog tells its hook procedure.
enum class DialogMessage {
    kInitDialog,
    kCommand,  // with the button that was pressed
    kSelectionChange,
    kFolderChange,
    kTypeChange,
    kFileOk,  // an answer other than 0 keeps the dialog open
    kDestroy,
};

// Hands the messages of the one hooked dialog that is open to the DialogCalls that opened it.
namespace dialog_hook {

void SetHookTarget(DialogCalls* target);
DialogCalls* GetHookTarget();
void ClearHookTarget();

// 0 when there is no target. One procedure serves every kind of dialog.
int Send(QWidget* dialog, DialogMessage message, QWidget* button = nullptr);

}  // namespace dialog_hook
