#pragma once
// The double-click message filter: a left double-click in the current drawing view on a drawing
// frame runs the frame attribute editor, on a count frame the count-frame editor (both given by
// start-up), each under a write lock of the current document; every other message, a click on no
// frame, a frame whose editor is not given and a lock the document refuses pass on to the host.
// Start-up registers the filter and shut-down removes it.

#include "cad/ObjectId.h"
#include "ui/Message.h"

// The editors a double-click on a frame runs; a null one lets the click pass on.
struct FrameEditors {
    // On a drawing frame, also one that is a count frame.
    void (*drawingFrame)(cad::ObjectId frame) = nullptr;
    void (*countFrame)(cad::ObjectId frame) = nullptr;
};

// The editors the filter runs: start-up gives them, and RemoveDblClkFilter forgets them, so that
// nothing of an unloaded module is reached.
FrameEditors& DblClkEditors();

// Adds the filter to the host's filters of window messages, unless it is added already; a refusal
// prints "Can't register Windows Msg hook - Lower->upper\n".
void RegisterDblClkFilter();
// Takes the filter out again when it was added; a refusal prints
// "Can't RemoveHook Windows Msg hook - Lower->upper\n".
void RemoveDblClkFilter();
// The filter: true when it handled the message (the host then does not).
bool DblClkFilter(ui::Message* message);
