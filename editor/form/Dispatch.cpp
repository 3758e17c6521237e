// The pane's commands: the dispatch by key, and the two other ways in (the
// Delete key from any control, the list's item event).
#include "editor/form/EditCommands.h"
#include "editor/form/frmMain.h"
#include "editor/platform/EditorHost.h"
#include "editor/record/SharedRecord.h"

namespace {

constexpr int vbKeyDelete = 46;

struct Command {
    const char* key;
    void (*run)(frmMain&);
};

// Compared in this order, exactly and case-sensitively; the first match runs.
constexpr Command kCommands[] = {{"add", [](frmMain& f) { f.AddQuestion(); }},
                                 {"edit", [](frmMain& f) { f.EditQuestion(); }},
                                 {"remove", [](frmMain& f) { f.RemoveQuestion(); }},
                                 {"new", [](frmMain& f) { f.NewList(); }},
                                 {"open", [](frmMain& f) { f.FileOpen(); }},
                                 {"quicksave", [](frmMain& f) { f.FileSaveInPlace(); }},
                                 {"save", [](frmMain& f) { f.FileSave(); }},
                                 {"setlevel", [](frmMain& f) { f.ShowLevels(); }},
                                 {"check", [](frmMain& f) { f.CheckList(); }},
                                 {"import", [](frmMain& f) { f.ImportTableFile(); }},
                                 {"export", [](frmMain& f) { f.ExportTableFile(); }},
                                 {"about", [](frmMain& f) { f.ShowAbout(); }},
                                 {"exit", [](frmMain& f) { f.ExitProgram(); }}};

}  // namespace

void frmMain::vbTaskPane_ItemClick(const ExplorerBarItem& itm) {
    for (const Command& command : kCommands) {
        if (itm.Key() != QLatin1String(command.key)) continue;
        command.run(*this);
        return;
    }
}

void frmMain::Form_KeyUp(int KeyCode, int /*Shift*/) {
    if (KeyCode != vbKeyDelete) return;
    ExplorerBarGroup* group = vbTaskPane.Group(1);
    if (ExplorerBarItem* item = group ? group->Item(QStringLiteral("remove")) : nullptr)
        vbTaskPane_ItemClick(*item);
}

void frmMain::lvQst_ItemDblClick() {
    ExplorerBarGroup* group = vbTaskPane.Group(1);
    if (ExplorerBarItem* item = group ? group->Item(QStringLiteral("edit")) : nullptr)
        vbTaskPane_ItemClick(*item);
}

void frmMain::ShowLevels() {
    // gLevels holds the dialog's result; kept as a change only when it is one.
    const Ladder before = gLevels;
    host_.ShowLevelDialog();
    if (gLevels != before) undoStack.push(new LevelsCommand(gLevels, before, gLevels));
}

void frmMain::ExitProgram() {
    host_.CloseWindow();
}
