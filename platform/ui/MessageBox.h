#pragma once
// Message boxes: a caption, a text and a set of buttons, answered by the scripted user from the one
// ordered input stream. Every box shown is recorded, so tests and the host can read what was shown.
//
// A box takes the next item of the stream when it answers the box: a cancel, or a click on one of
// its buttons (`@dlg yes click`; a button is named ok, cancel, yes or no, or by its answer's id
// 1, 2, 6 or 7). Any other item is left for whoever comes next. A box that gets no answer, and a
// cancelled box, answers Cancel; a box without a Cancel button answers its declining button
// instead (Ok for an Ok box, No for a Yes/No box).

#include <string>
#include <vector>

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Error, Question };
// The host's answer ids.
enum class Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

Answer messageBox(const std::string& text, const std::string& caption = {}, Buttons buttons = Buttons::Ok,
                  Icon icon = Icon::None);

// One box as it was shown, with the answer it gave.
struct ShownMessageBox {
    std::string text;
    std::string caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer answer = Answer::Ok;
};

// The boxes shown since start or since the last clear, oldest first.
const std::vector<ShownMessageBox>& shownMessageBoxes();
void clearShownMessageBoxes();

} // namespace ui
