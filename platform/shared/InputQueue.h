#pragma once
// The one ordered input stream of the host: commands typed at the command line, answers to prompts,
// actions on dialogs, cancels and host directives are taken from it in order, so a script can
// interleave them as a user would. An exhausted stream answers cancel, so nothing ever waits.
// A step the user interface refuses (a dialog action no dialog can take) ends the input there:
// every reader is answered as at the end of the script until the host loop takes the refusal and
// fails that line.

#include <deque>
#include <functional>
#include <optional>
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

// A step of the input that was refused: its script line (0 when it came from elsewhere) and why.
struct RefusedInput {
    int line = 0;
    std::string message;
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

    // The step of that line was refused: the input reads as exhausted until the refusal is taken,
    // so the dialog or prompt waiting is cancelled and nothing after the step runs. The items not
    // yet taken stay. A second refusal before the first is taken does not replace it.
    void refuse(int line, std::string message);
    // The refusal, once; the input goes on after it.
    std::optional<RefusedInput> takeRefusal();

    // Drops every item and a refusal not taken.
    void clear();
    void setSource(Source source) { m_source = std::move(source); }

private:
    InputQueue() = default;
    bool fill();

    std::deque<InputItem> m_items;
    Source m_source;
    std::optional<RefusedInput> m_refused;
};

} // namespace shared
