#include "ui/frame/MessageFilters.h"

#include "shared/HostServices.h"

#include <algorithm>

namespace ui {

namespace {

std::vector<MessageFilter>& filters() {
    static auto* added = new std::vector<MessageFilter>;
    return *added;
}

} // namespace

bool addMessageFilter(MessageFilter filter) {
    if (!filter || std::ranges::find(filters(), filter) != filters().end())
        return false;
    filters().push_back(filter);
    return true;
}

bool removeMessageFilter(MessageFilter filter) {
    return std::erase(filters(), filter) > 0;
}

bool filterMessage(Message& message) {
    // A filter may remove itself or another while it runs: the chain is walked as it stood, each
    // filter asked only while it is still added.
    const std::vector<MessageFilter> chain = filters();
    return std::ranges::any_of(chain, [&message](MessageFilter filter) {
        return std::ranges::find(filters(), filter) != filters().end() && filter(&message);
    });
}

const std::vector<MessageFilter>& messageFilters() {
    return filters();
}

namespace {

// Filters belong to the modules that added them; the reset forgets any a test left behind.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "message filters",
    .order = 109,
    .reset = [] { filters().clear(); },
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            for (MessageFilter filter : filters())
                lines["message filters"].push_back(
                    shared::snapshotAddress(reinterpret_cast<const void*>(filter)));
        },
});

} // namespace

} // namespace ui
