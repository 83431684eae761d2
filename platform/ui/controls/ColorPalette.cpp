/*
 * Reads the front item of the shared input queue and treats it as the dialog's answer. A cancel
 * item or a `color pick N` action with an acceptable index is consumed. Any other item is left in
 * the queue for whatever reads it next.
 */
#include "ui/controls/ColorPalette.h"

#include "os/AsciiCase.h"
#include "shared/InputQueue.h"
#include "ui/dialog/ScriptedUser.h"

namespace ui {

bool ColorPalette::pick() {
    shared::InputQueue& queue = shared::InputQueue::instance();
    const shared::InputItem* item = queue.peek();
    if (item == nullptr)
        return false;
    if (item->kind == shared::InputKind::Cancel) {
        queue.pop();
        return false;
    }
    if (item->kind != shared::InputKind::DialogAction || item->args.size() < 3 ||
        !os::equalsIgnoringCase(item->args[0], "color") || !os::equalsIgnoringCase(item->args[1], "pick"))
        return false;
    // An index that does not parse becomes -1, which fails both checks below.
    const int color = wholeNumber(item->args[2]).value_or(-1);
    const bool inPalette = color >= 1 && color <= 255;
    // 0 and 256 count only when the dialog was built to offer them.
    const bool byBlockOrLayer = m_offerByBlockByLayer && (color == 0 || color == 256);
    if (!inPalette && !byBlockOrLayer)
        return false;
    queue.pop();
    m_color = color;
    return true;
}

} // namespace ui
