#pragma once
// The one ordered input stream of the host: commands typed at the command line, answers to prompts,
// actions on dialogs, cancels and host directives are taken from it in order, so a script can
// interleave them as a user would. An exhausted stream answers cancel, so nothing ever waits.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace shared {

enum class InputKind {
    Text,         // one line typed at the command line: a command name when no command runs, else
                  // an answer to the prompt that takes it; the empty text is Enter
    Cancel,       // the user pressed escape
    DialogAction, // an action on a dialog control: args are control, action, value
    Directive,    // a host directive (open a drawing, load a module, ...): args are its arguments
};

// The host directives a script can give.
enum class Directive {
    New,
    Open,
    Save,
    SaveAs,
    Close,
    ArxLoad,
    ArxUnload,
    Select,
    RightClick,
    DblClick,
    Grip,
    ReadOnly,
    AutoSave,
    FailSave,
    Dump,
    Panes,
    PaneClick,
    HostPane,
    Palettes,
    PaletteTab,
    LispCall,
    Activate,
    Bar,
    LoadApplication,
    Service
};

struct InputItem {
    InputKind kind = InputKind::Cancel;
    std::string text;
    std::vector<std::string> args;
    Directive directive = Directive::New;
    int line = 0; // the script line the item came from; 0 when it came from elsewhere
    // Typed from a string sent to execute (see pushSent); `echo` false keeps it off the transcript.
    bool sent = false;
    bool echo = true;

    static InputItem typed(std::string text) {
        return {InputKind::Text, std::move(text), {}, {}, 0, false, true};
    }
    static InputItem cancel() { return {}; }
};

class InputQueue {
public:
    // Asked for more input when the queue runs dry: pushes items (possibly none) and returns false
    // once its input has ended.
    using Source = std::function<bool(InputQueue&)>;

    static InputQueue& instance();

    void push(InputItem item);
    void push(const std::vector<InputItem>& items);
    // Puts the items, in their order, ahead of everything queued.
    void pushFront(const std::vector<InputItem>& items);
    // Puts items typed from strings sent to execute ahead of the rest of the input but after the
    // sent items still waiting at its front, so sent strings run in the order they were sent.
    void pushSent(std::vector<InputItem> items);

    // The next item, or null when the input is exhausted.
    const InputItem* peek();
    // Takes the next item; a cancel when the input is exhausted.
    InputItem pop();
    // Takes the next item; false when the input is exhausted.
    bool next(InputItem& item);

    void clear() { m_items.clear(); }
    void setSource(Source source) { m_source = std::move(source); }

private:
    InputQueue() = default;
    bool fill();

    std::deque<InputItem> m_items;
    Source m_source;
};

} // namespace shared
