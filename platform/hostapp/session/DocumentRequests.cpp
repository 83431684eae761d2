/*
 * Serves a window's requests made outside any command. closeDocumentAsking checks that the
 * document is among the open ones, asks about unsaved changes through askToSaveChanges, then hands
 * the close to the command stack. openDocumentChoosing shows the drawing file dialog and opens the
 * chosen path through openDrawingReporting.
 */
#include "hostapp/session/DocumentRequests.h"

#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DrawingCommands.h"
#include "hostapp/session/DrawingSaves.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/FileDialog.h"

#include <algorithm>

namespace cad {

Status closeDocumentAsking(Document* document) {
    const std::vector<Document*> open = DocumentManager::instance().documents();
    if (!document || std::ranges::find(open, document) == open.end())
        return Status::InvalidInput;
    if (!askToSaveChanges(*document))
        return Status::NotApplicable;
    // The close is queued so that a command holding the document returns first; closeDocument's
    // own status is dropped, so Ok means only that the close was handed on.
    CommandStack::instance().afterCommand(
        [document] { DocumentManager::instance().closeDocument(document); });
    return Status::Ok;
}

Status openDocumentChoosing() {
    ui::FileDialog dialog(true, "dwg", "", ui::OfnFileMustExist | ui::OfnHideReadOnly,
                          "Drawing (*.dwg)|*.dwg|");
    if (dialog.doModal() != ui::IdOk)
        return Status::NotApplicable;
    return openDrawingReporting(dialog.pathName());
}

} // namespace cad
