#include "toolkit/message_dlg.h"

#include "platform/platform.h"
#include "toolkit/form.h"
#include "toolkit/form_font.h"
#include "toolkit/long_text.h"
#include "toolkit/shown_text.h"
#include "toolkit/stay_in_front.h"
#include "toolkit/toolkit_accessibility.h"
#include "toolkit/toolkit_events.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The view for long texts: it lays out only the paragraphs it shows, and what a student
// copies from it is the message's own text, without what was added for the layout.
class MessageView : public QPlainTextEdit {
public:
    MessageView(const QString& message, QWidget* parent)
        : QPlainTextEdit(parent), m_shown(message, true) {}
    // Its layout, in many small pieces, is freed right after this.
    ~MessageView() override { QTimer::singleShot(0, qApp, &platform::returnFreedMemory); }
    void showText() { setPlainText(m_shown.text()); }

protected:
    QMimeData* createMimeDataFromSelection() const override {
        const QTextCursor cursor = textCursor();
        auto* data = new QMimeData;
        data->setText(m_shown.original(cursor.selectionStart(), cursor.selectionEnd()));
        return data;
    }

private:
    ShownText m_shown;
};

// The text part: a label sized to its text, wrapped at half the screen's width, in a
// scroll area once it is taller than two thirds of the screen. Megabyte-long texts go
// into a plain text view, which lays out only what it shows.
QWidget* makeTextPart(QWidget* parent, const QString& text, const QString& shown,
                      const QRect& area) {
    const int maxWidth = std::max(200, area.width() / 2);
    const int maxHeight = std::max(100, area.height() * 2 / 3);
    if (shown.size() > kLongTextLength) {
        auto* view = new MessageView(text, parent);
        view->setReadOnly(true);
        view->setFocusPolicy(Qt::NoFocus);
        view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        view->setFixedSize(maxWidth, maxHeight); // before the text: one layout, not two
        view->showText();
        return view;
    }
    auto* label = new QLabel(ShownText(text, false).text());
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(parent->font());
    const int natural =
        label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), 0, shown).width();
    const int width = std::clamp(natural + 2, 40, maxWidth);
    label->setFixedWidth(width);
    const int height = label->heightForWidth(width);
    label->setFixedHeight(std::max(height, label->fontMetrics().height()));
    if (height <= maxHeight) {
        label->setParent(parent);
        return label;
    }
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(label);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(), maxHeight);
    return scroll;
}

class MessageDialog : public QDialog {
public:
    MessageDialog(const QString& text, MsgDlgType type, QWidget* owner) : QDialog(owner) {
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

        const QString shown = withLineFeeds(text);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        QWidget* body = makeTextPart(this, text, shown, area);
        body->setObjectName(QStringLiteral("text"));
        m_spokenText = shown.left(kLongTextLength);
        body->setAccessibleName(m_spokenText);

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
        ok->installEventFilter(this);
        m_scrollBar = scrollBarOf(body);
        markAsAlert(this, shown.size() > kLongTextLength ? m_spokenText : QString());
        keepInFront(this, ComeBack::ByShowingAnew);
    }

    const QString& spokenText() const { return m_spokenText; }

protected:
    // A text long enough to scroll scrolls by keyboard; Enter and Escape still close.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && m_scrollBar) {
            if (const auto action = scrollActionFor(static_cast<QKeyEvent*>(event))) {
                m_scrollBar->triggerAction(*action);
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        centreOnScreen(this); // once its final size is known
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }

private:
    static QScrollBar* scrollBarOf(QWidget* body) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(body))
            return area->verticalScrollBar();
        return nullptr;
    }
    static std::optional<QAbstractSlider::SliderAction> scrollActionFor(const QKeyEvent* key) {
        if (key->modifiers() & ~Qt::KeypadModifier)
            return std::nullopt;
        switch (key->key()) {
        case Qt::Key_Up:
            return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_Down:
            return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_PageDown:
            return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_Home:
            return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
            return QAbstractSlider::SliderToMaximum;
        default:
            return std::nullopt;
        }
    }

    QScrollBar* m_scrollBar = nullptr;
    QString m_spokenText; // the text as a screen reader hears it: its first part when long
};

} // namespace

void MessageDlg(const QString& text, MsgDlgType type, std::function<void()> closed) {
    auto keyboard = std::make_shared<KeyboardReturns>();
    // The message belongs to the window it answers: a window manager keeps the two
    // together, so the message cannot be minimised or hidden on its own.
    auto* dialog = new MessageDialog(text, type, dialogOwner());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [keyboard, closed = std::move(closed)]() mutable {
                         emit ToolkitEvents::instance().messageClosed();
                         keyboard.reset();
                         if (closed)
                             closed();
                     });
    showAsDesigned(dialog);
    emit ToolkitEvents::instance().messageOpened(dialog->windowTitle(), dialog->spokenText());
}