// The main window's load and resize handlers, the layout rule and the image list.
#include <QStringList>

#include "editor/form/frmMain.h"
#include "editor/icons/EditorIcons.h"
#include "editor/logo/cLogo.h"
#include "editor/platform/AboutComponent.h"
#include "editor/platform/EditorHost.h"
#include "editor/platform/OleColor.h"
#include "editor/platform/PictureBox.h"
#include "editor/record/SharedRecord.h"
#include "editor/record/Twips.h"

namespace {

// 1440 twips make an inch, so at 96 DPI the list's 3120-twip left edge is 208 pixels.
constexpr int kListLeftTwips = 3120;
// Below this client width, in twips, the list keeps its width instead of following the window.
constexpr int kListRuleTwips = 3500;
constexpr int kLogoWidthTwips = 345;

// Each key must equal a command key in Dispatch's table, which runs it; icon names an entry of
// ilsIcons.
struct PaneEntry {
    const char* key;
    const char* caption;
    const char* icon;
    const char* toolTip;
};

struct PaneGroupEntry {
    const char* title;
    std::initializer_list<PaneEntry> items;
};

// Group and item order matter: Form_KeyUp and lvQst_ItemDblClick look up "remove" and "edit"
// through vbTaskPane.Group(1).
const std::initializer_list<PaneGroupEntry>& PaneContents() {
    static const std::initializer_list<PaneGroupEntry> contents = {
        {"Kérdésműveletek",
         {{"add", "Új kérdés", "add", "Új kérdés felvitele"},
          {"edit", "Szerkesztés", "edit", "A kiválasztott kérdés szerkesztése"},
          {"remove", "Törlés", "remove", "A kiválasztott kérdés törlése"}}},
        {"Kérdéssorműveletek",
         {{"new", "Új kérdéssor", "new", "Új kérdéssor összeállítása"},
          {"open", "Megnyitás", "open", "Meglévő kérdéssor megnyitása"},
          {"quicksave", "Mentés", "savehere",
           "A kérdéssor mentése a legutóbb megnyitott vagy mentett fájlba (Ctrl+S)"},
          {"save", "Mentés, mint...", "save", "Az aktuális kérdéssor változtatásainak mentése"},
          {"setlevel", "Szintek...", "setlevel", "A szintek beállítása"},
          {"check", "Ellenőrzés", "check", "A kérdéssor ellenőrzése mentés nélkül"},
          {"import", "Importálás...", "import", "Kérdések beolvasása táblázatból"},
          {"export", "Exportálás...", "export", "A kérdéssor kiírása táblázatba"}}},
        {"Programműveletek",
         {{"about", "Névjegy", "about2", "A Névjegy panel megjelenítése"},
          {"exit", "Kilépés", "exit", "Kilépés a programból"}}}};
    return contents;
}

}  // namespace

// At 96 DPI, a client 800 pixels wide is 12000 twips, past the rule, so the list runs from its
// left edge to the right side. A client 200 pixels wide is 3000 twips and keeps currentWidth. The
// height always fills the client.
QRect ListPlace(QSize client, qreal logicalDpiX, int currentWidth) {
    const int left = TwipsToPixels(kListLeftTwips, logicalDpiX);
    const qreal clientTwips = client.width() * 1440.0 / logicalDpiX;
    const int width = clientTwips >= kListRuleTwips ? client.width() - left : currentWidth;
    return QRect(left, 0, width, client.height());
}

const QString& frmMain::AppDescription() {
    static const QString text = QStringLiteral("Kérdésszerkesztő a Vagyonka! játékhoz");
    return text;
}

const QString& frmMain::LogoNotice() {
    static const QString text = QStringLiteral("Zorvik Kérdésszerkesztő · Vagyonka!");
    return text;
}

// Every move on the undo stack and every change of its clean state reaches the host, so anything
// that shows IsModified, such as Caption(), can be refreshed.
frmMain::frmMain(EditorHost& host) : host_(host) {
    LoadEditorIcons(ilsIcons);
    QObject::connect(&undoStack, &QUndoStack::indexChanged, [this] { host_.DocumentChanged(); });
    QObject::connect(&undoStack, &QUndoStack::cleanChanged, [this] { host_.DocumentChanged(); });
}

QString frmMain::Caption() const {
    return (IsModified() ? QStringLiteral("*") : QString()) + EditorTitle();
}

// With 5 of 40 rows shown the text reads "5 / 40 kérdés", and any kept ordering questions are
// counted after it.
QString frmMain::StatusText(int shownRows) const {
    const int all = lvQst.Count();
    QString text = shownRows == all ? QStringLiteral("%1 kérdés").arg(all)
                                    : QStringLiteral("%1 / %2 kérdés").arg(shownRows).arg(all);
    if (!ordering_.empty())
        text += QStringLiteral(" · %1 sorkérdés a fájlból, változatlanul megőrizve")
                    .arg(ordering_.size());
    return text;
}

frmMain::~frmMain() = default;

std::int16_t frmMain::GetItemIndex(const QString& sKey) const {
    // One is subtracted from ilsIcons' index, so an icon it reports at 1 is passed to the pane as
    // 0.
    return std::int16_t(ilsIcons.ItemIndex(sKey) - 1);
}

void frmMain::Form_Load() {
    // The About component is created only once. If that fails, about_ stays empty and aboutError_
    // keeps the reason ShowAbout reports. The owner form is set again on every load.
    if (!about_) about_ = host_.CreateAbout(&aboutError_);
    if (about_) about_->SetOwnerForm(host_.Form());

    PictureSurface& picLogo = host_.LogoPicture();
    picLogo.SetForeColor(Qt::white);
    host_.SetLogoWidth(TwipsToPixels(kLogoWidthTwips, host_.LogicalDpiX()));

    // The logo object is made once, then given its caption, its drawing surface and a
    // black-to-blue color pair on each load.
    if (!logo_) logo_ = std::make_unique<cLogo>();
    logo_->Caption(LogoNotice());
    logo_->DrawingObject(&picLogo);
    logo_->StartColor(olecolor::Rgb(0, 0, 0));
    logo_->EndColor(olecolor::Rgb(0, 0, 200));

    // The image list is attached before BuildPane adds items carrying indices into it.
    vbTaskPane.SetImageList(&ilsIcons);
    BuildPane();
    // The list's columns belong to its model; the window sets its view up.
}

void frmMain::BuildPane() {
    for (const PaneGroupEntry& entry : PaneContents()) {
        ExplorerBarGroup& group = vbTaskPane.AddGroup(QString::fromUtf8(entry.title));
        for (const PaneEntry& item : entry.items) {
            ExplorerBarItem& added =
                group.AddItem(QString::fromUtf8(item.key), QString::fromUtf8(item.caption),
                              GetItemIndex(QString::fromUtf8(item.icon)));
            added.SetToolTipText(QString::fromUtf8(item.toolTip));
        }
    }
}

void frmMain::Form_Resize() {
    // The list's current width is passed so that ListPlace can keep it when the window is narrower
    // than the rule.
    if (logo_) logo_->Draw(true);
    host_.SetListGeometry(
        ListPlace(host_.ClientSize(), host_.LogicalDpiX(), host_.ListGeometry().width()));
}

void frmMain::picLogo_Resize() {
    if (logo_) logo_->Draw(true);
}

void frmMain::Tell(const QString& text, MsgIcon icon) {
    host_.MsgBox(text, MsgButtons::OK, icon, EditorTitle());
}

// The arguments are joined with single spaces, so ["Kérdések", "1.qst"] opens "Kérdések 1.qst"; no
// arguments means nothing is opened.
void frmMain::OpenCommandLineFile() {
    const QStringList arguments = host_.Arguments();
    if (arguments.isEmpty()) return;
    // A name with spaces that reached us in pieces is one name.
    OpenFile(arguments.join(QLatin1Char(' ')));
}
