#pragma once
// Dragging data out of a window, as the host's drag and drop does it: a data source offers its
// data in clipboard formats and runs the drag loop, which lasts until the left button is released.
// Without a screen there is no window to drop on: the loop takes the release of the button from
// the queue (a left-button-up posted to any window), lets the mouse capture go and ends with no
// drop. Every drag is kept in
// the drag log, with what it offered, for the tests of those who start drags.

#include <map>
#include <string>
#include <vector>

namespace ui {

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
    // Runs the drag loop with the effects allowed; the effect of the drop.
    DropEffect doDragDrop(unsigned allowedEffects);

private:
    std::map<unsigned, std::string> m_data;
};

struct DragRecord {
    std::map<unsigned, std::string> data;
    unsigned allowedEffects = 0;
    // Whether a left-button-up from the queue ended the loop.
    bool released = false;
};

const std::vector<DragRecord>& dragLog();
void clearDragLog();

} // namespace ui
