/*
 * Implements the scripted host's out-of-line parts. ImageSurface draws into an in-memory image.
 * Each host dialog records the request, then hands back the next queued answer or file, or a
 * fallback once the queue is empty. The constructor installs default dialog and about behaviours,
 * which a test replaces before frmMain calls them.
 */
#include "editor/tests/EditorTestHost.h"

#include <QFontMetrics>
#include <QPainter>

#include "editor/list/QuestionListModel.h"
#include "editor/record/SharedRecord.h"

ImageSurface::ImageSurface(QSize size) {
    // LineHeight is measured from this font, so line spacing in tests follows this face and size.
    font = QFont(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    Resize(size);
}

void ImageSurface::Resize(QSize size) {
    size_ = size;
    // An empty size leaves a null image, and DeviceContext then returns nullptr instead of a
    // zero-sized image.
    image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    if (!image.isNull()) image.fill(QColor(0x80, 0x80, 0x80));
}

int ImageSurface::LineHeight() const {
    return QFontMetrics(font).height();
}

EditorTestHost::EditorTestHost() {
    // By default the question dialog only raises gCancel, so frmMain treats every add or edit as
    // cancelled.
    questionDialog = [] { gCancel = 1; };
    levelDialog = [] {};
    // The returned object goes to the caller, and `about` keeps only a raw pointer to it, valid
    // while the caller holds it.
    createAbout = [this](QString*) -> std::unique_ptr<AboutComponent> {
        auto fake = std::make_unique<FakeAbout>();
        about = fake.get();
        return fake;
    };
}

void EditorTestHost::Select(const QuestionListModel& model, int row) {
    // A negative row clears the selection; otherwise the persistent index follows that row when
    // the list is re-sorted.
    selected = row < 0 ? QPersistentModelIndex() : QPersistentModelIndex(model.index(row, 0));
}

MsgResult EditorTestHost::MsgBox(const QString& prompt, MsgButtons buttons, MsgIcon icon,
                                 const QString& title) {
    messages.push_back({prompt, buttons, icon, title});
    // OK-only boxes return at once and use up no queued answer.
    if (buttons == MsgButtons::OK) return MsgResult::OK;
    if (answers.empty()) {
        // When the script has run out, the box still gets the choice that keeps the most: Cancel
        // where offered, otherwise No.
        unansweredBox = true;
        return buttons == MsgButtons::YesNoCancel ? MsgResult::Cancel : MsgResult::No;
    }
    const MsgResult answer = answers.front();
    answers.pop_front();
    return answer;
}

QString EditorTestHost::ShowFileDialog(const FileDialogOptions& options) {
    fileDialogs.push_back(options);
    // An empty queue gives an empty path, which frmMain sees as a cancelled dialog.
    if (files.empty()) return {};
    const QString file = files.front();
    files.pop_front();
    return file;
}

void EditorTestHost::ShowQuestionDialog() {
    ++questionDialogs;
    questionDialog();
}

void EditorTestHost::ShowLevelDialog() {
    ++levelDialogs;
    levelDialog();
}

std::unique_ptr<AboutComponent> EditorTestHost::CreateAbout(QString* error) {
    return createAbout(error);
}
