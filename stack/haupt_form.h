#pragma once

// The main window: the entry field, the five operation buttons, the stack column and the
// menus. It owns the controls and binds their events; what the operations do lives in
// the one stack::StackColumn it makes at creation, what the entry field accepts in
// entry_rules. The option states and the options window come from start-up; this window
// reads no other window's global. How a click travels: see README, "How a click travels".

#include "stack/stack_column.h"
#include "toolkit/form.h"

#include <memory>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QAction;
class TEdit;
class TSpeedButton;
class TStringAlignGrid;

class THauptForm : public TForm {
    Q_OBJECT
public:
    // options: the option states, read at the moment an operation needs them.
    // optionsWindow: what Optionen shows (none in a test of this window alone).
    THauptForm(const OptionStates& options, QWidget* optionsWindow, QWidget* parent = nullptr);
    ~THauptForm() override;

    // The stack this window demonstrates; start-up hands it to the options window.
    stack::StackColumn& stapel() { return *m_stapel; }
    qint32 anzahl() const { return m_stapel->anzahl(); }
    // The hint setting of GroupBox, which the five operation buttons follow.
    void showButtonHints(bool on);

    QLabel* Label1;
    QLabel* Label2;
    TEdit* EdFeld;
    QGroupBox* GroupBox;
    TSpeedButton* SpBErzeugen;
    TSpeedButton* SpBSchlangeLeer;
    TSpeedButton* SpBEinfuegenElement;
    TSpeedButton* SpBLoeschenElement;
    TSpeedButton* SpBAnsehenVorne;
    TStringAlignGrid* GridStapel;
    TSpeedButton* SpBBeenden;

    QMenu* MenueDatei;
    QAction* MenueNeubeginnen;
    QAction* MenueDatei_Beenden;
    QAction* MenueOptionen;
    QAction* MenueInfo;
    QMenu* PopupMenu1;
    QAction* Neubeginnen2;
    QAction* Optionen1;
    QAction* Info1;
    QAction* Beenden1;

    void FormCreate(QObject* sender);
    void SpBErzeugenClick(QObject* sender);
    void SpBSchlangeLeerClick(QObject* sender);
    void SpBEinfuegenElementClick(QObject* sender);
    void SpBentfernenElementClick(QObject* sender);
    void SpBAnsehenVorneClick(QObject* sender);
    void MenueNeubeginnenClick(QObject* sender);
    void ansichtAnpassen(QObject* sender);
    void SpBBeendenClick(QObject* sender);
    void GridStapelEnter(QObject* sender);
    void EdFeldKeyPress(QObject* sender, QString& key);
    void EdFeldChange(QObject* sender);
    void MenueOptionenClick(QObject* sender);
    void MenueInfoClick(QObject* sender);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void describeColumnForScreenReaders();
    bool scrollColumnByKey(const QKeyEvent* key);

    const OptionStates& m_options;
    QWidget* m_optionsWindow;
    std::unique_ptr<StackGrid> m_gridAdapter;
    std::unique_ptr<StackHost> m_host;
    std::unique_ptr<Messenger> m_messages;
    std::unique_ptr<stack::StackColumn> m_stapel;
};

extern THauptForm* HauptForm;
