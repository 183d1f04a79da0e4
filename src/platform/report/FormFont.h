#pragma once
// The typeface of the official forms (the return pages, the painted forms and their printouts).
// The forms were drawn for Arial; the program draws them in Liberation Sans, which has Arial's
// metrics, loaded from the files the set-up installs (fonts-liberation2), so that no substitution
// of the desktop's font matching decides a form's layout.
#include <QFont>
#include <QString>
#include <QStringList>

namespace vlt::report {

// The family the forms are drawn in: the family the loaded font files report. Without the files,
// "Liberation Sans" where the font matching knows that family, else "Arial" as the forms name it
// (the desktop's substitute then draws the forms; a warning names the missing files once).
// Needs a QGuiApplication; without one it answers "Arial" and loads nothing.
QString formFontFamily();

// The family a form's text is drawn in for a family the form or a print option names: the faces
// the forms themselves name ("Arial", "MS Sans Serif") become formFontFamily(); any other family,
// a user's choice, stays as named.
QString formFamilyFor(const QString& named);

// The forms' face at `pixelSize` pixels, in its own family whatever the desktop's interface font:
// what a form's page on screen (its size, its boxes, their texts) is drawn and measured in.
QFont formFont(int pixelSize);

// The files formFontFamily() loads, in the folder of the installed package, and the folder
// (VELTRANO_FORM_FONT_DIR when set, for a program installed elsewhere).
QString formFontFolder();
QStringList formFontFiles();

}  // namespace vlt::report
