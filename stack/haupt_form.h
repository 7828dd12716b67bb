#pragma once

// The main window: the entry field, the five operation buttons, the stack column and the
// menus. It owns the controls and binds them to the stack and the options that start-up
// hands it: what the operations do lives in stack::StackModel, what the entry field
// accepts in entry_rules; this window decides how the column looks. It reads no other
// window's global. How a click travels: docs/development.md, "How a click travels".

#include "stack/stack_model.h"
#include "toolkit/form.h"

#include <functional>
#include <memory>

class Options;

class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QAction;
class TEdit;
class TSpeedButton;
class TStringAlignGrid;
class StackColumnRows;

class THauptForm : public TForm {
    Q_OBJECT
public:
    // The windows the menus open, handed in by start-up (none in a test of this window
    // alone): options gives the one window Optionen shows, info shows the info window.
    struct OtherWindows {
        std::function<QWidget*()> options;
        std::function<void()> info;
    };

    // stapel: the stack this window shows, for as long as the window lives.
    // options: read at the moment they are needed; hints and width are followed.
    THauptForm(stack::StackModel& stapel, const Options& options, OtherWindows others = {},
               QWidget* parent = nullptr);
    ~THauptForm() override;

    qint32 anzahl() const { return m_stapel.anzahl(); }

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
    class WindowPort;

    void createControls();
    void createMenus();
    void followOptions();
    void describeColumnForScreenReaders();
    void describeKeysForScreenReaders();
    bool scrollColumnByKey(const QKeyEvent* key);
    // How the column looks with and without a stack.
    void showColumn(bool stackExists);
    // Row 0 current, the grid as wide as its rows need, the window just around it.
    void fitColumn();

    stack::StackModel& m_stapel;
    const Options& m_options;
    OtherWindows m_others;
    std::unique_ptr<StackColumnRows> m_rows;
    std::unique_ptr<StackWindow> m_windowPort;
};

extern THauptForm* HauptForm;
