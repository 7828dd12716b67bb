#include "stack/haupt_form.h"

#include "options/options.h"
#include "stack/entry_rules.h"
#include "stack/stack_column_rows.h"
#include "toolkit/access_keys.h"
#include "toolkit/edit.h"
#include "toolkit/form_font.h"
#include "toolkit/group_box.h"
#include "toolkit/speed_button.h"
#include "toolkit/stay_in_front.h"
#include "toolkit/string_align_grid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

THauptForm* HauptForm = nullptr;

namespace {

constexpr int kGridLeft = 174;
constexpr int kGridHeight = 303;
constexpr int kGridBorder = 4;   // two-pixel sunken border on both sides
constexpr int kClientMargin = 2; // right of the column, inside the window
constexpr int kClientHeight = 307;

QLabel* makeLabel(QWidget* parent, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    label->setAccessibleName(withoutAccessKeyMarks(caption));
    return label;
}

TSpeedButton* makeButton(QWidget* parent, const QString& caption, const QString& hint,
                         QRect geometry) {
    auto* button = new TSpeedButton(caption, parent);
    button->setGeometry(geometry);
    if (!hint.isEmpty())
        button->setHint(hint);
    return button;
}

} // namespace

// What the stack asks of this window: its entry field, and the column's look.
class THauptForm::WindowPort : public StackWindow {
public:
    explicit WindowPort(THauptForm* form) : m_form(form) {}
    QString entryText() const override { return m_form->EdFeld->text(); }
    // The program's own writes replace the field's text and end its undo history, so no
    // undo brings back the text of an element Push took, or one the rules took out.
    void setEntryText(const QString& text) override {
        if (text != m_form->EdFeld->text())
            m_form->EdFeld->setText(text);
    }
    void clearEntry() override { m_form->EdFeld->setText(QString()); }
    void showColumn(bool stackExists) override { m_form->showColumn(stackExists); }
    void ansichtAnpassen() override { m_form->fitColumn(); }

private:
    THauptForm* m_form;
};

THauptForm::THauptForm(stack::StackModel& stapel, const Options& options, OtherWindows others,
                       QWidget* parent)
    : TForm(BorderStyle::Single, parent), m_stapel(stapel), m_options(options),
      m_others(std::move(others)) {
    HauptForm = this;
    setWindowTitle(QStringLiteral("Turmlabor - Demonstration"));
    setAccessibleName(windowTitle());
    createControls();
    createMenus();
    describeKeysForScreenReaders();
    setClientSize(kGridLeft + GridStapel->width() + kClientMargin, kClientHeight);
    fitToTexts();

    m_rows = std::make_unique<StackColumnRows>(m_stapel, *GridStapel);
    GridStapel->setRows(m_rows.get());
    m_windowPort = std::make_unique<WindowPort>(this);
    FormCreate(this);
    followOptions();
    describeColumnForScreenReaders();
    EdFeld->installEventFilter(this);
    EdFeld->setFocus();
    centreOnScreen();
}

// The stack is shown in this window: it goes with it.
THauptForm::~THauptForm() {
    m_stapel.detach();
    GridStapel->setRows(nullptr);
    if (HauptForm == this)
        HauptForm = nullptr;
}

// The hint setting of GroupBox, which the five operation buttons follow, and the column
// width; both as the options stand now and whenever they change.
void THauptForm::followOptions() {
    setShowsHints(GroupBox, m_options.hints());
    connect(&m_options, &Options::hintsChanged, this,
            [this](bool on) { setShowsHints(GroupBox, on); });
    connect(&m_options, &Options::columnWidthChanged, this, [this](int width) {
        GridStapel->setDefaultColWidth(width);
        ansichtAnpassen(this);
    });
}

void THauptForm::showColumn(bool stackExists) {
    GridStapel->setDrawSelection(false);
    GridStapel->setGridLineWidth(stackExists ? 1 : 0);
    GridStapel->setVisible(stackExists);
}

// Only the row insertion of a Push beyond twelve elements moves the current row, so only
// then does the column scroll; a column the student scrolled stays scrolled. The scroll
// bar shows exactly while there is a row per element, and the column keeps its full
// width beside it.
void THauptForm::fitColumn() {
    GridStapel->setRow(0);
    int width = GridStapel->defaultColWidth() + kGridBorder;
    if (m_rows->rowPerElement())
        width += TStringAlignGrid::kScrollBarWidth;
    GridStapel->setFixedWidth(width);
    setClientWidth(GridStapel->x() + width + kClientMargin);
}

// A screen reader hears how many elements the stack holds, and which element each row
// holds.
void THauptForm::describeColumnForScreenReaders() {
    GridStapel->setAccessibleTexts([this] { return stack::elementCount(m_stapel.anzahl()); },
                                   [this](int row) { return m_rows->rowDescription(row); });
}

// The buttons never take the focus, so the entry field tells a screen reader their
// access keys, and those of the menu items a student needs most, as the captions give them.
void THauptForm::describeKeysForScreenReaders() {
    QStringList keys;
    const auto add = [&keys](const QString& caption) {
        keys << QStringLiteral("Alt+%1 %2")
                    .arg(accessKeyOf(caption).toUpper())
                    .arg(withoutAccessKeyMarks(caption));
    };
    for (const TSpeedButton* button : {SpBErzeugen, SpBSchlangeLeer, SpBEinfuegenElement,
                                       SpBLoeschenElement, SpBAnsehenVorne, SpBBeenden})
        add(button->text());
    for (const QAction* item : {MenueOptionen, MenueInfo})
        add(item->text());
    EdFeld->setAccessibleDescription(QStringLiteral("Tasten: ") + keys.join(QStringLiteral(", ")));
}

void THauptForm::createControls() {
    QWidget* c = client();
    Label1 = makeLabel(c, QStringLiteral("Eintr&ag:"), {6, 6, 36, 13});
    Label2 = makeLabel(c, QStringLiteral("(Paramter \"Inhalt\")"), {52, 6, 87, 13});

    EdFeld = new TEdit(c);
    EdFeld->setGeometry(6, 22, 151, 21);
    EdFeld->setAccessibleName(QStringLiteral("Eintrag"));
    Label1->setBuddy(EdFeld);
    EdFeld->setKeyFilter([this](QString& key) { EdFeldKeyPress(EdFeld, key); });
    connect(EdFeld, &QLineEdit::textChanged, this, [this] { EdFeldChange(EdFeld); });

    GroupBox = new TGroupBox(QStringLiteral("Prozeduren und Funktionen "), c);
    GroupBox->setGeometry(6, 54, 151, 169);
    GroupBox->setAccessibleName(GroupBox->title());
    GroupBox->setFocusPolicy(Qt::NoFocus);

    SpBErzeugen = makeButton(GroupBox, QStringLiteral("&Erzeugen"),
                             QStringLiteral("Erzeuge einen Stapel"), {22, 21, 105, 22});
    SpBSchlangeLeer = makeButton(GroupBox, QStringLiteral("&Leer"),
                                 QStringLiteral("Ist der Stapel leer?"), {22, 51, 105, 22});
    SpBEinfuegenElement = makeButton(GroupBox, QStringLiteral("&Push"),
                                     QStringLiteral("Element stapeln"), {22, 81, 105, 22});
    SpBLoeschenElement = makeButton(GroupBox, QStringLiteral("P&op"),
                                    QStringLiteral("Entnimm Element"), {22, 111, 105, 22});
    SpBAnsehenVorne = makeButton(GroupBox, QStringLiteral("&Top"),
                                 QStringLiteral("Sieh oberstes Element an"), {22, 141, 105, 22});

    GridStapel = new TStringAlignGrid(c);
    const int gridWidth = m_options.columnWidth() + kGridBorder;
    GridStapel->setGeometry(kGridLeft, 0, gridWidth, kGridHeight);
    GridStapel->setFixedSize(gridWidth, kGridHeight);
    GridStapel->setDefaultColWidth(m_options.columnWidth());
    GridStapel->setAccessibleName(QStringLiteral("Stapel"));
    GridStapel->setVisible(false);

    SpBBeenden = makeButton(c, QStringLiteral("Programme&nde"), QString(), {5, 282, 81, 22});

    connect(SpBErzeugen, &QToolButton::clicked, this, [this] { SpBErzeugenClick(SpBErzeugen); });
    connect(SpBSchlangeLeer, &QToolButton::clicked, this,
            [this] { SpBSchlangeLeerClick(SpBSchlangeLeer); });
    connect(SpBEinfuegenElement, &QToolButton::clicked, this,
            [this] { SpBEinfuegenElementClick(SpBEinfuegenElement); });
    connect(SpBLoeschenElement, &QToolButton::clicked, this,
            [this] { SpBentfernenElementClick(SpBLoeschenElement); });
    connect(SpBAnsehenVorne, &QToolButton::clicked, this,
            [this] { SpBAnsehenVorneClick(SpBAnsehenVorne); });
    connect(SpBBeenden, &QToolButton::clicked, this, [this] { SpBBeendenClick(SpBBeenden); });
    connect(GridStapel, &TStringAlignGrid::entered, this, [this] { GridStapelEnter(GridStapel); });
}

void THauptForm::createMenus() {
    QMenuBar* bar = mainMenu();
    bar->setAccessibleName(QStringLiteral("Menü"));
    MenueDatei = bar->addMenu(QStringLiteral("&Datei"));
    MenueNeubeginnen = MenueDatei->addAction(QStringLiteral("&Neu beginnen"));
    MenueDatei_Beenden = MenueDatei->addAction(QStringLiteral("&Beenden"));
    // Optionen and Info act on a single click, without a sub-menu.
    MenueOptionen = bar->addAction(QStringLiteral("Opt&ionen"));
    MenueInfo = bar->addAction(QStringLiteral("In&fo"));

    // The popup's items carry their access keys N, O, I and B.
    PopupMenu1 = new QMenu(this);
    Neubeginnen2 = PopupMenu1->addAction(QStringLiteral("&Neu beginnen"));
    Optionen1 = PopupMenu1->addAction(QStringLiteral("&Optionen"));
    Info1 = PopupMenu1->addAction(QStringLiteral("&Info"));
    Beenden1 = PopupMenu1->addAction(QStringLiteral("&Beenden"));

    for (QAction* item : {MenueNeubeginnen, Neubeginnen2})
        connect(item, &QAction::triggered, this, [this, item] { MenueNeubeginnenClick(item); });
    for (QAction* item : {MenueDatei_Beenden, Beenden1})
        connect(item, &QAction::triggered, this, [this, item] { SpBBeendenClick(item); });
    for (QAction* item : {MenueOptionen, Optionen1})
        connect(item, &QAction::triggered, this, [this, item] { MenueOptionenClick(item); });
    for (QAction* item : {MenueInfo, Info1})
        connect(item, &QAction::triggered, this, [this, item] { MenueInfoClick(item); });
}

void THauptForm::FormCreate(QObject*) {
    // The stack shows in this window's column, with no elements, for as long as it lives.
    m_stapel.attach(*m_rows, *m_windowPort);
}

void THauptForm::SpBErzeugenClick(QObject*) {
    m_stapel.erzeugen();
}

void THauptForm::SpBSchlangeLeerClick(QObject*) {
    m_stapel.leer();
}

void THauptForm::SpBEinfuegenElementClick(QObject*) {
    m_stapel.push();
}

void THauptForm::SpBentfernenElementClick(QObject*) {
    m_stapel.pop();
}

void THauptForm::SpBAnsehenVorneClick(QObject*) {
    m_stapel.top();
}

void THauptForm::MenueNeubeginnenClick(QObject*) {
    m_stapel.neuBeginnen();
}

void THauptForm::ansichtAnpassen(QObject*) {
    fitColumn();
}

void THauptForm::SpBBeendenClick(QObject*) {
    close();
}

void THauptForm::GridStapelEnter(QObject*) {
    EdFeld->setFocus(Qt::OtherFocusReason);
}

void THauptForm::EdFeldKeyPress(QObject*, QString& key) {
    if (!entry::keepKey(key, EdFeld->text(), m_options.numbersOnly()))
        key.clear();
}

void THauptForm::EdFeldChange(QObject*) {
    if (!m_options.numbersOnly())
        return;
    const entry::FieldState next = entry::applyChangeRule(EdFeld->text(), EdFeld->selStart());
    if (next.text != EdFeld->text())
        EdFeld->setText(next.text);
    EdFeld->setCursorPosition(next.caret);
}

void THauptForm::MenueOptionenClick(QObject*) {
    QWidget* window = m_others.options ? m_others.options() : nullptr;
    if (!window)
        return;
    comeToFront(window);
}

void THauptForm::MenueInfoClick(QObject*) {
    if (m_others.info)
        m_others.info();
}

bool THauptForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EdFeld && event->type() == QEvent::KeyPress &&
        scrollColumnByKey(static_cast<QKeyEvent*>(event)))
        return true;
    return TForm::eventFilter(watched, event);
}

// From the entry field, Page Up/Down and Ctrl+Home/End scroll the column, so a keyboard
// alone reaches every element. They type no character; the focus and the current cell
// stay where they are.
bool THauptForm::scrollColumnByKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && key->key() == Qt::Key_PageUp)
        GridStapel->scrollPages(-1);
    else if (mods == Qt::NoModifier && key->key() == Qt::Key_PageDown)
        GridStapel->scrollPages(1);
    else if (mods == Qt::ControlModifier && key->key() == Qt::Key_Home)
        GridStapel->scrollToFirstRow();
    else if (mods == Qt::ControlModifier && key->key() == Qt::Key_End)
        GridStapel->scrollToLastRow();
    else
        return false;
    return true;
}

void THauptForm::contextMenuEvent(QContextMenuEvent* event) {
    // Reaches the window from every control that has no menu of its own; the entry field
    // keeps its editing menu.
    popUpMenu(PopupMenu1, event->globalPos());
    event->accept();
}
