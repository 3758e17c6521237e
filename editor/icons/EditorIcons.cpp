#include "editor/icons/EditorIcons.h"

#include "editor/icons/IconNames.h"
#include "editor/platform/ImageList.h"

// The pictures live in a static library, whose resources are registered by hand
// (outside any namespace, where the resource's own function is declared).
static void InitResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(editor_icons);
        return true;
    }();
    (void)done;
}

void LoadEditorIcons(ImageList& list) {
    InitResources();
    for (const char* key : icons::Keys)
        list.Add(QString::fromLatin1(key),
                 QImage(QStringLiteral(":/editor/icons/%1.png").arg(QLatin1String(key))));
}

QIcon ProgramIcon() {
    InitResources();
    QIcon icon;
    for (int size : icons::ProgramIconSizes)
        icon.addFile(":/editor/icons/" + icons::ProgramIconFile(size), QSize(size, size));
    return icon;
}
