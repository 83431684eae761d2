#pragma once
// The double-click message filter: a left double-click in the current drawing view on a drawing
// frame runs the frame attribute editor, on a count frame the count-frame editor (both from the
// worker registry), each under a write lock of the current document; every other message, a
// click on no frame, a frame whose editor is not bound and a lock the document refuses pass on
// to the host. Start-up registers the filter and shut-down removes it.

#include "ui/Message.h"

// Adds the filter to the host's filters of window messages, unless it is added already; a refusal
// prints "Can't register Windows Msg hook - Lower->upper\n".
void RegisterDblClkFilter();
// Takes the filter out again when it was added; a refusal prints
// "Can't RemoveHook Windows Msg hook - Lower->upper\n".
void RemoveDblClkFilter();
// The filter: true when it handled the message (the host then does not).
bool DblClkFilter(ui::Message* message);
