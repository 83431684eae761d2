#pragma once
// What a window of a module asks of the document manager outside any command, as the host's
// document-manager calls from a window do (a tab bar's menu, a double click on a tab): closing a
// document after the host's question whether to save its changes, and opening the drawing the user
// chooses in the open-file dialog (answered by the script's `@dlg file choose PATH`). A new drawing
// is newDrawing (DrawingCommands.h); activating one is DocumentManager::activateDocument.

#include "cad/Status.h"

namespace cad {

class Document;

// A modified drawing asks "Save changes to <file name>?" first (DrawingSaves.h: askToSaveChanges);
// then the document closes, at once, or when a command holds it, once the command has returned.
// InvalidInput for a document that is not open; NotApplicable when the answer kept it open.
Status closeDocumentAsking(Document* document);

// Shows the open-file dialog for drawings and opens the file chosen as OPEN does (a file that
// cannot be read says so on the command line and gives the reader's status); NotApplicable when
// the dialog was cancelled.
Status openDocumentChoosing();

} // namespace cad
