#include "toolkit/message_dlg.h"

#include "toolkit/form_font.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {

MessageRecorder& recorder() {
    static MessageRecorder instance;
    return instance;
}

// Very long texts are laid out only as far as the dialog can show; the rest scrolls.
QSize textBoxSize(const QString& text, const QFont& font, const QRect& screen) {
    const int maxWidth = std::max(200, screen.width() / 2);
    const int maxHeight = std::max(100, screen.height() * 2 / 3);
    constexpr qsizetype kMeasureLimit = 20000;
    if (text.size() > kMeasureLimit)
        return {maxWidth, maxHeight};

    QTextDocument doc;
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    doc.setPlainText(text);
    const int natural = static_cast<int>(std::ceil(doc.idealWidth()));
    const int width = std::clamp(natural + 4, 60, maxWidth);
    doc.setTextWidth(width - 4);
    const int height = static_cast<int>(std::ceil(doc.size().height())) + 4;
    return {width, std::min(height, maxHeight)};
}

class MessageDialog : public QDialog {
public:
    MessageDialog(const QString& text, MsgDlgType type) {
        const bool error = type == MsgDlgType::Error;
        setWindowTitle(error ? QStringLiteral("Fehler") : QStringLiteral("Information"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        setModal(true);
        applyFormLook(this);

        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        const QIcon standard = style()->standardIcon(error ? QStyle::SP_MessageBoxCritical
                                                           : QStyle::SP_MessageBoxInformation);
        icon->setPixmap(standard.pixmap(32, 32));
        icon->setAccessibleName(error ? QStringLiteral("Fehler") : QStringLiteral("Information"));
        icon->setAlignment(Qt::AlignTop);

        const QString shown = messageDisplayText(text);
        auto* body = new QPlainTextEdit(this);
        body->setObjectName(QStringLiteral("text"));
        body->setReadOnly(true);
        body->setFocusPolicy(Qt::NoFocus);
        body->setFrameShape(QFrame::NoFrame);
        body->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        body->viewport()->setAutoFillBackground(false);
        body->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
        body->document()->setDocumentMargin(0);
        body->setPlainText(shown);
        body->setAccessibleName(shown);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        body->setFixedSize(textBoxSize(shown, font(), area));

        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        ok->setAutoDefault(true);
        ok->setMinimumWidth(75);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);

        auto* row = new QHBoxLayout;
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addSpacing(12);
        row->addWidget(body);
        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addLayout(row);
        layout->addSpacing(8);
        layout->addWidget(ok, 0, Qt::AlignHCenter);
        ok->setFocus();

        adjustSize();
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
};

} // namespace

QString messageDisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

void MessageDlg(const QString& text, MsgDlgType type) {
    if (recorder()) {
        recorder()(type, text);
        return;
    }
    MessageDialog dialog(text, type);
    dialog.exec();
}

void setMessageRecorder(MessageRecorder r) {
    recorder() = std::move(r);
}
