#include "toolkit/form_font.h"

#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QWidget>

QFont formFont() {
    QFont font;
    // Only families that are there: each missing name costs a font lookup at start.
#if defined(Q_OS_WIN)
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")});
#else
    // Installed with the program (fonts-liberation); the style hint covers its absence.
    font.setFamilies({QStringLiteral("Liberation Sans")});
#endif
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void applyFormLook(QWidget* window) {
    window->setFont(formFont());
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window->setPalette(palette);
}

void fitToCaption(QWidget* control) {
    control->ensurePolished();
    const int needed = control->sizeHint().width();
    if (needed > control->width())
        control->resize(needed, control->height());
}
