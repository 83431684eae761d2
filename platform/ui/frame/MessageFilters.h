#pragma once
// Modules' filters of window messages: the host offers each message of its user-interface thread
// to the filters before it handles the message itself, in the order they were added. A filter that
// returns true has handled the message: the filters after it and the host's own handling are
// skipped. A filter is a plain function, added and removed by the module that owns it.

#include "ui/Message.h"

#include <vector>

namespace ui {

using MessageFilter = bool (*)(Message* message);

// False for a null filter or one added already.
bool addMessageFilter(MessageFilter filter);
// False for a filter not added.
bool removeMessageFilter(MessageFilter filter);
// Offers the message to the filters in order; true when one of them handled it.
bool filterMessage(Message& message);
// The filters added now, in order.
const std::vector<MessageFilter>& messageFilters();

} // namespace ui
