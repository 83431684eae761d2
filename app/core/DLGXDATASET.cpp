/*
 * Implements the kqsetxdata command and its dialog. The command makes the dialog's built-in
 * template available as a resource, asks for a selection and opens the dialog with a default name.
 * On OK it writes the name and data onto every picked entity. The dialog copies its two fields
 * into the name and data boxes when it opens, copies them back on OK, and checks the name before
 * it closes.
 */
#include "app/core/DLGXDATASET.h"

#include "app/core/VossikResources.h"

#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"

#include "hostapp/session/DocumentManager.h"
#include "ui/MessageBox.h"
#include "ui/controls/Button.h"

namespace {

constexpr const char* kCaption = "数据设置";
// What the name box holds when the dialog opens.
constexpr const char* kFrameLineTag = "KQTKLINE";

} // namespace

ui::DialogTemplate xdataDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    const unsigned combo = tab | ui::CbsDropDown | ui::CbsAutoHScroll;
    return {kCaption,
            {0, 0, 362, 162},
            ui::WsPopup | ui::WsCaption,
            {{-1, ui::kStaticKind, "名称", {14, 16, 60, 34}, 0},
             {DLGXDATASET::kNameCombo, "combobox", "", {64, 12, 348, 34}, combo},
             {-1, ui::kStaticKind, "数据", {14, 50, 60, 68}, 0},
             {DLGXDATASET::kDataCombo, "combobox", "", {64, 46, 348, 68}, combo},
             {-1, ui::kStaticKind, "说明", {14, 84, 60, 102}, 0},
             {DLGXDATASET::kNoteCombo, "combobox", "", {64, 80, 348, 102}, combo},
             {ui::IdOk, ui::kButtonKind, "确定", {150, 122, 240, 146}, tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", {258, 122, 348, 146}, tab}}};
}

DLGXDATASET::DLGXDATASET() : Dialog(kTemplateId) {}

// The combo boxes stay deferred until they are bound to the template's controls here, which must
// happen before their text is set. The note box is bound but given no text.
bool DLGXDATASET::onInitDialog() {
    subclassDlgItem(kNameCombo, m_nameBox);
    subclassDlgItem(kDataCombo, m_dataBox);
    subclassDlgItem(kNoteCombo, m_noteBox);
    m_nameBox.setText(m_name);
    m_dataBox.setText(m_data);
    return Dialog::onInitDialog();
}

void DLGXDATASET::onOK() {
    m_name = m_nameBox.text();
    m_data = m_dataBox.text();
    // Returning before Dialog::onOK keeps the dialog open, with the user's text still in the
    // boxes.
    if (m_name.empty()) {
        ui::messageBox("请输入名称", kCaption, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    // The application name is registered now, so a name the drawing refuses is told while the
    // user can still change it.
    if (CXData::RegApp(m_name, cad::DocumentManager::instance().workingDatabase()) != cad::Status::Ok) {
        ui::messageBox("名称\"" + m_name + "\"不能用作应用名称", kCaption, ui::Buttons::Ok,
                       ui::Icon::Warning);
        return;
    }
    Dialog::onOK();
}

void kqsetxdata() {
    // Declared first, the resource scope outlives the dialog, so the template registered under
    // kTemplateId stays available while the dialog is shown.
    const os::ResourceScope resources(VossikResourcesWith(DLGXDATASET::kTemplateId, &xdataDialogTemplate));
    FSsget selection;
    cad::ObjectIdArray ids;
    // A failed or empty selection ends the command before any dialog opens.
    if (!selection.Getss("", "*", "", ids) || ids.empty())
        return;
    DLGXDATASET dialog;
    dialog.m_name = kFrameLineTag;
    // The extended data is written only after OK, onto every picked entity.
    if (dialog.doModal() == ui::IdOk)
        CXData::SetXData(ids, dialog.m_name, dialog.m_data);
}
