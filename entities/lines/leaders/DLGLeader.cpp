/*
 * Runs the leader dialog. The constructor loads the favourite texts from the settings and gathers
 * the texts of every leader in the drawing. `onInitDialog` fills the tree, the property grid and
 * the edit box from `m_leader`, and `onOK` writes the edit box and grid back into that same
 * leader. Tree right-clicks and double-clicks reach the favourite and replace commands through
 * `windowProc`. The destructor saves the favourites list, so changes to it persist even after
 * Cancel.
 */
#include "entities/lines/leaders/DLGLeader.h"

#include "entities/lines/leaders/FNCLeader.h"

#include "entities/FamilySettings.h"
#include "entities/GridOverFrame.h"
#include "entities/PardelResources.h"
#include "entities/SplitText.h"

#include "services/CKQStr.h"
#include "services/FGridDataSet.h"
#include "toolkit/CTextStyle.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "os/CleanupFailure.h"
#include "os/NumberText.h"
#include "os/Resources.h"
#include "ui/Menu.h"
#include "ui/controls/Button.h"
#include "ui/controls/Cursor.h"

#include <algorithm>

namespace {

// Row indices of the property grid. Row 0 is the fixed heading row, and `Rows` is the row count
// that `fillGrid` sets.
enum GridRow {
    Heading,
    TextStyle,
    TextHeight,
    FrameMode,
    LinePosition,
    TextDistance,
    ArrowMode,
    ArrowSize,
    Rows
};

// Labels for column 0, indexed by `GridRow`, so their order must follow the enum.
const char* const kRowLabels[Rows] = {"名称",     "文字样式", "文字高度", "外框模式",
                                      "横线位置", "文本距离", "箭头模式", "箭头大小"};

// All favourites are joined with this separator into one setting value, stored under
// `kFavouriteKey` in `kFavouriteSection`.
const char* const kFavouriteSeparator = "####***####";
const char* const kFavouriteSection = "LEADER";
const char* const kFavouriteKey = "EXEDATA";
const char* const kDefaultsSection = "FCLEADER";

// Tags of the tree items.
constexpr ui::ItemData kRootTag = 0;
// Item data that tells favourites from drawing texts. `onTreeRightClick` picks its menu by this
// tag, and roots (`kRootTag`) get no menu.
constexpr ui::ItemData kFavouriteTag = 1;
constexpr ui::ItemData kDrawingTag = 2;

// Returns an empty string for a negative or too-large index. For example, a frame mode of 5
// against the three-entry frame list shows an empty cell.
std::string entryAt(const cad::StringArray& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : std::string();
}

// Removes the first entry exactly equal to the text.
void removeFirst(cad::StringArray& list, const std::string& text) {
    // Only the first match goes, so a text listed twice keeps one copy.
    const auto found = std::find(list.begin(), list.end(), text);
    if (found != list.end())
        list.erase(found);
}

} // namespace

// Control ids here must match the `DLGLeader` constants that `windowProc` and `subclassDlgItem`
// use. The static at `kGridFrame` only marks the place that `fillGrid` covers with the grid.
ui::DialogTemplate leaderDialogTemplate() {
    const unsigned tab = ui::WsTabStop;
    return {"标注编辑",
            ui::rectAt(0, 0, 417, 241),
            ui::WsPopup | ui::WsCaption,
            {{DLGLeader::kTree, "SysTreeView32", "", ui::rectAt(7, 7, 173, 227),
              tab | ui::TvsHasButtons | ui::TvsHasLines | ui::TvsLinesAtRoot | ui::TvsShowSelAlways},
             {DLGLeader::kEdit, ui::kEditKind, "", ui::rectAt(182, 7, 228, 90),
              tab | ui::EsMultiline | ui::EsWantReturn | ui::EsAutoVScroll},
             {DLGLeader::kGridFrame, ui::kStaticKind, "", ui::rectAt(183, 99, 227, 118), 0},
             {DLGLeader::kSaveDefaults, ui::kButtonKind, "保存为缺省", ui::rectAt(189, 220, 58, 14), tab},
             {ui::IdOk, ui::kButtonKind, "确认", ui::rectAt(307, 220, 45, 14),
              tab | unsigned{ui::BsDefPushButton}},
             {ui::IdCancel, ui::kButtonKind, "取消", ui::rectAt(360, 220, 50, 14), tab}}};
}

// The template is registered under `kTemplateId`, which the `Dialog` constructor loads. Callers
// hold a `ResourceScope` on this module while the dialog exists.
os::ResourceModule& leaderResources() {
    return PardelResourcesWith(DLGLeader::kTemplateId, &leaderDialogTemplate);
}

// `lines[0]` is the bottom line, so walking in reverse puts the top line first. For example, lines
// {"b","a"} give "a#--#b#--#", and a leader with no lines gives "".
std::string DLGLeader::storedText(const FNCLeader& leader) {
    std::string text;
    const auto& lines = leader.data().lines;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        text += line->str + kLineEnd;
    return text;
}

DLGLeader::DLGLeader(ui::Window* parent) : Dialog(kTemplateId, parent) {
    // Splits the saved favourites value into `m_favourites`. A missing setting reads as the
    // default "" passed here.
    SplitText(ReadSetting("", kFavouriteKey, kFavouriteSection), kFavouriteSeparator, m_favourites);
    // A text ending in the separator leaves an empty last piece that is no favourite.
    if (!m_favourites.empty() && m_favourites.back().empty())
        m_favourites.pop_back();

    cad::ObjectIdArray ids;
    // Selects every leader entity in the drawing by its DXF name. A leader that cannot be opened,
    // or that has no text, adds nothing.
    FSsget().Getxss(FNCLeader::kDxfName, "", ids);
    for (cad::ObjectId id : ids) {
        cad::ObjectPtr<FNCLeader> leader(id, cad::OpenMode::ForRead);
        if (!leader)
            continue;
        std::string text = storedText(*leader);
        if (!text.empty())
            m_drawingTexts.push_back(std::move(text));
    }
    // After both lists go through `RemoveSameStr`, each favourite removes its first equal drawing
    // text, so a text appears under one root only. Both lists are then sorted for display.
    CKQStr::RemoveSameStr(m_drawingTexts, 1);
    CKQStr::RemoveSameStr(m_favourites, 1);
    for (const std::string& favourite : m_favourites)
        removeFirst(m_drawingTexts, favourite);
    CKQStr::SortStrArray(m_drawingTexts);
    CKQStr::SortStrArray(m_favourites);
}

DLGLeader::~DLGLeader() {
    // The write runs inside `os::cleanUp` because a destructor must not throw. Any favourite added
    // or deleted in the tree reaches the settings here.
    os::cleanUp([this] { WriteSetting(FKQCStrArr2str(m_favourites), kFavouriteKey, kFavouriteSection); });
}

// The controls are subclassed before `fillTree` and `fillGrid` use them. The edit text is built
// top line first with "\r\n" between lines and none before the first. For example, lines {"b","a"}
// give "a\r\nb".
bool DLGLeader::onInitDialog() {
    subclassDlgItem(kTree, m_tree);
    subclassDlgItem(kEdit, m_edit);
    fillTree();
    fillGrid();
    std::string text;
    if (m_leader) {
        const auto& lines = m_leader->data().lines;
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            text += (text.empty() && line == lines.rbegin() ? "" : "\r\n") + line->str;
    }
    m_edit.setWindowText(text);
    // The whole text is selected only after the base class has run.
    const bool result = Dialog::onInitDialog();
    // Typing replaces the whole text.
    m_edit.setSel(0, -1);
    return result;
}

void DLGLeader::fillTree() {
    // Two root branches, each tagged `kRootTag`, hold the favourites and the drawing texts. Both
    // start expanded.
    m_favouriteRoot = m_tree.insertItem("常用");
    m_tree.setItemData(m_favouriteRoot, kRootTag);
    for (const std::string& favourite : m_favourites)
        m_tree.setItemData(m_tree.insertItem(favourite, m_favouriteRoot), kFavouriteTag);
    m_drawingRoot = m_tree.insertItem("本图纸中");
    m_tree.setItemData(m_drawingRoot, kRootTag);
    for (const std::string& text : m_drawingTexts)
        m_tree.setItemData(m_tree.insertItem(text, m_drawingRoot), kDrawingTag);
    m_tree.expand(m_favouriteRoot, ui::TveExpand);
    m_tree.expand(m_drawingRoot, ui::TveExpand);
}

void DLGLeader::fillGrid() {
    // Requires `m_leader` to be set, since it is read below without a check. Column 0 holds the
    // fixed labels and column 1 holds the editable values.
    m_grid = gridOverFrame(*this, kGridFrame, kGrid, kBorderedGridStyle);
    m_grid->setEditable(true);
    ui::Grid* grid = m_grid.get();
    grid->setRowCount(Rows);
    grid->setColumnCount(2);
    grid->setFixedRowCount(1);
    grid->setFixedColumnCount(1);
    for (int row = 0; row < Rows; ++row)
        FGridDataSet::SetStr(grid, row, 0, std::string(kRowLabels[row]));
    FGridDataSet::SetStr(grid, Heading, 1, std::string("值"));
    const LeaderData& d = m_leader->data();
    cad::StringArray styles;
    // A leader not yet in a database lists the styles of the working database.
    CTextStyle::GetAllTextStyleName(styles,
                                    m_leader->database() ? m_leader->database() : cad::Database::working());
    FGridDataSet::SetList(grid, TextStyle, 1, m_leader->textStyleStr(), styles, true);
    FGridDataSet::SetStr(grid, TextHeight, 1, d.textHeight, 2);
    // Frame and arrow modes are shown as the list entry at their index, and `readGrid` turns the
    // chosen entry back into that index.
    FGridDataSet::SetList(grid, FrameMode, 1, entryAt(m_frameList, d.frameMode), m_frameList, true);
    // The line position is shown as its number and offered from the -4 to 2 list. `readGrid`
    // parses the text back to a number.
    FGridDataSet::SetList(grid, LinePosition, 1, std::to_string(d.linePosition), m_positionList, true);
    FGridDataSet::SetStr(grid, TextDistance, 1, d.textDistance, 2);
    FGridDataSet::SetList(grid, ArrowMode, 1, entryAt(m_arrowList, d.arrowMode), m_arrowList, true);
    FGridDataSet::SetStr(grid, ArrowSize, 1, d.arrowSize, 2);
    grid->autoSize();
}

// Compares the value column of `row` with the list entries.
int DLGLeader::indexIn(int row, const cad::StringArray& list) const {
    return static_cast<int>(KQT::FindInArr(FGridDataSet::GetStr(m_grid.get(), row, 1), list));
}

// Text that matches no list entry stores -1 for the frame or arrow mode. `GetPLine` then draws no
// arrow head, and a mode below 1 draws no frames.
void DLGLeader::readGrid(LeaderData& d) const {
    ui::Grid* grid = m_grid.get();
    d.textStyleName = FGridDataSet::GetStr(grid, TextStyle, 1);
    d.textHeight = FGridDataSet::Getdouble(grid, TextHeight, 1);
    d.frameMode = static_cast<std::int16_t>(indexIn(FrameMode, m_frameList));
    d.linePosition = static_cast<std::int16_t>(os::parseInt(FGridDataSet::GetStr(grid, LinePosition, 1)));
    d.textDistance = FGridDataSet::Getdouble(grid, TextDistance, 1);
    d.arrowMode = static_cast<std::int16_t>(indexIn(ArrowMode, m_arrowList));
    d.arrowSize = FGridDataSet::Getdouble(grid, ArrowSize, 1);
}

void DLGLeader::saveDefaults() {
    // Ends any cell edit still in progress, so a value being typed is counted.
    m_grid->endEditing();
    LeaderData defaults;
    readGrid(defaults);
    // In the dialog's own order, so keys missing from the file are added in it.
    FCSettingsSection section(kDefaultsSection);
    trelmo::writeSettings(section, trelmo::itemsOf(defaults),
                          {"TEXTSTYLE", "MODE", "MODELINE", "TEXTH", "DISTEXT", "TMODE", "TSIZE"});
}

// Commits the open cell first, then rebuilds the leader's lines from the edit box. For example,
// "a\r\nb" splits into a,b and is stored reversed as {"b","a"}, so the top line ends last. An
// empty edit box leaves the leader with no lines.
void DLGLeader::onOK() {
    m_grid->endEditing();
    LeaderData& d = m_leader->data();
    d.lines.clear();
    const std::string text = m_edit.text();
    if (!text.empty()) {
        cad::StringArray pieces;
        SplitText(text, "\r\n", pieces);
        // SplitText implies the final separator: a text ending in one leaves an empty last piece.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0 && !pieces.empty())
            pieces.pop_back();
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
            std::string line = *piece;
            // Strips stray carriage returns or line feeds left at either end of a piece.
            for (char strip : {'\n', '\r'}) {
                while (!line.empty() && line.back() == strip)
                    line.pop_back();
                while (!line.empty() && line.front() == strip)
                    line.erase(line.begin());
            }
            d.lines.push_back({line});
        }
    }
    // Grid values are read after the lines, then the style name is applied. `setTextStylestr`
    // leaves the style unchanged when the name is not in the table.
    readGrid(d);
    m_leader->setTextStylestr(d.textStyleName);
    Dialog::onOK();
}

// Hit-tests the tree at the cursor position. Roots and empty space get no menu. The item is
// selected first because every menu command acts on the selected item.
void DLGLeader::onTreeRightClick() {
    ui::Point at = ui::cursorPos();
    ui::Point local = m_tree.screenToClient(at);
    const ui::TreeItem item = m_tree.hitTest(local);
    if (!item)
        return;
    m_tree.selectItem(item);
    const ui::ItemData tag = m_tree.itemData(item);
    ui::Menu menu;
    if (tag == kFavouriteTag)
        menu.appendItem(ui::MfString, kDeleteFavourite, "删除");
    else if (tag == kDrawingTag)
        menu.appendItem(ui::MfString, kAddFavourite, "添加到常用");
    else
        return;
    menu.appendItem(ui::MfString, kReplaceText, "替换现有标注");
    // The chosen command arrives as a `WmCommand` that `windowProc` dispatches.
    menu.trackPopupMenu(ui::TpmLeftAlign | ui::TpmRightButton, at.x, at.y, this);
}

// The text leaves only the favourites; it is not put back under the drawing texts.
void DLGLeader::deleteFavourite() {
    const ui::TreeItem item = m_tree.selectedItem();
    if (!item)
        return;
    const std::string text = m_tree.itemText(item);
    m_tree.deleteItem(item);
    removeFirst(m_favourites, text);
}

// Moves the item from the drawing branch to the end of the favourites branch. It stays unsorted
// until the next dialog, whose constructor sorts.
void DLGLeader::addFavourite() {
    const ui::TreeItem item = m_tree.selectedItem();
    if (!item)
        return;
    const std::string text = m_tree.itemText(item);
    m_tree.setItemData(m_tree.insertItem(text, m_favouriteRoot), kFavouriteTag);
    m_tree.deleteItem(item);
    m_favourites.push_back(text);
}

// Turns a stored text into edit-box lines. For example, "a#--#b#--#" splits into a, b, "" and
// shows as "a\r\nb". The leader itself changes only on OK.
void DLGLeader::replaceText() {
    const ui::TreeItem item = m_tree.selectedItem();
    if (!item)
        return;
    cad::StringArray pieces;
    SplitText(m_tree.itemText(item), kLineEnd, pieces);
    // The stored text ends in the separator: its empty last piece is no line.
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        text += (i ? "\r\n" : "") + pieces[i];
    m_edit.setWindowText(text);
}

// Save defaults reacts only to a button click, while menu command ids are handled whatever the
// high word holds. Tree right-clicks return 1 to mark them handled. A double-click on a root falls
// through to the base class.
ui::LResult DLGLeader::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    if (message == ui::WmCommand) {
        const unsigned id = ui::loWord(wParam);
        if (id == kSaveDefaults && ui::hiWord(wParam) == ui::BnClicked) {
            saveDefaults();
            return 0;
        }
        if (id == kDeleteFavourite) {
            deleteFavourite();
            return 0;
        }
        if (id == kAddFavourite) {
            addFavourite();
            return 0;
        }
        if (id == kReplaceText) {
            replaceText();
            return 0;
        }
    }
    if (message == ui::WmNotify) {
        const auto* header = reinterpret_cast<const ui::NotifyHeader*>(lParam);
        if (header && header->idFrom == kTree) {
            if (header->code == ui::NmRClick) {
                onTreeRightClick();
                return 1;
            }
            if (header->code == ui::NmDblClk) {
                const ui::TreeItem item = m_tree.selectedItem();
                if (item && m_tree.itemData(item) != kRootTag) {
                    replaceText();
                    return 1;
                }
            }
        }
    }
    return Dialog::windowProc(message, wParam, lParam);
}
