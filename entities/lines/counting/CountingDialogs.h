#pragma once
// What the counting lines' dialogs share: Pardel's resources holding their descriptions.

#include "ui/dialog/DialogTemplate.h"

namespace os {
class ResourceModule;
}

// Pardel's resources with the counting dialogs' descriptions in them (added on first use).
os::ResourceModule& countingResources();

// The descriptions, each beside its dialog.
ui::DialogTemplate countDialogTemplate();
ui::DialogTemplate configDialogTemplate();
