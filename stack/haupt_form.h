#pragma once

// The main window: the entry field, the five operation buttons, the stack column and the
// menus. It owns the controls and binds their events; what the operations do lives in
// stack_operations, what the entry field accepts in entry_rules. The option states are
// read from the options window's check boxes at the moment an operation acts.

#include "stack/stack_operations.h"
#include "toolkit/form.h"

#include <memory>

class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class TEdit;
class TSpeedButton;
class TStringAlignGrid;

class THauptForm : public TForm {
    Q_OBJECT
public:
    explicit THauptForm(QWidget* parent = nullptr);
    ~THauptForm() override;

    qint32 anzahl = 0;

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

    // Whether a stack has been created (and not yet thrown away by Neu beginnen).
    static bool stackExists();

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

private:
    void createControls();
    void createMenus();
    stack::StackContext context(QObject* sender);

    std::unique_ptr<StackGrid> m_column;
    std::unique_ptr<StackHost> m_host;
    std::unique_ptr<OptionStates> m_options;
    std::unique_ptr<Messenger> m_messages;
};

extern THauptForm* HauptForm;
