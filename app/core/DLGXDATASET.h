#pragma once
// Command kqsetxdata and its dialog "数据设置": puts a text extended-data group [1001 name]
// [1000 data] on picked entities, replacing that application's group; the system's template
// drawings tag frame border lines with "KQTKLINE" through it. OK refuses an empty name, or one the
// drawing cannot register as an application name, with a message box and keeps the dialog open.

#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

#include <string>

class DLGXDATASET : public ui::Dialog {
public:
    static constexpr int kTemplateId = 226;
    static constexpr int kNameCombo = 223;
    static constexpr int kDataCombo = 205;
    // Shown, never read.
    static constexpr int kNoteCombo = 207;

    DLGXDATASET();

    // Exchanged with the name and data boxes.
    std::string m_name;
    std::string m_data;

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    ui::ComboBox m_nameBox{ui::Window::Deferred{}};
    ui::ComboBox m_dataBox{ui::Window::Deferred{}};
    ui::ComboBox m_noteBox{ui::Window::Deferred{}};
};

ui::DialogTemplate xdataDialogTemplate();

// Command kqsetxdata (no command scope): with the module's resources current, asks for any
// entities and, after OK, writes the group on each.
void kqsetxdata();
