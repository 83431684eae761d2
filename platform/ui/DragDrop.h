#pragma once
// Dragging data from one window to another, as the host's drag and drop does it: a data source
// offers its data in clipboard formats and runs the drag loop, which lasts until the left button
// is released; a window that takes drops registers a drop target, which is told while the drag
// moves over it and receives the drop.
//
// Without a screen the loop follows the scripted user. When the release of the button is already
// waiting in the queue (a left-button-up posted to any window), the button came up before the
// mouse went anywhere: the loop takes it and ends with no drop. Otherwise it takes the user's next
// actions from the input stream while they belong to the drag: `@dlg CONTROL mousemove X,Y` moves
// the mouse over that control (found, visible, inside the top-level window the drag started in) to
// that point of its client area, `@dlg CONTROL lbuttonup X,Y` moves it there and drops, escape
// (`*cancel*` or `@dlg CONTROL key Escape`) cancels, and `wait`, `shift` and `ctrl` pass time and
// hold keys meanwhile. Any other item, or the end of the stream, ends the loop with no drop and
// stays. The window under the mouse is the control; the drop target is the one registered for it
// or for the nearest of its parents, leaving out disabled windows. Every drag is kept in the drag log, with
// what it offered and what became of it, for the tests of those who start drags.

#include "ui/Message.h"

#include <map>
#include <string>
#include <vector>

namespace ui {

class Window;

// The host's clipboard formats.
enum ClipboardFormat : unsigned {
    CfText = 1,
};

// The host's drop effects.
enum DropEffect : unsigned {
    DropEffectNone = 0,
    DropEffectCopy = 1,
    DropEffectMove = 2,
};

class DataSource {
public:
    // Offers text in the format; the source keeps its own copy.
    void cacheText(unsigned format, const std::string& text) { m_data[format] = text; }
    const std::map<unsigned, std::string>& data() const { return m_data; }
    // Runs the drag loop with the effects allowed; the effect of the drop (DropEffectNone when
    // nothing was dropped). The mouse capture is let go as the loop ends.
    DropEffect doDragDrop(unsigned allowedEffects);

private:
    std::map<unsigned, std::string> m_data;
};

// What a window that takes drops is told. Points are in the window's client coordinates.
class DropTarget {
public:
    virtual ~DropTarget() = default;
    // The drag moved over the window with the keys held (MkControl ...): the effect a drop at the
    // point would have, one of the effects allowed, or DropEffectNone where nothing can be dropped.
    virtual DropEffect dragOver(const DataSource& data, unsigned allowedEffects, unsigned keys,
                                Point point) = 0;
    // The drag left the window, or ended without dropping on it.
    virtual void dragLeave() {}
    // The data dropped at the point with the effect dragOver gave there; true when it was taken.
    // The drag is over the window no longer.
    virtual bool drop(const DataSource& data, DropEffect effect, Point point) = 0;
};

// The window takes drops through the target until revoked; a window revokes its target before its
// object goes.
void registerDropTarget(Window& window, DropTarget& target);
void revokeDropTarget(Window& window);

struct DragRecord {
    std::map<unsigned, std::string> data;
    unsigned allowedEffects = 0;
    // Whether a release of the button ended the loop (rather than escape or the input's end).
    bool released = false;
    DropEffect effect = DropEffectNone;
};

const std::vector<DragRecord>& dragLog();
void clearDragLog();

} // namespace ui
