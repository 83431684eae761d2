#pragma once
// A drop-down list whose entries carry check boxes. Its window text lists the texts of the checked
// entries in their list order, joined by a separator (";" unless told another). Checking by the
// user sends CBN_SELCHANGE to the owner. The scripted user's action `check TEXT 1` checks the entry
// with that text (case ignored) and `check TEXT 0` clears it; the other combo actions apply.

#include "ui/controls/ComboBox.h"

namespace ui {

class CheckListCombo : public ComboBox {
public:
    // Always an owner-drawn drop-down list with texts, whatever kind the style names.
    explicit CheckListCombo(Window* parent = nullptr, int id = 0, unsigned style = WsChild | WsVisible);
    explicit CheckListCombo(Deferred deferred) : ComboBox(deferred) {}
    // Makes the window a drop-down list as the constructor with a parent does.
    bool create(Window* parent, const Rect& rect, int id, unsigned style, std::string text = {});

    // kListError for an entry it does not have, else 0.
    int setCheck(int index, bool checked);
    bool getCheck(int index) const;
    // Checks exactly the entries whose texts the separated list names; the others are cleared.
    // False, with nothing changed, when the list names a text that no entry has.
    bool setCheckedText(const std::string& text);

    const std::string& separator() const { return m_separator; }
    void setSeparator(std::string separator);

    bool userAction(const std::string& action, const std::string& value) override;

protected:
    std::string fieldText() const override;

private:
    static unsigned listStyle(unsigned style);

    std::string m_separator = ";";
};

} // namespace ui
